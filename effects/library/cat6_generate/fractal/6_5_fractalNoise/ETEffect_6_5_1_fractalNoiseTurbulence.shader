// ETEffect_6_5_1_fractalNoiseTurbulence: fractal turbulence noise (folded octaves) in one pass;
// pass 0 flat, pass 1 in perspective.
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
#property _Fade int 2
#property _Iterations float 6
#property _AnchorX float 0.5
#property _AnchorY float 0.5
#common
#define ORVIK_FRACTAL_PLAIN_ANCHOR vec2(_AnchorX, _AnchorY)
#define ORVIK_FRACTAL_PLAIN_SCALE vec2(_Scale)
#define ORVIK_FRACTAL_PLAIN_TURBULENT true
#include "fractal_plain.glsl"
#pass 0 blend=off
void main() { fragColor = orvikFractalPlainColour(orvikFractalPlainNoise(v_uv), v_uv); }
#pass 1 blend=off
void main() { fragColor = orvikFractalPlainColour(orvikFractalPlainNoise(orvikFractalPerspective(v_uv, 0.8)), v_uv); }
