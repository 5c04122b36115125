// ETEffect_3_30_0_saber: the charged edge at the input's size (saber.glsl has the maths).
//   pass 0 (edge): the edge band of the content of the dilated, blurred picture in _InputTex;
//   pass 1 (compose): _InputTexBottom the input, _InputTex / _InputTex1 / _InputTex2 /
//       _InputTexGlow the four blurs of the band, _InputTex3 / _InputTex4 the core and glow noise.
// 3_30_1 is this file with ORVIK_SABER_ASPECT (the noise wobble alike on both axes, from
// _RatioWtoH); 3_30_2 is this file as it is.
#property _InputTex texture black
#property _InputTexBottom texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _InputTexGlow texture black
#property _InputTex3 texture gray
#property _InputTex4 texture gray
#property _OpacityBottom float 0
#property _OpacityColor float 1
#property _Color color 1 1 1 1
#property _GlowColors color 0 0.66 1 1
#property _Opacity float 1
#property _Strength float 0
#property _Transition float 1
#property _GammaCorrection float 1.25
#property _Brightness float 1
#property _Saturation float 1
#property _Premultiplied float 1.1
#property _Pregamma float 1
#property _Intensity float 0.53
#property _Intensity1 float 0.03
#property _Intensity2 float -1.14
#property _Intensity3 float 1
#property _Amount float 0.042
#property _Amount1 float 0.042
#property _RatioWtoH float 1
#pass 0 name=Edge blend=off
#include "saber.glsl"
void main() {
#ifdef ORVIK_SABER_MASK
    float m = texture(_InputTex, v_uv).r;
#else
    float m = saberContent(texture(_InputTex, v_uv));
#endif
    float e = saberEdge(m);
    fragColor = vec4(e, e, e, 1.0);
}
#pass 1 name=Compose blend=off
#include "saber.glsl"
void main() {
#ifdef ORVIK_SABER_ASPECT
    float ratio = _RatioWtoH;
#else
    float ratio = 1.0;
#endif
    vec2 uc = saberWobble(_InputTex3, v_uv, _Amount, ratio);
    vec2 ug = saberWobble(_InputTex4, v_uv, _Amount1, ratio);
    float core = saberCore(texture(_InputTex2, uc).r) * _OpacityColor * _Color.a;
    float sum = _Intensity * texture(_InputTex, ug).r + _Intensity1 * texture(_InputTex1, ug).r +
                _Intensity2 * texture(_InputTex2, ug).r + _Intensity3 * texture(_InputTexGlow, ug).r;
    float g = saberGlow(sum, _Pregamma, _Premultiplied, _Strength, _Transition, _GammaCorrection);
    g = clamp(g * (0.6 + 0.8 * texture(_InputTex4, v_uv).r) * _Opacity * _GlowColors.a, 0.0, 1.0);
    vec3 glowColour = saberLight(_GlowColors.rgb, _Saturation, _Brightness);
    vec3 coreColour = saberLight(_Color.rgb, _Saturation, _Brightness);
    fragColor = saberCompose(texture(_InputTexBottom, v_uv), _OpacityBottom, g, glowColour, clamp(core, 0.0, 1.0),
                             coreColour);
}
