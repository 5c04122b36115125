// The alpha overlay of 0_5_0 and 0_5_1: the flipped read and the source-over onto _Color.
#include "lib/alpha.glsl"
vec2 etUv() { return _FlipVertical == 1 ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv; }
vec4 etOverColor() {
    vec4 c = texture(_InputTex, etUv());
    return orvikSourceOver(c.rgb, c.a, _Color.rgb, _Color.a);
}
