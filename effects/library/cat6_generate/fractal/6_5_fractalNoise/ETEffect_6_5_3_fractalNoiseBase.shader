// ETEffect_6_5_3_fractalNoiseBase: fractal cloud noise built octave by octave over a lattice texture.
// Passes: 0 and 1 finish the noise held in _InputTexBottom (contrast, brightness, inversion; 0 for a
// single-channel input, opaque; 1 with the input's alpha); 2 (single-channel target) and 3 add one
// octave of weight _Amplitude from the lattice _InputTex1 at scale _Scale about _Offset to
// _InputTexBottom; 4 + fade (single-channel) and 8 + fade make the lattice layer of evolution
// _Evolution from the four channels of the noise picture _InputTex1 (fade 0 block, 1 linear,
// 2 soft linear, 3 spline); 12 / 13 (single-channel) and 14 / 15 smooth _InputTexBottom along x
// and y over _Radius texels.
#property _InputTex texture white
#property _InputTex1 texture gray
#property _InputTexBottom texture gray
#property _Fade int 2
#property _Invert int 0
#property _Contrast float 1
#property _Brightness float 0
#property _Brightness0 float 0
#property _Rotation float 0
#property _Scale float 1
#property _ScaleNext vector 1 1 0 0
#property _Anchor vector 0.5 0.5 0 0
#property _Mode int 0
#property _Iterations float 6
#property _Phase float 0
#property _Speed float 0
#property _Evolution float 0
#property _RatioWtoH float 1
#property _Offset vector 0.5 0.5 0 0
#property _Amplitude float 1
#property _Radius float 1.5
#common
#include "picture_noise.glsl"
#pass 0 blend=off
void main() { float v = orvikPictureNoiseFinish(); fragColor = vec4(v, v, v, 1.0); }
#pass 1 blend=off
void main() { float v = orvikPictureNoiseFinish(); fragColor = vec4(v, v, v, texture(_InputTex, v_uv).a); }
#pass 2 blend=off
void main() { fragColor = vec4(orvikPictureNoiseOctave(), 0.0, 0.0, 1.0); }
#pass 3 blend=off
void main() { float v = orvikPictureNoiseOctave(); fragColor = vec4(v, v, v, 1.0); }
#pass 4 blend=off
void main() { fragColor = vec4(orvikPictureNoiseLattice(0), 0.0, 0.0, 1.0); }
#pass 5 blend=off
void main() { fragColor = vec4(orvikPictureNoiseLattice(1), 0.0, 0.0, 1.0); }
#pass 6 blend=off
void main() { fragColor = vec4(orvikPictureNoiseLattice(2), 0.0, 0.0, 1.0); }
#pass 7 blend=off
void main() { fragColor = vec4(orvikPictureNoiseLattice(3), 0.0, 0.0, 1.0); }
#pass 8 blend=off
void main() { float v = orvikPictureNoiseLattice(0); fragColor = vec4(v, v, v, 1.0); }
#pass 9 blend=off
void main() { float v = orvikPictureNoiseLattice(1); fragColor = vec4(v, v, v, 1.0); }
#pass 10 blend=off
void main() { float v = orvikPictureNoiseLattice(2); fragColor = vec4(v, v, v, 1.0); }
#pass 11 blend=off
void main() { float v = orvikPictureNoiseLattice(3); fragColor = vec4(v, v, v, 1.0); }
#pass 12 blend=off
void main() { fragColor = vec4(orvikPictureNoiseSmooth(ivec2(1, 0)), 0.0, 0.0, 1.0); }
#pass 13 blend=off
void main() { fragColor = vec4(orvikPictureNoiseSmooth(ivec2(0, 1)), 0.0, 0.0, 1.0); }
#pass 14 blend=off
void main() { float v = orvikPictureNoiseSmooth(ivec2(1, 0)); fragColor = vec4(v, v, v, 1.0); }
#pass 15 blend=off
void main() { float v = orvikPictureNoiseSmooth(ivec2(0, 1)); fragColor = vec4(v, v, v, 1.0); }
