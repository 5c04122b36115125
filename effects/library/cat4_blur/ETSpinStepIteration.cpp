/*
 * Declares the parameter rows of the stepped spin blurs and tests whether the current values call
 * for drawing; the default amount of 0 does not.
 */
#include "effects/library/cat4_blur/ETSpinStepIteration.h"

#include "effects/library/cat4_blur/4_1_radialBlur/ETRadialBlurShared.h"

namespace ET {

void ETSpinStepIteration::AddRows(ETEffectParamList& list, bool withModeRow) {
    radial_blur::AddInputRow(list);
    ETEffect::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "锚点");
    ETEffect::AddParamDesc(list, "_Amount", ETParamType::Double, "0", "数量", ETEffect::CreateSliderStyle(0, 100));
    if (withModeRow) radial_blur::AddModeRow(list);
    ETEffect::AddParamDesc(list, "_StepSize", ETParamType::Double, "0.0075", "步长", ETEffect::CreateSliderStyle(0.0001, 0.01));
    ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Int, "4", "迭代次数", ETEffect::CreateSliderStyle(1, 20));
}

bool ETSpinStepIteration::Spins(ETEffect& effect, const ETEffect::RenderTexturePtr& output) {
    using F = ETShaderFactory;
    // The negated test also turns away a NaN amount, before the ratio is written.
    if (!(effect.GetMatFloat(F::P_Amount) > 0.0f)) return false;
    radial_blur::SetupRatioWtoH(effect, output);
    // Run assigns its last texture only inside its loop, so a count of 0 would leave it unset.
    return effect.GetMatInteger(F::P_Iterations) >= 1;
}

}  // namespace ET
