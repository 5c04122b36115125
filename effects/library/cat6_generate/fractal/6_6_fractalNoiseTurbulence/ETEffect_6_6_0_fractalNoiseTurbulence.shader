// ETEffect_6_6_0_fractalNoiseTurbulence: fractal turbulence noise in one pass. _Scale arrives
// four times the slider value and _Iterations as the slider gives it (up to 10 octaves); pass 0
// flat, pass 1 in perspective towards the top, pass 2 towards the bottom.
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
#property _Iterations float 1
#property _AnchorX float 0.5
#property _AnchorY float 0.5
#common
#define ORVIK_FRACTAL_PLAIN_ANCHOR vec2(_AnchorX, _AnchorY)
#define ORVIK_FRACTAL_PLAIN_SCALE vec2(_Scale * 0.25)
#define ORVIK_FRACTAL_PLAIN_TURBULENT true
#include "fractal_plain.glsl"
#pass 0 blend=off
void main() { fragColor = orvikFractalPlainColour(orvikFractalPlainNoise(v_uv), v_uv); }
#pass 1 blend=off
void main() { fragColor = orvikFractalPlainColour(orvikFractalPlainNoise(orvikFractalPerspective(v_uv, 0.8)), v_uv); }
#pass 2 blend=off
void main() { fragColor = orvikFractalPlainColour(orvikFractalPlainNoise(orvikFractalPerspective(v_uv, -0.8)), v_uv); }
