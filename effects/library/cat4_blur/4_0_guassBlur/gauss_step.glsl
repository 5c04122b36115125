// One 7-tap Gaussian step along `axis` at the fragment (lib/gauss.glsl; fragCoord is
// gl_FragCoord.xy), the taps _IntensityTransformation source pixels apart, reads clamped to the
// edge pixels. It reads the properties _InputTex and _IntensityTransformation that the including
// shader declares (4_0_0 and 4_0_2); with the keyword _GAUSS_TEXELS (a target of the input's
// size) it reads whole texels at the offsets _GaussTexels.xyz with the weights _GaussWeights that
// the effect set.
#include "lib/gauss.glsl"
#ifdef _GAUSS_TEXELS
vec4 gaussStep(vec2 axis, vec2 fragCoord) { return orvikGaussTexels7(_InputTex, ivec2(fragCoord), ivec2(axis), _GaussTexels.xyz, _GaussWeights); }
#else
vec4 gaussStep(vec2 axis, vec2 fragCoord) { return orvikGauss7Step(_InputTex, v_uv, _InputTex_TexelSize, axis, _IntensityTransformation); }
#endif
