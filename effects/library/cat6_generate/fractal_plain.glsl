// The one-pass fractal noises of 6_5 and 6_6_0: the noise at a texture point and its colour. The
// including shader defines, before its #include line, the anchor (ORVIK_FRACTAL_PLAIN_ANCHOR, a
// vec2 expression), the scale per axis (ORVIK_FRACTAL_PLAIN_SCALE) and whether the octaves are
// folded into turbulence (ORVIK_FRACTAL_PLAIN_TURBULENT, true or false); it declares the
// properties the functions read (_RatioWtoH, _Rotation, _Evolution, _Iterations, _Fade,
// _Contrast, _Brightness, _Invert, _InputTex).
#include "fractal_noise.glsl"
#ifdef ORVIK_FRAGMENT
// The noise at texture point uv (already through the perspective when that pass is drawn).
float orvikFractalPlainNoise(vec2 uv) {
    vec2 p = orvikFractalPoint(uv, ORVIK_FRACTAL_PLAIN_ANCHOR, _RatioWtoH, _Rotation, ORVIK_FRACTAL_PLAIN_SCALE) * 4.0;
    float v = orvikFractalSum(p, _Evolution, _Iterations, _Fade, ORVIK_FRACTAL_PLAIN_TURBULENT, vec2(19.7, 7.3));
    return orvikFractalShape(v, _Contrast, _Brightness, _Invert);
}
// The grey noise with the input's alpha.
vec4 orvikFractalPlainColour(float v, vec2 uv) { return vec4(v, v, v, texture(_InputTex, uv).a); }
#endif
