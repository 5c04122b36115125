/*
 * Adds only description, version and registration; parameters and the per-frame offset are
 * inherited from ETSpctralMapSpeedBase.
 */
#include "effects/library/cat3_colour/3_19_spctralMap/ETEffect_3_19_1_spctralMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_19_1_spctralMap::GetEffectDescription() { return "<3_19_1>[镜面贴图][色光][速度]"; }
std::int32_t ETEffect_3_19_1_spctralMap::GetVersion() { return 20230516; }

ET_REGISTER_EFFECT(ETEffect_3_19_1_spctralMap);

}  // namespace ET
