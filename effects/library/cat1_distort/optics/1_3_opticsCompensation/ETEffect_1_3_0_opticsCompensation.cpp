/*
 * Draws a lens distortion in one pass, strengthening positive fields of view before the draw.
 * GetParameters lists the shared input and position rows, then the zoom and field-of-view sliders.
 * DoBlit reads the field of view from the material, writes the adjusted value back under the same
 * name and hands over to the base draw, so the store has to precede that call.
 */
#include "effects/library/cat1_distort/optics/1_3_opticsCompensation/ETEffect_1_3_0_opticsCompensation.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_3_opticsCompensation/ETOpticsCompensationShared.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_1_3_0_opticsCompensation::GetEffectDescription() { return "<1_3_0>[光学补偿]"; }

std::int32_t ETEffect_1_3_0_opticsCompensation::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_1_3_0_opticsCompensation::GetParameters() {
    ETEffectParamList list;
    optics_compensation::AddInputAndPosition(list);
    AddParamDesc(list, "_Threshold", ETParamType::Double, "1", "缩放", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_FOV", ETParamType::Double, "0", "视口", CreateSliderStyle(-1, 1));
    return list;
}

ETRenderStatus ETEffect_1_3_0_opticsCompensation::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                         const ExtProducer& ext) {
    const float f = GetMatFloat(F::P_FOV);
    // 0.4 is stored as 1.2, while 0 and -0.8 stay unchanged.
    ETEffect::SetupDoubleValue(F::S_FOV, F::P_FOV, static_cast<double>(f > 0.0f ? 3.0f * f : f));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_3_0_opticsCompensation);

}  // namespace ET
