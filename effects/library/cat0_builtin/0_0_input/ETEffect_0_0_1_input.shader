// Input stage that recolours transparent areas: _InputTex flipped top-bottom and rotated as the
// plain input stage does, then composited source-over onto the solid colour _Color (straight
// alpha), so transparent areas take _Color and opaque ones keep the image.
#property _InputTex texture black
#property _FlipVertical int 0
#property _Rotation float 0.0
#property _Color color 1 1 1 0
#pass 0 blend=off
#include "lib/sampling.glsl"
#include "lib/alpha.glsl"
#include "input_uv.glsl"
void main() {
    vec2 uv = etInputUv(v_uv, false, _FlipVertical != 0);
    vec4 c = orvikSampleInside(_InputTex, uv);
    vec4 over = orvikSourceOver(c.rgb, c.a, _Color.rgb, _Color.a);
    fragColor = over.a > 0.0 ? over : vec4(_Color.rgb, 0.0);
}
