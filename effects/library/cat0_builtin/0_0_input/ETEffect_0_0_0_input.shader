// Input stage of an effect chain: _InputTex flipped and rotated (multiples of 90 degrees keep every
// pixel; other angles leave transparent corners). Pass 0 takes straight colours, pass 1
// premultiplied ones and returns them straight. _Premultiplied only selects the pass.
#property _InputTex texture black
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
    return orvikSampleInside(_InputTex, uv);
}
#pass 0 name=Straight blend=off
void main() { fragColor = etOriented(); }
#pass 1 name=Premultiplied blend=off
void main() { fragColor = orvikUnpremultiply(etOriented()); }
