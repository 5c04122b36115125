/*
 * Builds a tinted, blurred glow from the darker parts of a picture and multiplies it back onto
 * that picture, with cached child effects doing the drawing. Control comes in two phases: the
 * setters push slider and colour values straight into the children, and DoBlit later connects the
 * textures and runs the chain. The values from the setters therefore live in the children between
 * renders, and the blend modes are set there and not in DoBlit, so both opacity parameters must
 * have been delivered before a render. The output target also serves as scratch space until the
 * last blend writes the result.
 */
#include "effects/library/cat9_composite/glow/9_1_DarkGlow/ETEffect_9_1_0_DarkGlow.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using DarkF = ETShaderFactory;

}  // namespace

std::string ETEffect_9_1_0_DarkGlow::GetEffectDescription() { return "<9_1_0>[DarkGlow]"; }
std::int32_t ETEffect_9_1_0_DarkGlow::GetVersion() { return 20210413; }

// The threshold is on the 0 to 255 scale, and its default 114.75 is 0.45 x 255. The colour is on
// the 0 to 1 scale: 0.9921569 is 253/255 and 0.9333333 is 238/255.
ETEffectParamList ETEffect_9_1_0_DarkGlow::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Diffusion", ETParamType::Double, "35.0", "扩散", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Threshold", ETParamType::Double, "114.75", "阈值", CreateSliderStyle(0, 255));
    AddParamDesc(list, "_Color", ETParamType::Color, "0.9921569,0.9333333,0,1", "颜色");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0.8", "颜色混合", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_OpacityBottom", ETParamType::Double, "0.25", "混合程度", CreateSliderStyle(0, 1));
    return list;
}

std::shared_ptr<ETEffect> ETEffect_9_1_0_DarkGlow::Effect_5_3_2() { return GetOrCreateCacheEffect("5_3_2", "5_3_2"); }
std::shared_ptr<ETEffect> ETEffect_9_1_0_DarkGlow::Effect_4_6_5() { return GetOrCreateCacheEffect("4_6_5", "4_6_5"); }
std::shared_ptr<ETEffect> ETEffect_9_1_0_DarkGlow::Effect_3_0_1() { return GetOrCreateCacheEffect("3_0_1", "3_0_1"); }
std::shared_ptr<ETEffect> ETEffect_9_1_0_DarkGlow::Effect_2_999_0() {
    return GetOrCreateCacheEffect("2_999_0", "2_999_0");
}
std::shared_ptr<ETEffect> ETEffect_9_1_0_DarkGlow::Effect_2_999_1() {
    // The first argument is the name in the cache and the second the effect to create. A name of
    // its own gives this blend a separate instance; under a shared name the mode 11 set for one
    // blend would replace the mode 0 set for the other.
    return GetOrCreateCacheEffect("2_999_1", "2_999_0");
}

void ETEffect_9_1_0_DarkGlow::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == DarkF::P_Threshold) {
        Effect_5_3_2()->SetupDoubleValue(key, shaderID, value);
    } else if (shaderID == DarkF::P_Diffusion) {
        // One slider drives two children, so the edge of the key softens along with the blur. The
        // default 35 gives a feather of 35 and a blur intensity of 17.5.
        Effect_5_3_2()->SetupDoubleValue(DarkF::S_EdgeFeather, DarkF::P_EdgeFeather, value);
        // The blur maps its intensity by the mode it holds at that moment: the mode first.
        const auto blur = Effect_4_6_5();
        blur->SetupIntegerValue(DarkF::S_Mode, DarkF::P_Mode, 1);
        blur->SetupDoubleValue(DarkF::S_Intensity, DarkF::P_Intensity, value * 0.5);
    } else if (shaderID == DarkF::P_Opacity) {
        const auto blend = Effect_2_999_0();
        // The mode goes in ahead of the opacity because the blend holds opacities in the children
        // of its modes.
        blend->SetupIntegerValue(DarkF::S_Mode, DarkF::P_Mode, 0);
        blend->SetupIntegerValue(DarkF::S_UseAlpha, DarkF::P_UseAlpha, 1);
        blend->SetupDoubleValue(key, shaderID, value);
    } else if (shaderID == DarkF::P_OpacityBottom) {
        const auto blend = Effect_2_999_1();
        blend->SetupIntegerValue(DarkF::S_Mode, DarkF::P_Mode, 11);
        // The child knows this value as its plain opacity, so the key and the ID are both
        // exchanged; the incoming pair would not name that parameter.
        blend->SetupDoubleValue(DarkF::S_Opacity, DarkF::P_Opacity, value);
    } else {
        ETEffect::SetupDoubleValue(key, shaderID, value);
    }
}

