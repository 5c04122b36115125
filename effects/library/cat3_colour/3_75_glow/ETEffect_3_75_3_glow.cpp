#include "effects/library/cat3_colour/3_75_glow/ETEffect_3_75_3_glow.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_75_3_glow::GetEffectDescription() { return "<3_75_3>[发光][撑大]"; }
std::int32_t ETEffect_3_75_3_glow::GetVersion() { return 20220728; }

// The enlargement is declared, but the glow keeps the layer's size: its render never reads the
// canvas, so it answers with the unexpanded render size.
orvik::Vector2Int ETEffect_3_75_3_glow::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return sizeEntity.oriRenderSize;
}

void ETEffect_3_75_3_glow::BeforeIntensity(ETEffect& colorIntensity) {
    colorIntensity.SetupDoubleValue(F::S_SmoothIntensity, F::P_SmoothIntensity, edgeSmoothIntensity);
}

ET_REGISTER_EFFECT(ETEffect_3_75_3_glow);

}  // namespace ET
