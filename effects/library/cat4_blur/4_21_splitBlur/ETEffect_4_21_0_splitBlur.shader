// ETEffect_4_21_0_splitBlur: bands across the layer (split_blur.glsl).
// Pass 1: the band map m(uv) in 0..1 (one channel, written to r, g and b; alpha 1).
// Pass 3: the layer displaced along the band direction by the blurred map _InputTex1:
//   uv' = uv + (cos a, sin a) * (m_blurred - 0.5) * 2 * _Intensity, sampled with _MotionTileMode.
// Passes 0 and 2 are views for inspection that the effect does not draw: 0 the layer itself,
// 2 the blurred map as grey.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Evolution float 0
#property _Intensity float 0.1
#property _Amount int 1
#property _Angle float 1.5707963
#property _Type int 0
#property _Smooth float 0
#property _Strength float 0
#property _MotionTileMode int 0
#property _BlurSize float 0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 1 blend=off
#include "split_blur.glsl"
void main() {
    float m = splitBandMap(v_uv);
    fragColor = vec4(m, m, m, 1.0);
}
#pass 2 blend=off
void main() {
    float m = texture(_InputTex1, v_uv).r;
    fragColor = vec4(m, m, m, 1.0);
}
#pass 3 blend=off
#include "split_blur.glsl"
void main() {
    vec2 dir = vec2(cos(_Angle), sin(_Angle));
    float m = texture(_InputTex1, v_uv).r;
    fragColor = splitSample(_InputTex, v_uv + dir * (m - 0.5) * 2.0 * _Intensity);
}
