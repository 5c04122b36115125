/*
 * Supplies the texts, version and parameter rows of 1_33_0 and answers canvas requests from the
 * layer's original size.
 */
#include "effects/library/cat1_distort/transform/1_33_scaleWipe/ETEffect_1_33_0_scaleWipe.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_1_33_0_scaleWipe::GetEffectDescription() { return "<1_33_0>[AE][片段拉伸 scale wipe]"; }
std::int32_t ETEffect_1_33_0_scaleWipe::GetVersion() { return 20221220; }
ETEffectParamList ETEffect_1_33_0_scaleWipe::GetParameters() { return ETScaleWipeParameterList("旋转中心"); }

// nrfi is ignored, so equal size records give equal results.
orvik::Vector2Int ETEffect_1_33_0_scaleWipe::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 1.0f);
}

ET_REGISTER_EFFECT(ETEffect_1_33_0_scaleWipe);

}  // namespace ET
