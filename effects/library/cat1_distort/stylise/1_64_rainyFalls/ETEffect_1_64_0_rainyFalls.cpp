/*
 * Declares the controls of a single-pass warp and reduces its animation to one number per draw.
 * InitEffect gives the speed helper its keyframe source, which DoBlit relies on when it sums the
 * speed up to the current frame; the base class does the drawing.
 */
#include "effects/library/cat1_distort/stylise/1_64_rainyFalls/ETEffect_1_64_0_rainyFalls.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_64_0_rainyFalls::GetEffectDescription() { return "<1_64_0>[雨幕]"; }
std::int32_t ETEffect_1_64_0_rainyFalls::GetVersion() { return 20240817; }

ETEffectParamList ETEffect_1_64_0_rainyFalls::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "ET_OpticCompesation.png", "噪声纹理");
    AddParamDesc(list, "_Warp", ETParamType::Vector4, "0.05,0.01,0,0", "扭曲");
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "0.5,12,0,0", "拉伸");
    // Tile size in picture units: 0.5 by 12 repeats the noise twice across and stretches it over
    // twelve picture heights, which makes the streaks.
    AddParamDesc(list, "_Speed", ETParamType::Double, "0", "速度", CreateSliderStyle(-10, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_1_64_0_rainyFalls::InitEffect() {
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_1_64_0_rainyFalls::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // The current frame is not in the sum, so frame 0 gives 0; a constant 0.6 at 25 fps gives 50 x
    // 0.6 / 25 = 1.2 at frame 50.
    const float fallen = static_cast<float>(_speedHelper.GetParam(nrfi, tpf()));
    const float phase = static_cast<float>(FindParam<double>("_Phase", nrfi));
    // Must be set before the base call, which draws with it.
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, phase + fallen);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_64_0_rainyFalls);

}  // namespace ET
