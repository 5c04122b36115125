/*
 * Publishes the parameters of a two-colour bar animation and drives it with one number per frame.
 * InitEffect connects the "_Speed" keyframes to the helper; DoBlit asks the helper for their sum,
 * adds "_Phase" and draws a single pass. Unlike a value kept in a member, the phase is read back
 * from the material, so it must have been set there before the draw.
 */
#include "effects/library/cat5_key/5_92_AudioAnimation/ETEffect_5_92_0_AudioAnimation.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_5_92_0_AudioAnimation::GetEffectDescription() { return "<5_92_0>[音频动画]"; }

std::int32_t ETEffect_5_92_0_AudioAnimation::GetVersion() { return 20240827; }

ETEffectParamList ETEffect_5_92_0_AudioAnimation::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color1", ETParamType::Color, "1, 0, 0, 1", "颜色1");
    AddParamDesc(list, "_Color2", ETParamType::Color, "0, 1, 0, 1", "颜色2");
    AddParamDesc(list, "_Height", ETParamType::Double, "0.5", "高度", CreateSliderStyle(0, 5));
    // Sets how many bars there are, in whole steps: 8 + floor(12 x frequency), so 8 bars at 0 and
    // 32 at 2.
    AddParamDesc(list, "_Frequency", ETParamType::Double, "2.0", "频率", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Speed", ETParamType::Double, "2.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 1000));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    // The second string of each pair is the number that selects the mode; the numbers follow no
    // order, so a new entry can't take its value from its position.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "1", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"正常", "0"},
                                  {"透明", "1"},
                                  {"滤色", "22"},
                                  {"相加", "20"},
                                  {"叠加", "30"},
                                  {"正片叠底", "11"},
                                  {"柔光", "31"},
                                  {"强光", "32"},
                                  {"亮光", "34"},
                                  {"颜色加深", "13"}}));
    return list;
}

void ETEffect_5_92_0_AudioAnimation::InitEffect() {
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_5_92_0_AudioAnimation::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const double evolution = _speedHelper.GetParam(nrfi, tpf()) + GetMatFloat(F::P_Phase);
    // The sum gets a property of its own. Written back to "_Phase", it would be added again on the
    // next draw unless the parameter were set anew.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, evolution);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_92_0_AudioAnimation);

}  // namespace ET
