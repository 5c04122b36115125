/*
 * Gives the colour-keeping effect 3_10_0 its display text and version number and registers the
 * class with the effect factory.
 */
#include "effects/library/cat3_colour/3_10_aeLeaveColor/ETEffect_3_10_0_aeLeaveColor.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_10_0_aeLeaveColor::GetEffectDescription() { return "<3_10_0>[AE][保留颜色]"; }
std::int32_t ETEffect_3_10_0_aeLeaveColor::GetVersion() { return 20220105; }

ET_REGISTER_EFFECT(ETEffect_3_10_0_aeLeaveColor);

}  // namespace ET
