// ETEffect_4_0_0_guassBlur: one separable Gaussian step per pass, 7 taps (binomial 1 6 15 20 15 6 1 / 64) along one
// axis, the taps spaced by _IntensityTransformation source pixels. Samples outside the
// picture take the edge pixel, so the border does not darken. With the keyword _GAUSS_TEXELS
// (a target of the input's size) the step is read as whole texels: the effect sets the pair
// offsets (_GaussTexels.xyz) and the weights (_GaussWeights, the centre first) before the pass.
// The colour-write mask comes from _ColorMask (R 8, G 4, B 2, A 1).
#property _InputTex texture black
#property _Mode int 2
#property _Intensity float 1
#property _Iterations int 1
#property _BlurImageSize int 1
#property _IntensityTransformation float 1
#property _ColorMask int 15
#property _GaussTexels vector 0 0 0 0
#property _GaussWeights vector 1 0 0 0
#keywords _GAUSS_TEXELS
#common
#include "gauss_step.glsl"
#pass 0 name=Horizontal blend=off colormask=[_ColorMask]
void main() { fragColor = gaussStep(vec2(1.0, 0.0), gl_FragCoord.xy); }
#pass 1 name=Vertical blend=off colormask=[_ColorMask]
void main() { fragColor = gaussStep(vec2(0.0, 1.0), gl_FragCoord.xy); }
