// ETEffect_3_30_3_saber: the charged edge on single-channel masks (saber.glsl has the maths);
// 3_30_4 draws with this file too.
//   pass 2 (content): the content of the input _InputTex, in the red channel (and the others);
//   pass 0 (edge): the edge band of the dilated, blurred content (red channel of _InputTex);
//   pass 1 (compose): as 3_30_0, every blur and noise read from its red channel.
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
#common
#define ORVIK_SABER_MASK 1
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
#pass 2 name=Content blend=off
#include "saber.glsl"
void main() {
    float m = saberContent(texture(_InputTex, v_uv));
    fragColor = vec4(m, m, m, 1.0);
}
