/*
 * Declares the warp blur seeded by one number: the shared schema gets "_Shutter" as its seed line,
 * and WriteSeed, called by the base DoBlit before its draw, turns that number into a vector.
 */
#include "effects/library/cat4_blur/4_25_WarpblurMX/ETEffect_4_25_1.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_25_1_WarpblurMX扭曲模糊::GetEffectDescription() { return "<4_25_1>[MX][扭曲模糊]"; }
std::int32_t ETEffect_4_25_1_WarpblurMX扭曲模糊::GetVersion() { return 20240809; }

ETEffectParamList ETEffect_4_25_1_WarpblurMX扭曲模糊::GetParameters() {
    return WarpBlurParameters("_Shutter", ETParamType::Double, "0");
}

void ETEffect_4_25_1_WarpblurMX扭曲模糊::WriteSeed(std::int64_t nrfi) {
    using F = ETShaderFactory;
    const float shutter = static_cast<float>(FindParam<double>("_Shutter", nrfi));
    // A shutter of 0.3 gives (0.3, 0.3, 0.3, 0.3). This version's schema has no "_Parr" line, so
    // the vector has to be set here.
    ETEffect::SetupVector4Value(F::S_Parr, F::P_Parr, orvik::Vector4(shutter, shutter, shutter, shutter));
}

ET_REGISTER_EFFECT(ETEffect_4_25_1_WarpblurMX扭曲模糊);
// The passes of 4_25_0.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_25_1_WarpblurMX扭曲模糊, "ETEffect_4_25_0_WarpblurMX扭曲模糊");

}  // namespace ET
