// ETEffect_4_0_2_guassBlur: one separable Gaussian step per pass, 7 taps (binomial 1 6 15 20 15 6 1 / 64) along one
// axis, the taps spaced by _IntensityTransformation source pixels. Samples outside the
// picture take the edge pixel, so the border does not darken. The colour-write mask comes from
// _ColorMask (R 8, G 4, B 2, A 1).
#property _InputTex texture black
#property _Mode int 2
#property _Intensity float 1
#property _Iterations int 5
#property _Radius float 1
#property _BlurImageSize int 1
#property _IntensityTransformation float 1
#property _ColorMask int 15
#common
#include "gauss_step.glsl"
#pass 0 name=Horizontal blend=off colormask=[_ColorMask]
void main() { fragColor = gaussStep(vec2(1.0, 0.0)); }
#pass 1 name=Vertical blend=off colormask=[_ColorMask]
void main() { fragColor = gaussStep(vec2(0.0, 1.0)); }
