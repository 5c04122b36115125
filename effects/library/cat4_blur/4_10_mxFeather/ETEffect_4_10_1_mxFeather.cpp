/*
 * Supplies the two blur steps for the mask rendering in ETFeatherMaskBase. The base's DoBlit calls
 * FirstBlur and SecondBlur with a levels step between them, and both end in dualKawaseRender,
 * which hands the settings to a child effect and runs it. The first blur follows the iteration and
 * downsampling fields that SetupIntegerValue fills, while the second uses fixed numbers.
 */
#include "effects/library/cat4_blur/4_10_mxFeather/ETEffect_4_10_1_mxFeather.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_10_1_mxFeather::GetEffectDescription() { return "<4_10_1>[羽化]"; }

std::int32_t ETEffect_4_10_1_mxFeather::GetVersion() { return 20220602; }

ETEffectParamList ETEffect_4_10_1_mxFeather::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "2", "强度", CreateSliderStyle(0, 8));
    AddParamDesc(list, "_Scale", ETParamType::Int, "1", "下采样比例", CreateSliderStyle(1, 5));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "1", "迭代次数", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_InputShadow", ETParamType::Int, "128", "色阶输入黑色", CreateSliderStyle(0, 255));
    AddParamDesc(list, "_Midtone", ETParamType::Double, "0.345", "色阶中间调", CreateSliderStyle(0.1, 1.8));
    AddParamDesc(list, "_OutputHighlight", ETParamType::Int, "255", "色阶输出白色", CreateSliderStyle(0, 255));
    return list;
}

// _InputShadow and _OutputHighlight have to fall through to the effect base, because
// colorLevelRender reads them back from the material with GetMatInteger.
void ETEffect_4_10_1_mxFeather::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == F::S_Iterations) {
        m_blurInerations = value;
    } else if (key == F::S_Scale) {
        m_blurDownSampleScaling = value;
    } else {
        ETEffect::SetupIntegerValue(key, shaderID, value);
    }
}

void ETEffect_4_10_1_mxFeather::dualKawaseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                 double blurSize, std::int32_t blurIterations,
                                                 std::int32_t blurDownSampleScale) {
    // Both blurs ask for the same child id, so the settings are written again on each call;
    // otherwise the second blur's numbers could carry over into the next first blur.
    auto child = GetOrCreateCacheEffect("4_6_1");
    SetChildTexture(*child, inputTex);
    child->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, blurSize);
    child->SetupIntegerValue(F::S_Iterations, F::P_Iterations, blurIterations);
    child->SetupIntegerValue(F::S_Scale, F::P_Scale, blurDownSampleScale);
    child->SetupIntegerValue(F::S_Channel, F::P_Channel, 15);
    RunChild(*child, outputTex);
}

void ETEffect_4_10_1_mxFeather::FirstBlur(const TexturePtr& input, const RenderTexturePtr& target) {
    dualKawaseRender(input, target, m_blurIntensity, m_blurInerations, m_blurDownSampleScaling);
}

void ETEffect_4_10_1_mxFeather::SecondBlur(const TexturePtr& input, const RenderTexturePtr& target) {
    // Shares just the amount with the first blur: with _Iterations 5 and _Scale 2 the first runs
    // with 5 and 2, this one still with 3 and 3.
    dualKawaseRender(input, target, m_blurIntensity, 3, 3);
}

ET_REGISTER_EFFECT(ETEffect_4_10_1_mxFeather);

}  // namespace ET
