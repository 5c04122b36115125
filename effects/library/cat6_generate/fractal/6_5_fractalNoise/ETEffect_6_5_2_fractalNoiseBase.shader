// ETEffect_6_5_2_fractalNoiseBase: fractal cloud noise in one pass with separate x and y scale
// (_ScaleNext) and the anchor as a vector; pass 0 flat, pass 1 in perspective.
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
#common
#include "lib/fractal_noise.glsl"
#ifdef ORVIK_FRAGMENT
// The noise at texture point uv (already through the perspective when that pass is drawn).
float orvikFractalPlainNoise(vec2 uv) {
    vec2 p = orvikFractalPoint(uv, _Anchor.xy, _RatioWtoH, _Rotation, _Scale * _ScaleNext.xy) * 4.0;
    float v = orvikFractalSum(p, _Evolution, _Iterations, _Fade, false, vec2(19.7, 7.3));
    return orvikFractalShape(v, _Contrast, _Brightness, _Invert);
}
vec4 orvikFractalPlainColour(float v, vec2 uv) { return vec4(v, v, v, texture(_InputTex, uv).a); }
#endif
#pass 0 blend=off
void main() { fragColor = orvikFractalPlainColour(orvikFractalPlainNoise(v_uv), v_uv); }
#pass 1 blend=off
void main() { fragColor = orvikFractalPlainColour(orvikFractalPlainNoise(orvikFractalPerspective(v_uv, 0.8)), v_uv); }
