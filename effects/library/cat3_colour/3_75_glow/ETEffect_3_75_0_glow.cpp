/*
 * Supplies the description and version of glow 3_75_0 and registers the class; the drawing is
 * inherited from ETGlowBase.
 */
#include "effects/library/cat3_colour/3_75_glow/ETEffect_3_75_0_glow.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_75_0_glow::GetEffectDescription() { return "<3_75_0>[发光]"; }
std::int32_t ETEffect_3_75_0_glow::GetVersion() { return 20211021; }

ET_REGISTER_EFFECT(ETEffect_3_75_0_glow);

}  // namespace ET
