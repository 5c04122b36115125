/*
 * Prepares a directional blur by fetching its two children once, at initialisation, and keeping
 * them in rotEffect and blurEffect.
 */
#include "effects/library/cat4_blur/4_135_directionblur/ETEffect_4_135_1_directionblur.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_135_1_directionblur::GetEffectDescription() { return "<4_135_1>[方向模糊]"; }

std::int32_t ETEffect_4_135_1_directionblur::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_4_135_1_directionblur::GetParameters() {
    return rotation_direction_blur::Parameters(true, false);
}

void ETEffect_4_135_1_directionblur::InitEffect() {
    // The base initialisation runs first, before this class asks the child cache for anything.
    ETEffect::InitEffect();
    rotEffect = GetOrCreateCacheEffect("1_1_1");
    blurEffect = GetOrCreateCacheEffect("4_0_1");
}

ET_REGISTER_EFFECT(ETEffect_4_135_1_directionblur);

}  // namespace ET
