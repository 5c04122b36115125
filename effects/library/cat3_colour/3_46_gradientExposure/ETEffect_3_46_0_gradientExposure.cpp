/*
 * Registers effect 3_46_0 and adds two things to the base ETEffect: a rotation vector kept in step
 * with the angle, and a draw fixed to one pass. A value set by a host goes through
 * SetupDoubleValue, which for the angle writes "_Rotation" as well, and DoBlit then draws with
 * whatever has been stored.
 */
#include "effects/library/cat3_colour/3_46_gradientExposure/ETEffect_3_46_0_gradientExposure.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETEffectRVAdapter.h"

namespace ET {

std::string ETEffect_3_46_0_gradientExposure::GetEffectDescription() { return "<3_46_0>[梯度曝光]"; }

std::int32_t ETEffect_3_46_0_gradientExposure::GetVersion() { return 20240621; }

ETEffectParamList ETEffect_3_46_0_gradientExposure::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Strength", ETParamType::Double, "1", "强度", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Shadow", ETParamType::Int, "0", "阴影");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0.0", "偏移", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_3_46_0_gradientExposure::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    // "_Rotation" is written only here, so an angle stored by a route that skips this setter
    // leaves the old rotation in place. An angle of 450 gives r = 90 degrees and the vector (0,
    // -1, -pi/2, 450).
    if (key == F::S_Angle)
        SetupVector4Value(F::S_Rotation, F::P_Rotation,
                          ETEffectRVAdapter::BuildRotateInfo(static_cast<float>(value), 0.0f, true));
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_3_46_0_gradientExposure::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                        const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                        const ExtProducer& ext) {
    // The 0 replaces the caller's index, so a parent asking for pass 3 still gets the ramp.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_46_0_gradientExposure);

}  // namespace ET