void ETEffect_9_1_0_DarkGlow::SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) {
    if (shaderID == DarkF::P_Color) {
        Effect_3_0_1()->SetupColorValue(key, shaderID, value);
    } else {
        ETEffect::SetupColorValue(key, shaderID, value);
    }
}

ETRenderStatus ETEffect_9_1_0_DarkGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Read twice, as the source of the key and as the bottom layer of the last blend, so no step
    // may draw into it.
    const TexturePtr picture = GetMatTexture(DarkF::P_InputTex);
    const std::int32_t w = output->width();
    const std::int32_t h = output->height();

    // The key: what is brighter than the threshold becomes transparent.
    const auto key = Effect_5_3_2();
    key->SetupUrlInputValue(DarkF::S_InputTex, DarkF::P_InputTex, picture, "");
    key->SetupIntegerValue(DarkF::S_Type, DarkF::P_Type, 0);
    // Threshold and feather are not repeated here: they stay in the child from SetupDoubleValue.
    key->SetupDoubleValue(DarkF::S_Tolerance, DarkF::P_Tolerance, 0.0);
    key->SetupIntegerValue(DarkF::S_EdgeThin, DarkF::P_EdgeThin, 0);
    key->DoBlit(rfi, nrfi, output, 0, ext);

    // The glow: the key blurred.
    const auto blur = Effect_4_6_5();
    blur->SetupUrlInputValue(DarkF::S_InputTex, DarkF::P_InputTex, output, "");
    // The blur reads the output, so it needs another target of the same size.
    const RenderTexturePtr glow = GetTemporary(w, h, 0);
    blur->DoBlit(rfi, nrfi, glow, 0, ext);

    // The tint: the glow's coverage filled with the colour.
    const auto fill = Effect_3_0_1();
    fill->SetupUrlInputValue(DarkF::S_InputTex, DarkF::P_InputTex, glow, "");
    fill->SetupIntegerValue(DarkF::S_Mode, DarkF::P_Mode, 0);
    // Overwrites the key, which nothing reads once the blur is drawn. The glow must survive this
    // step, as it is the bottom layer of the next one.
    fill->DoBlit(rfi, nrfi, output, 0, ext);

    // The tinted glow over the glow (normal with alpha, set through "_Opacity").
    const auto over = Effect_2_999_0();
    over->SetupUrlInputValue(DarkF::S_InputTexTop, DarkF::P_InputTexTop, output, "");
    over->SetupUrlInputValue(DarkF::S_InputTexBottom, DarkF::P_InputTexBottom, glow, "");
    // Output and glow are both being read here, which is why a second temporary is taken.
    const RenderTexturePtr tinted = GetTemporary(w, h, 0);
    over->DoBlit(rfi, nrfi, tinted, 0, ext);
    ReleaseTemporary(glow);

    // Onto the picture (multiply, set through "_OpacityBottom").
    const auto onto = Effect_2_999_1();
    onto->SetupUrlInputValue(DarkF::S_InputTexTop, DarkF::P_InputTexTop, tinted, "");
    onto->SetupUrlInputValue(DarkF::S_InputTexBottom, DarkF::P_InputTexBottom, picture, "");
    // The tinted glow and the picture are the sources now, so the output is free to take the
    // result. The status waits in a local until the temporary has been given back.
    const ETRenderStatus status = onto->DoBlit(rfi, nrfi, output, 0, ext);
    ReleaseTemporary(tinted);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_9_1_0_DarkGlow);

}  // namespace ET
