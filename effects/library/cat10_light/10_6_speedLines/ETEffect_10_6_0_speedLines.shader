// The speed lines. Pass 1: every line of "_ParamData" (one record per line, _Amount of them) over
// transparent black in _Color (or the spectrum by line for _Type 1), strongest where it starts
// near the light point _Anchor1; the brightness above 1 (_OpacityH) makes the lines more opaque.
// Pass 2: the lines _InputTex1 over the layer _InputTex by _Mode (0 normal, 20 add, 22 screen)
// at _Opacity1. Pass 0 (the layer as it is) is not drawn by the effect; it keeps the numbers of
// the passes it draws.
#property _InputTex texture black
#property _InputTex1 texture black
#property _ParamData matrix[200]
#property _Amount int 50
#property _Frequency float 0.5
#property _Anchor vector 0.5 0.5 0 0
#property _Anchor1 vector 0.5 0.5 0 0
#property _Anchor2 vector 0.5 0.5 0 0
#property _Angle float 0
#property _Length float 0
#property _Distance float 0
#property _Offset vector 0 0 0 0
#property _Style int 0
#property _Fade int 10
#property _OpacityH float 0.5
#property _Type int 0
#property _Color color 0 0 0 1
#property _GlowColors color 1 1 1 1
#property _Density float 2.0
#property _Phase float 0.0
#property _Mode int 0
#property _Opacity1 float 1.0
#property _ShowPoint int 1
#property _VREffectZone vector 0 0 1 1
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 1 blend=off
#include "lensLight.glsl"
void main() {
    // Laid out in the layer's content rectangle (the effect zone) of the texture.
    vec2 size = lensLayerSize(vec2(textureSize(_InputTex, 0)), _VREffectZone);
    vec2 uv = lensLayerUV(v_uv, _VREffectZone);
    // The colours of overlapping streaks are averaged by coverage; their coverages combine.
    vec3 sum = vec3(0.0);
    float weight = 0.0;
    float clear = 1.0;
    int n = min(_Amount, 200);
    for (int i = 0; i < 200; ++i) {
        if (i >= n) break;
        mat4 rec = _ParamData[i];
        vec3 st = lensStreak(uv, size, _Anchor1.xy, rec, _Style, _Fade);
        float cov = clamp(st.x * rec[0][2] * (1.0 + rec[1][3] * _OpacityH), 0.0, 1.0);
        if (cov <= 0.0) continue;
        vec3 col = _Type == 1 ? lensSpectrum(float(i) / float(n), _Density, _Phase) : _Color.rgb;
        sum += clamp(col * _GlowColors.rgb, 0.0, 1.0) * cov;
        weight += cov;
        clear *= 1.0 - cov;
    }
    float a = (1.0 - clear) * _Color.a;
    fragColor = a > 0.0 ? vec4(clamp(sum / weight, 0.0, 1.0), a) : vec4(0.0);
}
#pass 2 blend=off
#include "lib/blend.glsl"
#include "lib/alpha.glsl"
void main() {
    vec4 b = texture(_InputTex, v_uv);
    vec4 s = texture(_InputTex1, v_uv);
    float as = s.a * _Opacity1;
    vec4 result;
    if (_Mode == 20) {
        result = orvikUnpremultiply(orvikAddPremultiplied(s.rgb, as, b.rgb, b.a));
    } else if (_Mode == 22) {
        result = orvikBlendOver(b.rgb, b.a, s.rgb, as, orvikBlendScreen(b.rgb, s.rgb));
    } else {
        result = orvikSourceOver(s.rgb, as, b.rgb, b.a);
    }
    fragColor = result;
}
