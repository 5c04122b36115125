// The halo rays. Pass 0: the layer on black (opaque). Pass 1: every ray of "_ParamData" (one
// record per ray, _Amount of them) over transparent black: the ray's colour (_Color with the
// record's saturation, or the spectrum by ray for _Type 1) at the record's brightness, tinted by
// _GlowColors, with a white core for the brightness above 1 (_OpacityH); the rays are
// brightest where they start at the light point _Anchor1 and fade toward their tips.
#property _InputTex texture black
#property _ParamData matrix[100]
#property _Amount int 10
#property _Anchor vector 0.5 0.5 0 0
#property _Anchor1 vector 0.5 0.5 0 0
#property _Anchor2 vector 0.5 1 0 0
#property _Angle float 0
#property _Length float 0.5
#property _Distance float 0
#property _Offset vector 0 0 0 0
#property _Style int 0
#property _Fade int 10
#property _OpacityH float 1.0
#property _Type int 0
#property _Color color 0.49 0.57 0.70 1
#property _GlowColors color 1 1 1 1
#property _Density float 2.0
#property _Phase float 0.0
#property _Mode int 22
#property _Opacity float 1.0
#property _ShowPoint int 1
#property _VREffectZone vector 0 0 1 1
#pass 0 blend=off
#include "lensLight.glsl"
void main() {
    vec4 b = texture(_InputTex, v_uv);
    fragColor = lensLayerOnBlack(b);
}
#pass 1 blend=off
#include "lensLight.glsl"
#include "lib/color.glsl"
void main() {
    // Laid out in the layer's content rectangle (the effect zone) of the texture.
    vec2 size = lensLayerSize(vec2(textureSize(_InputTex, 0)), _VREffectZone);
    vec2 uv = lensLayerUV(v_uv, _VREffectZone);
    float hue = orvikRgbToHsv(_Color.rgb).x;
    // The colours of overlapping streaks are averaged by coverage; their coverages combine.
    vec3 sum = vec3(0.0);
    float weight = 0.0;
    float clear = 1.0;
    int n = min(_Amount, 100);
    for (int i = 0; i < 100; ++i) {
        if (i >= n) break;
        mat4 rec = _ParamData[i];
        vec3 st = lensStreak(uv, size, _Anchor1.xy, rec, _Style, _Fade);
        float cov = clamp(st.x * rec[0][2], 0.0, 1.0);
        if (cov <= 0.0) continue;
        vec3 col = _Type == 1 ? lensSpectrum(float(i) / float(n), _Density, _Phase)
                              : orvikHsvToRgb(vec3(hue, rec[1][2], 1.0));
        col *= rec[2][2] * _GlowColors.rgb;
        float core = 1.0 - smoothstep(0.0, max(rec[3][2], 0.001), st.z);
        col += vec3(rec[1][3] * _OpacityH * core);
        sum += clamp(col, 0.0, 1.0) * cov;
        weight += cov;
        clear *= 1.0 - cov;
    }
    float a = 1.0 - clear;
    fragColor = a > 0.0 ? vec4(clamp(sum / weight, 0.0, 1.0), a) : vec4(0.0);
}
