/*
 * Gives the 1_26_1 ground glass its description text and version number, and registers the class
 * with the effect factory.
 */
#include "effects/library/cat1_distort/optics/1_26_groundGlass/ETEffect_1_26_1_groundGlass.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_26_1_groundGlass::GetEffectDescription() { return "<1_26_1>[GroundGlass][磨砂玻璃]"; }

std::int32_t ETEffect_1_26_1_groundGlass::GetVersion() { return 20221020; }

ET_REGISTER_EFFECT(ETEffect_1_26_1_groundGlass);

}  // namespace ET
