/*
 * Draws waves whose position comes from summing a keyframed speed over time. InitEffect connects
 * _speedHelper to the keyframes and has to run before the first DoBlit, which replaces "_Speed"
 * with the distance travelled so far and then lets the base class draw.
 */
#include "effects/library/cat1_distort/stylise/1_53_Waterwave/ETEffect_1_53_0_Waterwave.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_53_0_Waterwave::GetEffectDescription() { return "<1_53_0>[MX水波]"; }
std::int32_t ETEffect_1_53_0_Waterwave::GetVersion() { return 20240614; }

ETEffectParamList ETEffect_1_53_0_Waterwave::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Color", ETParamType::Color, "0.5, 0.5, 0.5, 1", "颜色");
    AddParamDesc(list, "_Height", ETParamType::Double, "0.2", "高度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Strength", ETParamType::Double, "3", "强度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "8", "频率", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_LoopTransparent", ETParamType::Double, "0.4", "透明", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Angle", ETParamType::Double, "2", "透视", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Progress", ETParamType::Double, "1", "初始值", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_1_53_0_Waterwave::InitEffect() {
    // The lambda holds this and looks the keyframes up when called, so it is valid only while this
    // effect stays alive at the same address.
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_1_53_0_Waterwave::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // At 25 frames per second a constant speed of 0.7 gives 0 at frame 0 and 1.4 at frame 50.
    // Multiplying the current speed by the elapsed time would instead jump whenever the speed
    // changed.
    const float travelled = static_cast<float>(_speedHelper.GetParam(nrfi, tpf()));
    // Has to come before the base draw, as the shader takes "_Speed" as a phase in whole wave
    // cycles, added to "_Progress", and not as a rate.
    SetupDoubleValue(F::S_Speed, F::P_Speed, travelled);
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_53_0_Waterwave);

}  // namespace ET
