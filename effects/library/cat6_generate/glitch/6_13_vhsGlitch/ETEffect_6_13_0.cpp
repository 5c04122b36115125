/*
 * Declares the parameters of the VHS glitch and works out its phase just before each draw. DoBlit
 * reads the seed and the mode back from the material, lets WritePhaseValue store the result, and
 * only then calls the base DoBlit, so the pass sees the value that belongs to the current frame.
 */
#include "effects/library/cat6_generate/glitch/6_13_vhsGlitch/ETEffect_6_13_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/gpu/Shader.h"

namespace ET {

std::string ETEffect_6_13_0_MX故障VHS::GetEffectDescription() { return "<6_13_0>[MX][故障VHS]"; }
std::int32_t ETEffect_6_13_0_MX故障VHS::GetVersion() { return 20240716; }

ETEffectParamList ETEffect_6_13_0_MX故障VHS::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_ProgressA", ETParamType::Double, "1", "种子", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Amount", ETParamType::Int, "10", "strength", CreateSliderStyle(5, 50));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_NumPixels", ETParamType::Vector4, "10,40,0,0", "格子");
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.6", "阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "自动", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_6_13_0_MX故障VHS::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using orvik::gpu::Shader;
    const float seed = GetMatFloat(Shader::PropertyToID("_ProgressA"));
    const std::int32_t mode = GetMatInteger(Shader::PropertyToID("_Mode"));
    // Any mode other than 1 adds 0.0, so the speed keyframes have no influence there. In mode 1 at
    // 10 fps, frame 15, ten frames at 1 and five at 3 integrate to 1 + 1.5; a seed of 0.5 then
    // gives 3.0.
    const double v = mode == 1 ? IntegratedSpeed(nrfi) : 0.0;
    WritePhaseValue("_Progress", v, seed);
    // The pass is fixed at 0, whatever index the caller passed.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_13_0_MX故障VHS);

}  // namespace ET
