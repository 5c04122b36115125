/*
 * Registers the plain channel-shift effect, which leaves setup and drawing to ETEffect and takes
 * its schema from the list it shares with 3_17_1, so an edit to that list changes both.
 */
#include "effects/library/cat3_colour/3_17_aeChromaticAberration/ETEffect_3_17_0_aeChromaticAberration.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/3_17_aeChromaticAberration/ETChannelShiftParameters.h"

namespace ET {

std::string ETEffect_3_17_0_aeChromaticAberration::GetEffectDescription() { return "<3_17_0>[AE][Looks色差]"; }
std::int32_t ETEffect_3_17_0_aeChromaticAberration::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_3_17_0_aeChromaticAberration::GetParameters() { return chromatic_aberration::ChannelShiftParameters(); }

ET_REGISTER_EFFECT(ETEffect_3_17_0_aeChromaticAberration);

}  // namespace ET
