// Turbulent fractal noise in one pass: the folded value-noise octaves of lib/fractal_turbulence.glsl
// about the anchor, evolving along the noise's third axis with _Evolution, then inverted,
// contrasted and brightened. Passes: 0 plain, 1 perspective (each octave drifts further from the
// anchor), 2 and 3 the same for a single-channel R8 input (grey result, opaque).
#property _InputTex texture black
#property _Invert int 0
#property _Contrast float 1
#property _Brightness float 0
#property _Rotation float 0
#property _Scale float 1
#property _Anchor vector 0.5 0.5 0 0
#property _Mode int 0
#property _Iterations float 6
#property _Phase float 0
#property _Speed float 0
#property _Evolution float 0
#property _RatioWtoH float 1
#property _AnchorX float 0.5
#property _AnchorY float 0.5
#common
#include "lib/fbm.glsl"
#include "lib/fractal_turbulence.glsl"
float turbulenceAt(vec2 uv, bool perspective) {
    vec2 p = orvikTurbPoint(uv, _RatioWtoH, _Rotation);
    float v = orvikTurbSinglePass(p, vec2(_AnchorX, _AnchorY), _Scale, _Iterations, _Evolution, perspective);
    return orvikTurbShape(v, _Invert, _Contrast, _Brightness);
}
#pass 0 blend=off
void main() {
    float v = turbulenceAt(v_uv, false);
    fragColor = vec4(vec3(v), texture(_InputTex, v_uv).a);
}
#pass 1 blend=off
void main() {
    float v = turbulenceAt(v_uv, true);
    fragColor = vec4(vec3(v), texture(_InputTex, v_uv).a);
}
#pass 2 blend=off
void main() {
    float v = turbulenceAt(v_uv, false);
    fragColor = vec4(v, v, v, 1.0);
}
#pass 3 blend=off
void main() {
    float v = turbulenceAt(v_uv, true);
    fragColor = vec4(v, v, v, 1.0);
}
