/*
 * Drives a tunnel effect whose motion is reduced on the CPU to a single number per frame.
 * InitEffect gives the speed helper access to the key frames of _Speed; DoBlit then asks the
 * helper for the value at the current frame, adds the starting phase and stores the sum as
 * _Evolution before the base class draws. The remaining parameters are only declared here, with
 * their defaults and editor controls.
 */
#include "effects/library/cat1_distort/geometry/1_48_tunnel/ETEffect_1_48_0_tunnel.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_48_0_tunnel::GetEffectDescription() { return "<1_48_0>[隧道]"; }
std::int32_t ETEffect_1_48_0_tunnel::GetVersion() { return 20231225; }

ETEffectParamList ETEffect_1_48_0_tunnel::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1.0, 1.0, 0, 0", "拉伸");
    AddParamDesc(list, "_Depth", ETParamType::Double, "0.3", "深度", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Clip", ETParamType::Double, "0.995", "擦除", CreateSliderStyle(0.01, 2));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1.0", "拼贴", CreateSliderStyle(1, 8));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "中心点");
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Mirror", ETParamType::Int, "0", "镜像", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color", ETParamType::Color, "0, 0, 0, 1", "颜色");
    AddParamDesc(list, "_Distance", ETParamType::Double, "0.0", "距离", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.5", "羽化", CreateSliderStyle(0, 1));
    // The second string of each pair is the mode's value, not its position in the list, so entries
    // can be reordered but their numbers must keep matching the shader.
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"正常", "0"}, {"透明", "99"}, {"相加", "20"}, {"叠加", "30"}, {"正片叠底", "11"},
                                  {"柔光", "31"}}));
    return list;
}

void ETEffect_1_48_0_tunnel::InitEffect() {
    // Hands over a callable instead of a finished list, so the lookup runs when the helper calls
    // it. It captures this and therefore must not be called after the effect is destroyed.
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_1_48_0_tunnel::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const double p = _speedHelper.GetParam(nrfi, tpf());
    // The phase is added after the helper's result, so speed does not scale it: a result of 2.0
    // with phase 0.5 gives 2.5. _Evolution is absent from the parameter list because it is
    // computed here.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, p + static_cast<double>(GetMatFloat(F::P_Phase)));
    // Pass 0 is drawn whatever pass the caller names.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_48_0_tunnel);

}  // namespace ET
