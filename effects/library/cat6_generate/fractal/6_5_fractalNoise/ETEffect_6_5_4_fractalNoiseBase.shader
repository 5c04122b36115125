// ETEffect_6_5_4_fractalNoiseBase: fractal cloud noise of an integrated evolution in one pass
// (the code sets _Brightness to 0 and applies it afterwards); pass 0 flat, pass 1 in perspective.
#property _InputTex texture white
#property _Invert int 0
#property _Contrast float 1
#property _Brightness float 0
#property _Rotation float 0
#property _Scale float 1
#property _Anchor vector 0.5 0.5 0 0
#property _Mode int 0
#property _Evolution float 0
#property _RatioWtoH float 1
#property _Type int 0
#property _Fade int 2
#property _Iterations float 6
#property _ScaleNext vector 1 1 0 0
#property _Phase float 0
#property _Speed float 0
#common
#define ORVIK_FRACTAL_PLAIN_ANCHOR _Anchor.xy
#define ORVIK_FRACTAL_PLAIN_SCALE _Scale * _ScaleNext.xy
#define ORVIK_FRACTAL_PLAIN_TURBULENT false
#include "fractal_plain.glsl"
#pass 0 blend=off
void main() { fragColor = orvikFractalPlainColour(orvikFractalPlainNoise(v_uv), v_uv); }
#pass 1 blend=off
void main() { fragColor = orvikFractalPlainColour(orvikFractalPlainNoise(orvikFractalPerspective(v_uv, 0.8)), v_uv); }
