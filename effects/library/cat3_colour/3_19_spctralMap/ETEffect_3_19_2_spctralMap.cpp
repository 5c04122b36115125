/*
 * Adds only its own description, version and registration to the running offset inherited from
 * ETSpctralMapSpeedBase.
 */
#include "effects/library/cat3_colour/3_19_spctralMap/ETEffect_3_19_2_spctralMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_19_2_spctralMap::GetEffectDescription() { return "<3_19_2>[针对<9_9_2>深度优化]"; }
std::int32_t ETEffect_3_19_2_spctralMap::GetVersion() { return 20240422; }

ET_REGISTER_EFFECT(ETEffect_3_19_2_spctralMap);

}  // namespace ET
