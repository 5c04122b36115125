/*
 * Turns the frequency keyframes into a wave position and leaves the drawing to the base class.
 * InitEffect connects the summing helper to the keyframes, and DoBlit needs that connection before
 * it can ask for a sum.
 */
#include "effects/library/cat3_colour/3_60_pulseOpacity/ETEffect_3_60_0_pulseOpacity.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;
using ListItems = std::vector<std::pair<std::string, std::string>>;

std::string ETEffect_3_60_0_pulseOpacity::GetEffectDescription() { return "<3_60_0>[脉冲不透明度]"; }

std::int32_t ETEffect_3_60_0_pulseOpacity::GetVersion() { return 20240708; }

ETEffectParamList ETEffect_3_60_0_pulseOpacity::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Frequency", ETParamType::Double, "0.1", "频率", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.1", "强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.1", "初始值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式", CreateListStyle(ListItems{{"正弦", "0"}, {"三角", "1"}, {"方形", "2"}}));
    return list;
}

void ETEffect_3_60_0_pulseOpacity::InitEffect() {
    ETEffect::InitEffect();
    // Passes a callback rather than the values, so keyframes edited later are still picked up. It
    // captures this, which holds because the helper is a member of the same effect.
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Frequency"); });
}

ETRenderStatus ETEffect_3_60_0_pulseOpacity::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const double travelled = _speedHelper.GetParam(nrfi, tpf());
    const double phase = static_cast<double>(GetMatFloat(F::P_Phase));
    // Must be set before the base draws. The added 0.5 puts phase 0 at the point where all three
    // waves are zero, so frame 0 starts opaque. A sum of 0.4 with phase 0.1 gives 1.0.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, travelled + phase + 0.5);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_60_0_pulseOpacity);

}  // namespace ET
