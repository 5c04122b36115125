/*
 * Gives glow 3_75_1 its description text and version number, then registers the class with the
 * effect framework.
 */
#include "effects/library/cat3_colour/3_75_glow/ETEffect_3_75_1_glow.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_75_1_glow::GetEffectDescription() { return "<3_75_1>[发光]"; }
std::int32_t ETEffect_3_75_1_glow::GetVersion() { return 20211021; }

ET_REGISTER_EFFECT(ETEffect_3_75_1_glow);

}  // namespace ET
