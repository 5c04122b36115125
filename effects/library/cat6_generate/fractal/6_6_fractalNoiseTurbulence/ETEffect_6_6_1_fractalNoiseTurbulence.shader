// Turbulent fractal noise in one pass: the folded octaves of fractal_noise.glsl's fractal sum
// about the anchor, evolving through the lattice layers with _Evolution, then inverted,
// contrasted and brightened. Passes: 0 plain, 1 perspective (each octave drifts one lattice cell
// further than the one before), 2 and 3 the same for a single-channel R8 input (grey, opaque).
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
#include "fractal_noise.glsl"
float turbulenceAt(vec2 uv, bool perspective) {
    vec2 p = orvikFractalPoint(uv, vec2(_AnchorX, _AnchorY), _RatioWtoH, _Rotation, vec2(_Scale)) * 4.0;
    vec2 shift = vec2(23.1, 11.9) + (perspective ? vec2(1.0) : vec2(0.0));
    float v = orvikFractalSum(p, _Evolution, _Iterations, 2, true, shift);
    return orvikFractalShape(v, _Contrast, _Brightness, _Invert);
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
