// Alpha overlay onto a colour: _InputTex composited source-over onto the solid bottom colour
// _Color (straight alpha), mirrored top-bottom when _FlipVertical is 1.
#property _InputTex texture black
#property _Color color 0 0 0 1
#property _FlipVertical int 0
#common
#include "lib/alpha.glsl"
vec2 etUv() { return _FlipVertical == 1 ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv; }
vec4 etOverColor() {
    vec4 c = texture(_InputTex, etUv());
    return orvikSourceOver(c.rgb, c.a, _Color.rgb, _Color.a);
}
#pass 0 blend=off
void main() { fragColor = etOverColor(); }
