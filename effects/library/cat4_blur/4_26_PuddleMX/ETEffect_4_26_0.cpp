/*
 * Declares the inputs of the ripple effect, registers its class and supplies the one shader value
 * that is computed per frame. InitEffect ties the speed helper to the "_Speed" keyframes, and
 * DoBlit later asks that helper for the running sum, so the setup has to come first. The sum plus
 * "_Offset" goes to the shader as "_Distance", and the base class does the drawing.
 */
#include "effects/library/cat4_blur/4_26_PuddleMX/ETEffect_4_26_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_26_0_PuddleMX水波纹::GetEffectDescription() { return "<4_26_0>[MX][水波纹]"; }
std::int32_t ETEffect_4_26_0_PuddleMX水波纹::GetVersion() { return 20240709; }

ETEffectParamList ETEffect_4_26_0_PuddleMX水波纹::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // An integer slider used as a switch: at 0 the shader ignores "_Distance", and "_Evolution"
    // alone moves the ripples.
    AddParamDesc(list, "_Autop", ETParamType::Int, "1", "auto_progress", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Lowh", ETParamType::Int, "0", "new_wave", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Evolution", ETParamType::Double, "1", "progress", CreateSliderStyle(-10, 100));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "scale", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "offset");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "angle", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_NumberDrips", ETParamType::Double, "20", "amount", CreateSliderStyle(0, 30));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "alpha", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 10));
    return list;
}

void ETEffect_4_26_0_PuddleMX水波纹::InitEffect() {
    // The callback captures this; the helper is a member of the same object, so the pointer stays
    // valid as long as the helper does.
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_4_26_0_PuddleMX水波纹::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // With speed 1 at 25 fps, frame 50 gives 50 / 25 = 2, and an "_Offset" of 0.5 makes it 2.5.
    // "_Offset" is taken at the current frame and is not accumulated.
    const double distance = _speedHelper.GetParam(nrfi, tpf()) + FindParam<double>("_Offset", nrfi);
    // Has to be set before the base DoBlit, whose draw reads it.
    ETEffect::SetupDoubleValue(F::S_Distance, F::P_Distance, distance);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_26_0_PuddleMX水波纹);

}  // namespace ET
