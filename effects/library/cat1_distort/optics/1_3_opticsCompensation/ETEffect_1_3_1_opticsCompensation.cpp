/*
 * Draws a lens distortion whose field of view may run past 1 and is then steepened by a cubic
 * curve. DoBlit reads the slider value, remaps it, clears three motion-tile values and stores the
 * result before the base class draws the requested pass.
 */
#include "effects/library/cat1_distort/optics/1_3_opticsCompensation/ETEffect_1_3_1_opticsCompensation.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_3_opticsCompensation/ETOpticsCompensationShared.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_1_3_1_opticsCompensation::GetEffectDescription() { return "<1_3_1>[光学补偿, 反方向对齐AE]"; }

std::int32_t ETEffect_1_3_1_opticsCompensation::GetVersion() { return 20221019; }

ETEffectParamList ETEffect_1_3_1_opticsCompensation::GetParameters() {
    ETEffectParamList list;
    optics_compensation::AddInputAndPosition(list);
    AddParamDesc(list, "_FOV", ETParamType::Double, "0", "视口", CreateSliderStyle(-3, 3));
    return list;
}

ETRenderStatus ETEffect_1_3_1_opticsCompensation::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t passIndex,
                                                         const ExtProducer& ext) {
    // Values up to 1 in size pass through; 2 becomes 27 / 12 + 1/3 = 2.5833333.
    const float f = optics_compensation::RemapFOV(GetMatFloat(F::P_FOV));
    // These zeros replace whatever the material held, so earlier motion-tile settings cannot reach
    // this draw.
    SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, 0);
    SetupIntegerValue(F::S_MotionTileOffsetDirection, F::P_MotionTileOffsetDirection, 0);
    SetupDoubleValue(F::S_MotionTileOffset, F::P_MotionTileOffset, 0.0);
    SetupDoubleValue(F::S_FOV, F::P_FOV, static_cast<double>(f));
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_3_1_opticsCompensation);

}  // namespace ET
