/*
 * Builds the schema of the warp blurs and computes, for each draw, the values that need more than
 * a plain copy of a parameter. InitEffect must run first, since it gives the speed helper its
 * source of keyframes; DoBlit then reads the parameters at nrfi, asks the helper for the phase,
 * lets WriteSeed add the version's seed and hands over to the base draw.
 */
#include "effects/library/cat4_blur/4_25_WarpblurMX/ETWarpBlurBase.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffectParamList ETWarpBlurBase::WarpBlurParameters(const std::string& seedName, ETParamType seedType,
                                                     const std::string& seedDefault) {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, seedName, seedType, seedDefault, "种子");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.25", "强度", CreateSliderStyle(0, 2.5));
    AddParamDesc(list, "_Evolution", ETParamType::Double, "0", "初始值", CreateSliderStyle(-50, 50));
    AddParamDesc(list, "_Direction", ETParamType::Int, "4", "模式", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(1, 1000));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 1, 1", "拉伸[0.1-10]");
    AddParamDesc(list, "_Speed", ETParamType::Double, "0", "速度", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_SingleAxis", ETParamType::Int, "0", "constrain_sample", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ScreenSpace", ETParamType::Int, "1", "screenSpace", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Octaves", ETParamType::Int, "6", "复杂度", CreateSliderStyle(1, 9));
    AddParamDesc(list, "_Offs", ETParamType::Double, "0", "偏差", CreateSliderStyle(-1, 1));
    return list;
}

void ETWarpBlurBase::InitEffect() {
    // The helper gets a function that fetches the keyframes, not a list fixed at this point.
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETWarpBlurBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const orvik::Vector4 p = FindParam<orvik::Vector4>("_Position", nrfi);
    const float s = static_cast<float>(FindParam<double>("_Scale", nrfi));
    const double phase = _speedHelper.GetParam(nrfi, tpf());
    const float w = static_cast<float>(output->width()), h = static_cast<float>(output->height());
    // Pixels to texture units: an offset of 8 on a 32-pixel-wide output becomes 0.25. The z and w
    // of "_Position" are not used.
    ETEffect::SetupVector4Value(F::S_Position1, F::P_Position1, orvik::Vector4(p.x / w, p.y / h, 0, 0));
    ETEffect::SetupDoubleValue(F::S_Seed, F::P_Seed, phase);
    WriteSeed(nrfi);
    ETEffect::SetupDoubleValue(F::S_Scale1, F::P_Scale1, WarpBlurScale1(s));
    // Pass 0 whatever index the caller gave, and last, so the draw sees the values written above.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

}  // namespace ET
