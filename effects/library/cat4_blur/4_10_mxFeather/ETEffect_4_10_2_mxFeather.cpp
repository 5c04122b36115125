/*
 * Supplies the blur steps of the shared feather mask through child 4_6_4 and also lets that child
 * decide how far the canvas grows. Callers may set the parameters one by one or together through
 * SetupParams; both ways pass through the same setters. When the base renders, FirstBlur and
 * SecondBlur go through dualKawaseRender with a fixed downsampling factor, so the iteration count
 * is what differs between them.
 */
#include "effects/library/cat4_blur/4_10_mxFeather/ETEffect_4_10_2_mxFeather.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_4_dualKawaseBlur.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_10_2_mxFeather::GetEffectDescription() {
    return "<4_10_2>[羽毛][适配多特效(撑大)(调用适配后的模糊算法效果4_6_4)]";
}

std::int32_t ETEffect_4_10_2_mxFeather::GetVersion() { return 20220909; }

ETEffectParamList ETEffect_4_10_2_mxFeather::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "2", "强度", CreateSliderStyle(0, 8));
    // The field m_blurInerations starts at 1 in the base class, so this 2 matters for the blur
    // once it has been passed to SetupIntegerValue.
    AddParamDesc(list, "_Iterations", ETParamType::Int, "2", "迭代次数", CreateSliderStyle(1, 4));
    AddParamDesc(list, "_InputShadow", ETParamType::Int, "128", "色阶输入黑色", CreateSliderStyle(0, 255));
    AddParamDesc(list, "_Midtone", ETParamType::Double, "0.345", "色阶中间调", CreateSliderStyle(0.1, 1.8));
    AddParamDesc(list, "_OutputHighlight", ETParamType::Int, "255", "色阶输出白色", CreateSliderStyle(0, 255));
    return list;
}

void ETEffect_4_10_2_mxFeather::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == F::S_Iterations) {
        m_blurInerations = value;
    } else {
        ETEffect::SetupIntegerValue(key, shaderID, value);
    }
}

// Going through the setters splits the values: _BlurSize, _Midtone and _Iterations end up in
// fields, while the texture, _InputShadow and _OutputHighlight go on to the effect base. Writing
// straight to the material would leave the fields, and with them the blur, unchanged.
void ETEffect_4_10_2_mxFeather::SetupParams(const TexturePtr& input, double blurSize, std::int32_t iterations,
                                            std::int32_t inputShadow, double midtone, std::int32_t outputHighlight) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, blurSize);
    SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
    SetupIntegerValue(F::S_InputShadow, F::P_InputShadow, inputShadow);
    SetupDoubleValue(F::S_Midtone, F::P_Midtone, midtone);
    SetupIntegerValue(F::S_OutputHighlight, F::P_OutputHighlight, outputHighlight);
}

// The size comes from the child's own Expand; no blur setting is passed along with this call.
orvik::Vector2Int ETEffect_4_10_2_mxFeather::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    auto child = std::dynamic_pointer_cast<ETEffect_4_6_4_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_4"));
    return child->Expand(nrfi, sizeEntity);
}

void ETEffect_4_10_2_mxFeather::dualKawaseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                 double blurSize, std::int32_t blurIterations) {
    // The concrete type is needed for setDownSampleScaleFactor. Id 4_6_4 has to yield that class,
    // since dynamic_pointer_cast gives null for any other type.
    auto child = std::dynamic_pointer_cast<ETEffect_4_6_4_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_4"));
    child->setDownSampleScaleFactor(2);
    SetChildTexture(*child, inputTex);
    child->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, blurSize);
    child->SetupIntegerValue(F::S_Iterations, F::P_Iterations, blurIterations);
    child->SetupIntegerValue(F::S_Channel, F::P_Channel, 15);
    RunChild(*child, outputTex);
}

void ETEffect_4_10_2_mxFeather::FirstBlur(const TexturePtr& input, const RenderTexturePtr& target) {
    dualKawaseRender(input, target, m_blurIntensity, m_blurInerations);
}

void ETEffect_4_10_2_mxFeather::SecondBlur(const TexturePtr& input, const RenderTexturePtr& target) {
    // The count stays 3 whatever _Iterations says: with _Iterations 4 the first blur runs 4 and
    // this one 3, both at factor 2 and with the same amount.
    dualKawaseRender(input, target, m_blurIntensity, 3);
}

ET_REGISTER_EFFECT(ETEffect_4_10_2_mxFeather);
// The passes of 4_10_1.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_10_2_mxFeather, "ETEffect_4_10_1_mxFeather");

}  // namespace ET
