#include "effects/library/cat6_generate/flow/6_12_fractalRidges/ETEffect_6_12_0_fractalRidges.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/gpu/Shader.h"

namespace ET {

std::string ETEffect_6_12_0_fractalRidges::GetEffectDescription() { return "<6_12_0>[分形脊]"; }

std::int32_t ETEffect_6_12_0_fractalRidges::GetVersion() { return 20240711; }

ETEffectParamList ETEffect_6_12_0_fractalRidges::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color1", ETParamType::Color, "0, 0, 0, 1", "背景色");
    AddParamDesc(list, "_Color2", ETParamType::Color, "1, 1, 1, 1", "线条色");
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "透视");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "大小", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 1, 1", "拉伸");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1.0", "亮度", CreateSliderStyle(0.1, 1.5));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "6", "复杂度", CreateSliderStyle(1, 9));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0.0", "种子", CreateSliderStyle(0, 100));
    return list;
}

ETRenderStatus ETEffect_6_12_0_fractalRidges::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const double ratio = static_cast<double>(output->width()) / static_cast<double>(output->height());
    SetupDoubleValue("_RatioWtoH", orvik::gpu::Shader::PropertyToID("_RatioWtoH"), ratio);
    WritePhase("_Evolution", "_Phase", nrfi);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_12_0_fractalRidges);

}  // namespace ET
