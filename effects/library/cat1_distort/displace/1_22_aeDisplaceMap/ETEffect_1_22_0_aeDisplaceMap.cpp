/*
 * Supplies the description, version and a schema of just the four shared rows, then registers the
 * effect. It overrides no drawing method, so rendering follows the inherited ETEffect behaviour.
 */
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_0_aeDisplaceMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETAeDisplaceMapShared.h"

namespace ET {

std::string ETEffect_1_22_0_aeDisplaceMap::GetEffectDescription() { return "<1_22_0>[AE][置换图]"; }
std::int32_t ETEffect_1_22_0_aeDisplaceMap::GetVersion() { return 20220718; }

ETEffectParamList ETEffect_1_22_0_aeDisplaceMap::GetParameters() {
    ETEffectParamList list = ETAeDisplaceMapRows();
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_22_0_aeDisplaceMap);

}  // namespace ET
