/*
 * Describes the threshold effect's parameters and picks the draw for each blit. GetParameters
 * builds the "_Mode" list from the Mode enum, and DoBlit casts the stored number back to Mode and
 * hands it on as the shader pass, so list value, enum value and pass index have to stay equal.
 * Opacity is tested before the mode, which is why a full-opacity blit succeeds even with a mode
 * that would otherwise throw.
 */
#include "effects/library/cat3_colour/3_3_aeThreshold/ETEffect_3_3_0_aeThreshold.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_3_0_aeThreshold::GetEffectDescription() { return "<3_3_0>[AE][阈值]"; }
std::int32_t ETEffect_3_3_0_aeThreshold::GetVersion() { return 20220105; }

ETEffectParamList ETEffect_3_3_0_aeThreshold::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "通道类型",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"Luminance", std::to_string(static_cast<int>(Mode::Luminance))},
                     {"RGB", std::to_string(static_cast<int>(Mode::RGB))},
                     {"Saturation", std::to_string(static_cast<int>(Mode::Saturation))}}));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "127.5", "阈值", CreateSliderStyle(0, 255));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "和原图融合", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反相",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"正常", "0"}, {"反相", "1"}}));
    return list;
}

ETRenderStatus ETEffect_3_3_0_aeThreshold::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const float opacity = GetMatFloat(F::P_Opacity);
    // The difference has to be below the smallest positive float, so only exactly 1 passes: 0.999
    // still goes through the threshold pass.
    if (std::abs(opacity - 1.0f) < std::numeric_limits<float>::denorm_min()) return DoBlitByShaderID(F::P_InputTex, output, ext);
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    // Listing the accepted modes keeps any other number, such as 3 or -1, from reaching the base
    // class as a pass index.
    switch (static_cast<Mode>(mode)) {
        case Mode::Luminance:
        case Mode::RGB:
        case Mode::Saturation:
            return ETEffect::DoBlit(rfi, nrfi, output, mode, ext);
    }
    ETDebug::Exception([mode] { return "没有实现这种类型 _mode=" + std::to_string(mode); });
}

ET_REGISTER_EFFECT(ETEffect_3_3_0_aeThreshold);

}  // namespace ET
