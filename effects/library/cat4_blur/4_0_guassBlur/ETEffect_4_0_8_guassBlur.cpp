#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_8_guassBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"

#include <vector>

namespace ET {

std::string ETEffect_4_0_8_guassBlur::GetEffectDescription() { return "<4_0_8>[对标4_0_3][高斯模糊5x5]"; }

std::int32_t ETEffect_4_0_8_guassBlur::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_4_0_8_guassBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Mode", ETParamType::Int, "2", "类型 0=横 1=竖 2=横竖",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"横", "0"}, {"竖", "1"}, {"横竖", "2"}}));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", CreateSliderStyle(0, 200));
    return list;
}

std::shared_ptr<ETEffect> ETEffect_4_0_8_guassBlur::GetMainEffect() { return GetOrCreateCacheEffect("4_0_7"); }

void ETEffect_4_0_8_guassBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID != ETShaderFactory::P_Intensity) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    const auto mapped = ETEffect_4_0_3_guassBlur::GetIterAndIntensity(value);
    const auto child = GetMainEffect();
    child->SetupDoubleValue(key, shaderID, mapped.intensity);
    child->SetupIntegerValue(ETShaderFactory::S_Iterations, ETShaderFactory::P_Iterations, mapped.iterations);
}

void ETEffect_4_0_8_guassBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == ETShaderFactory::P_Mode) GetMainEffect()->SetupIntegerValue(key, shaderID, value);
    else ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_4_0_8_guassBlur::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                  const std::string& name) {
    GetMainEffect()->SetupUrlInputValue(key, shaderID, value, name);
}

ETRenderStatus ETEffect_4_0_8_guassBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const auto child = GetMainEffect();
    child->SetupIntegerValue(ETShaderFactory::S_BlurImageSize, ETShaderFactory::P_BlurImageSize, 1);
    child->SetupIntegerValue(ETShaderFactory::S_ColorMask, ETShaderFactory::P_ColorMask,
                             GetMatInteger(ETShaderFactory::P_ColorMask));
    return child->DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_0_8_guassBlur);

}  // namespace ET
