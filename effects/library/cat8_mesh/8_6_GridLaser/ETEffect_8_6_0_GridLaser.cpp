/*
 * Registers the grid-laser card and, on release, clears its cached meshes before the base class
 * releases the rest.
 */
#include "effects/library/cat8_mesh/8_6_GridLaser/ETEffect_8_6_0_GridLaser.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_8_6_0_GridLaser::GetEffectDescription() { return "<8_6_0>[3D GridLaser]"; }
std::int32_t ETEffect_8_6_0_GridLaser::GetVersion() { return 20240314; }

void ETEffect_8_6_0_GridLaser::DoRelease() {
    cacheKeyValue.Clear();
    ETRayCardEffect::DoRelease();
}

ET_REGISTER_EFFECT(ETEffect_8_6_0_GridLaser);

}  // namespace ET
