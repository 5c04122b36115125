/*
 * Registers the 8_2_0 card effect with the factory and, on clearing, empties the mesh cache before
 * running the base class's own clearing.
 */
#include "effects/library/cat8_mesh/8_2_RayCard/ETEffect_8_2_0_RayCard.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_8_2_0_RayCard::GetEffectDescription() { return "<8_2_0>[3DRayCard]"; }
std::int32_t ETEffect_8_2_0_RayCard::GetVersion() { return 20240222; }

void ETEffect_8_2_0_RayCard::DoClear() {
    cacheKeyValue.Clear();
    ETRayCardEffect::DoClear();
}

ET_REGISTER_EFFECT(ETEffect_8_2_0_RayCard);

}  // namespace ET
