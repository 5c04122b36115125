/*
 * Draws the same reflection as 1_8_0 from the same schema, but rewrites the angle first. Each draw
 * reads the angle from the material, normalises it, sets it again together with the output's
 * aspect ratio, and then runs the base pass.
 */
#include "effects/library/cat1_distort/transform/1_8_aeMirror/ETEffect_1_8_2_aeMirror.h"

#include <cmath>

#include "common/effects/COMNumberFormat.h"
#include "common/effects/COMString.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/transform/1_8_aeMirror/ETEffect_1_8_0_aeMirror.h"

namespace ET {

std::string ETEffect_1_8_2_aeMirror::GetEffectDescription() { return "<1_8_2>[AE][镜像]"; }
std::int32_t ETEffect_1_8_2_aeMirror::GetVersion() { return 20220105; }
ETEffectParamList ETEffect_1_8_2_aeMirror::GetParameters() { return MirrorCenterDegreeParameters(); }

double ETEffect_1_8_2_aeMirror::NormalisedDegree(float degree) {
    // Rounding comes before the remainder so that 359.996 becomes 360 and then 0; the other way
    // round it would end as 360, outside the range.
    const double rounded = COMString::TuDouble(COMNumberFormat::Format(degree, "F2", true));
    double x = std::fmod(rounded, 360.0);
    // fmod keeps the sign of its first argument, so -30 needs a full turn added to give 330. -90
    // becomes 270 only here, which is why the test for 270 has to follow.
    if (x < 0) x += 360.0;
    // The reflection line never stands at exactly 270 degrees.
    if (std::abs(x - 270.0) < 0.1) x = 270.05;
    return x;
}

ETRenderStatus ETEffect_1_8_2_aeMirror::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // The result goes back under the name it was read from; normalising it once more changes
    // nothing, as 270.05 gives 270.05 and 90 gives 90.
    SetupDoubleValue(F::S_Degree, F::P_Degree, NormalisedDegree(GetMatFloat(F::P_Degree)));
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_8_2_aeMirror);

// The same program as 1_8_0's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_8_2_aeMirror, "ETEffect_1_8_0_aeMirror");

}  // namespace ET
