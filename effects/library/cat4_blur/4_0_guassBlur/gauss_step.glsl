// One 7-tap Gaussian step along `axis` at the fragment (lib/gauss.glsl), the taps
// _IntensityTransformation source pixels apart, reads clamped to the edge pixels. It reads the
// properties _InputTex and _IntensityTransformation that the including shader declares
// (4_0_0 and 4_0_2).
#include "lib/gauss.glsl"
vec4 gaussStep(vec2 axis) { return orvikGauss7Step(_InputTex, v_uv, _InputTex_TexelSize, axis, _IntensityTransformation); }
