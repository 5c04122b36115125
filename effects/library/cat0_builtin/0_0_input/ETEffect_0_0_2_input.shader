// Input stage with a mask: as the plain input stage, and the alpha is scaled by the mask
// _InputTexMask (its red channel times its alpha, so single-channel masks work too), sampled at
// the same flipped and rotated position. Pass 0 straight input, pass 1 premultiplied input.
#property _InputTex texture black
#property _InputTexMask texture white
#property _FlipVertical int 0
#property _FlipHorizontal int 0
#property _Rotation float 0.0
#property _Premultiplied int 0
#common
#include "lib/sampling.glsl"
#include "lib/alpha.glsl"
#include "input_uv.glsl"
vec4 etOriented() {
    vec2 uv = etInputUv(v_uv, _FlipHorizontal != 0, _FlipVertical != 0);
    if (!orvikInsideUnit(uv)) return vec4(0.0);
    vec4 m = texture(_InputTexMask, uv);
    vec4 c = texture(_InputTex, uv);
    return vec4(c.rgb, c.a * clamp(m.r * m.a, 0.0, 1.0));
}
#pass 0 name=Straight blend=off
void main() { fragColor = etOriented(); }
#pass 1 name=Premultiplied blend=off
void main() {
    vec2 uv = etInputUv(v_uv, _FlipHorizontal != 0, _FlipVertical != 0);
    vec4 c = orvikSampleInside(_InputTex, uv);
    vec4 m = orvikSampleInside(_InputTexMask, uv);
    float a = c.a * clamp(m.r * m.a, 0.0, 1.0);
    fragColor = a > 0.0 ? vec4(orvikUnpremultiply(c).rgb, a) : vec4(0.0);
}
