/*
 * Draws a glitch in one shader pass, with DoBlit supplying the two values that change with the
 * frame or the target. InitEffect installs a callback for the "_Speed" keyframes in the speed
 * helper, and DoBlit later asks that helper for the accumulated speed at nrfi. The remaining
 * parameters are declared in GetParameters and are not touched by DoBlit.
 */
#include "effects/library/cat6_generate/glitch/6_9_glitch/ETEffect_6_9_0_glitch.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_6_9_0_glitch::GetEffectDescription() { return "<6_9_0>[MX][Glitch]"; }
std::int32_t ETEffect_6_9_0_glitch::GetVersion() { return 20231127; }

ETEffectParamList ETEffect_6_9_0_glitch::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Frequency", ETParamType::Double, "0.5", "扭曲范围", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.2", "强度", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Size", ETParamType::Double, "5", "大小", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Warp", ETParamType::Double, "4", "扭曲强度", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Cube", ETParamType::Double, "2", "方块强度", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_UseAlpha", ETParamType::Double, "1", "透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1.0", "速度", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_MatrixSize", ETParamType::Double, "8", "调整块的大小", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "调整块位置");
    AddParamDesc(list, "_MotionTileMode", ETParamType::Int, "2", "拼贴方式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"无", "0"}, {"平铺", "1"}, {"镜像", "2"}}));
    return list;
}

void ETEffect_6_9_0_glitch::InitEffect() {
    // The callback looks the keyframes up when it runs instead of handing over a list now. It has
    // to be installed before the first DoBlit, which reads the sum from the helper.
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_6_9_0_glitch::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // At 25 fps with a constant speed of 2, frame 10 gives 10 x 2 / 25 = 0.8, and a phase of 0.5
    // makes it 1.3.
    const double evolution = _speedHelper.GetParam(nrfi, tpf()) + GetMatFloat(F::P_Phase);
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, evolution);
    // Taken from the target of this draw, so it follows a change of output size.
    SetupVector4Value(F::S_PreviewSize, F::P_PreviewSize,
                      orvik::Vector4(static_cast<float>(output->width()), static_cast<float>(output->height()), 0, 0));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_9_0_glitch);

}  // namespace ET
