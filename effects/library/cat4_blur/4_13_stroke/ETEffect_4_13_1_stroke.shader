// ETEffect_4_13_1_stroke.
// Pass 0: the grown shape of the pre-blurred layer `_InputTex`: alpha = the largest alpha of the
// centre and of 16 directions at `_Intensity` and `_Intensity` / 2 pixels (a negative
// `_Intensity` shrinks: the smallest alpha); written as (1, 1, 1, alpha).
// Pass 1: as 4_13_0 pass 0: b, g = alpha of `_InputTexBottom` (pass 0) and `_InputTexGauss` (its blur);
// coverage = max(mix(smoothstep(0.5 - _Feather, 0.5 + _Feather, g), g, _Fade), b * (1 - _Fade));
// result = content (alpha times `_Fill`) over the outline of alpha coverage * _Color.a * _Opacity.
#property _InputTex texture black
#property _InputTexBottom texture black
#property _InputTexGauss texture black
#property _Color color 1 1 1 1
#property _Opacity float 1
#property _Fill float 1
#property _Fade float 0.1
#property _Feather float 0.03
#property _Intensity float 5
#property _BlurSize float 0.3
#property _Iterations int 4
#common
#include "stroke.glsl"
#pass 0 blend=off
void main() {
    float r = abs(_Intensity);
    bool grow = _Intensity >= 0.0;
    float a = texture(_InputTex, v_uv).a;
    for (int i = 0; i < 16; ++i) {
        float t = float(i) * 0.39269908;  // 2 pi / 16
        vec2 d = vec2(cos(t), sin(t)) * _InputTex_TexelSize.xy;
        float a1 = texture(_InputTex, v_uv + d * r).a;
        float a2 = texture(_InputTex, v_uv + d * (r * 0.5)).a;
        a = grow ? max(a, max(a1, a2)) : min(a, min(a1, a2));
    }
    fragColor = vec4(1.0, 1.0, 1.0, a);
}
#pass 1 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float b = texture(_InputTexBottom, v_uv).a;
    float g = texture(_InputTexGauss, v_uv).a;
    fragColor = orvikStrokeUnder(c, _Fill, _Color, _Opacity, orvikStrokeBlurCoverage(b, g, _Fade, _Feather));
}
