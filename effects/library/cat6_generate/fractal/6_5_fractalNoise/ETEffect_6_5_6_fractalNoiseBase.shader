// ETEffect_6_5_6_fractalNoiseBase: fractal cloud noise built octave by octave over a hashed
// 128 x 128 lattice texture. Passes: fade (0 block, 1 linear, 2 soft linear, 3 spline; single-channel
// target) and 4 + fade add one octave of weight _Amplitude read at (uv - _Anchor) * _ScaleNext +
// _Offset lattice texels to _InputTexBottom; 8 (single-channel) and 9 make the lattice layer of
// evolution _Evolution; 10 finishes the noise of _InputTexBottom for a single-channel input
// (opaque) and 11 for any other, with the input's alpha when _UseAlpha is 1.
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
#property _UseAlpha int 1
#common
#include "fractal_noise.glsl"
#ifdef ORVIK_FRAGMENT
float orvikHashNoiseOctave(int fade) {
    vec2 p = orvikFractalPoint(v_uv, _Anchor.xy, _RatioWtoH, _Rotation, vec2(1.0)) * _ScaleNext.xy + _Offset.xy;
    float octave = orvikFractalLatticeRead(_InputTex1, p, fade);
    float bottom = texture(_InputTexBottom, v_uv).r;
    return orvikFractalAccumulate(bottom, octave, _Amplitude);
}
float orvikHashNoiseFinish() {
    return orvikFractalShape(texture(_InputTexBottom, v_uv).r, _Contrast, _Brightness, _Invert);
}
#endif
#pass 0 blend=off
void main() { fragColor = vec4(orvikHashNoiseOctave(0), 0.0, 0.0, 1.0); }
#pass 1 blend=off
void main() { fragColor = vec4(orvikHashNoiseOctave(1), 0.0, 0.0, 1.0); }
#pass 2 blend=off
void main() { fragColor = vec4(orvikHashNoiseOctave(2), 0.0, 0.0, 1.0); }
#pass 3 blend=off
void main() { fragColor = vec4(orvikHashNoiseOctave(3), 0.0, 0.0, 1.0); }
#pass 4 blend=off
void main() { float v = orvikHashNoiseOctave(0); fragColor = vec4(v, v, v, 1.0); }
#pass 5 blend=off
void main() { float v = orvikHashNoiseOctave(1); fragColor = vec4(v, v, v, 1.0); }
#pass 6 blend=off
void main() { float v = orvikHashNoiseOctave(2); fragColor = vec4(v, v, v, 1.0); }
#pass 7 blend=off
void main() { float v = orvikHashNoiseOctave(3); fragColor = vec4(v, v, v, 1.0); }
#pass 8 blend=off
void main() { fragColor = vec4(orvikFractalHashLattice(ivec2(gl_FragCoord.xy), _Evolution), 0.0, 0.0, 1.0); }
#pass 9 blend=off
void main() { float v = orvikFractalHashLattice(ivec2(gl_FragCoord.xy), _Evolution); fragColor = vec4(v, v, v, 1.0); }
#pass 10 blend=off
void main() { float v = orvikHashNoiseFinish(); fragColor = vec4(v, v, v, 1.0); }
#pass 11 blend=off
void main() {
    float v = orvikHashNoiseFinish();
    fragColor = vec4(v, v, v, _UseAlpha == 1 ? texture(_InputTex, v_uv).a : 1.0);
}
