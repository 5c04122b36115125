/*
 * Turns the ground-glass parameters into a single draw: the strength is scaled on its way into the
 * material, and the style is read back from the material to pick the shader pass. Both therefore
 * have to be set before DoBlit.
 */
#include "effects/library/cat1_distort/optics/1_26_groundGlass/ETGroundGlassBase.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffectParamList ETGroundGlassBase::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Size", ETParamType::Double, "1", "强度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "样式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"样式1", "0"}, {"样式2", "1"}, {"样式3", "2"}, {"样式4", "3"}}));
    return list;
}

void ETGroundGlassBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The match is on the key text, not on shaderID. A slider value of 100 is stored as 0.1.
    ETEffect::SetupDoubleValue(key, shaderID, key == "_Size" ? value * 0.001 : value);
}

ETRenderStatus ETGroundGlassBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                         std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The bounds 0 and 3 are the first and last values of the "_Style" list, so a style added
    // there also needs a higher bound here.
    const std::int32_t style = ETCheckedPassChoice(*this, "_Style", GetMatInteger(ETShaderFactory::P_Style), 0, 3);
    return ETEffect::DoBlit(rfi, nrfi, output, style, ext);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_26_0_groundGlass, "<1_26_0>[GroundGlass][磨砂玻璃]", 20221020,
                         ETGroundGlassBase::GetParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_26_1_groundGlass, "<1_26_1>[GroundGlass][磨砂玻璃]", 20221020,
                         ETGroundGlassBase::GetParameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_1_26_1_groundGlass, "ETEffect_1_26_0_groundGlass");

}  // namespace ET
