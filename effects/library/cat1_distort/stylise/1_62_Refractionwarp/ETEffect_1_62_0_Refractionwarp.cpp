/*
 * Refracts a picture in one draw, or in two when the result is to be transparent, and publishes
 * the effect's parameter schema to the registry. InitEffect must come first, since it connects
 * each of the two speed integrators to its own keyframed parameter. DoBlit turns the integrators'
 * sums into the drift uniforms, then picks the one-pass or two-pass route from a parameter looked
 * up for the frame being drawn.
 */
#include "effects/library/cat1_distort/stylise/1_62_Refractionwarp/ETEffect_1_62_0_Refractionwarp.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_62_0_Refractionwarp::GetEffectDescription() { return "<1_62_0>[MX扭曲折射]"; }
std::int32_t ETEffect_1_62_0_Refractionwarp::GetVersion() { return 20240704; }

ETEffectParamList ETEffect_1_62_0_Refractionwarp::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Autop", ETParamType::Int, "1", "Auto Progress");
    AddParamDesc(list, "_Progress", ETParamType::Double, "1", "初始值", CreateSliderStyle(-100, 100));
    // "_Speeed" (three e) is a key of its own beside "_Speed".
    AddParamDesc(list, "_Speeed", ETParamType::Double, "1", "AutoProg Speed", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "position");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "2.4", "复杂度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "6", "Frequency", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Emboss", ETParamType::Double, "0.5", "强度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Steps", ETParamType::Int, "8", "Steps", CreateSliderStyle(0, 15));
    AddParamDesc(list, "_Angle", ETParamType::Int, "7", "Angle", CreateSliderStyle(0, 15));
    AddParamDesc(list, "_Delta", ETParamType::Double, "60", "Delta", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Gain", ETParamType::Double, "700", "Gain", CreateSliderStyle(0, 1000));
    AddParamDesc(list, "_ReflectionCutOff", ETParamType::Double, "0.012", "Cut Off", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_ReflectionIntensity", ETParamType::Double, "200", "Intensity", CreateSliderStyle(0, 500));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.2", "Octaves", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_SpeedX", ETParamType::Double, "0.3", "X Speed", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_SpeedY", ETParamType::Double, "0.3", "Y Speed", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "Alpha", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Transparent", ETParamType::Int, "1", "透明", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_1_62_0_Refractionwarp::InitEffect() {
    // The callback looks the keyframes up when it is called, not here, so it follows whatever
    // frame context the effect holds at that time. It captures `this`, which fits because the
    // helper is a member of the same object.
    _speedHelperX.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_SpeedX"); });
    _speedHelperY.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_SpeedY"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_1_62_0_Refractionwarp::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const std::int32_t transparent = FindParam<std::int32_t>("_Transparent", nrfi);
    // Both drift values are set before the branch, so the one-pass route has them too and both
    // passes of the other route share the same pair. With speed 0.3 at 25 fps, frame 50 gives 50 x
    // 0.3 / 25 = 0.6.
    SetupDoubleValue(F::S_X1, F::P_X1, static_cast<float>(_speedHelperX.GetParam(nrfi, tpf())));
    SetupDoubleValue(F::S_Y1, F::P_Y1, static_cast<float>(_speedHelperY.GetParam(nrfi, tpf())));
    // Any value but 1 takes this route, including ones outside the slider's 0 to 1 range. No
    // temporary has been taken yet, so there is nothing to give back.
    if (transparent != 1) return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);

    const RenderTexturePtr refracted = GetTemporary(output->width(), output->height());
    ETEffect::DoBlit(rfi, nrfi, refracted, 0, ext);
    // The refracted picture goes into a slot of its own, which leaves the source bound to
    // "_InputTex". It can be bound only after pass 0 has filled it, and is released once pass 1
    // has read it.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, refracted, "");
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    ReleaseTemporary(refracted);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_62_0_Refractionwarp);

}  // namespace ET
