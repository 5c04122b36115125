/*
 * Sets up a directional blur whose two children are fetched at initialisation and then handed to
 * the base class from fields.
 */
#include "effects/library/cat4_blur/4_135_directionblur/ETEffect_4_135_2_directionblur.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_135_2_directionblur::GetEffectDescription() { return "<4_135_2>[方向模糊-不黑]"; }

std::int32_t ETEffect_4_135_2_directionblur::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_4_135_2_directionblur::GetParameters() {
    return rotation_direction_blur::Parameters(false, false);
}

void ETEffect_4_135_2_directionblur::InitEffect() {
    ETEffect::InitEffect();
    // Until these two lines have run, RotationChild and BlurChild return null pointers.
    rotEffect = GetOrCreateCacheEffect("1_1_1");
    blurEffect = GetOrCreateCacheEffect("4_0_3");
}

ET_REGISTER_EFFECT(ETEffect_4_135_2_directionblur);

}  // namespace ET
