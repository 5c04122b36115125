/*
 * Holds the mode handling of both channel extractions, with "_Mode" in the material as the link:
 * the setup writes it and the pass choice reads it back at draw time. Callers differ in the mode
 * list and pass count they hand in.
 */
#include "effects/library/cat3_colour/3_8_extractColor/ETExtractColorShared.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffectParamList ETExtractColorParameters(std::vector<ETEffectParamStyle::ListItem> modes) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式", ETEffect::CreateListStyle(modes));
    return list;
}

void ETExtractColorSetup(ETEffect& effect, const ETEffect::TexturePtr& input, std::int32_t mode) {
    using F = ETShaderFactory;
    effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    effect.SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
}

std::int32_t ETExtractColorPass(const ETEffect& effect, std::int32_t passCount) {
    const std::int32_t mode = effect.GetMatInteger(ETShaderFactory::P_Mode);
    // The upper bound is exclusive: with passCount 6, mode 5 is returned, while 6 and -1 throw
    // with the range shown as 0..5.
    if (mode < 0 || mode >= passCount)
        throw std::out_of_range("效果 key=" + effect.EffectName() + " DoBlit: _Mode " + std::to_string(mode) +
                                " has no pass (0.." + std::to_string(passCount - 1) + ")");
    return mode;
}

}  // namespace ET
