/*
 * Gives a directional blur its two children and parameter list, while the drawing order is left to
 * the base class. The base obtains the children through RotationChild and BlurChild, so each call
 * there repeats the lookup by id.
 */
#include "effects/library/cat4_blur/4_135_directionblur/ETEffect_4_135_0_directionblur.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_135_0_directionblur::GetEffectDescription() { return "<4_135_0>[方向模糊]"; }

std::int32_t ETEffect_4_135_0_directionblur::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_4_135_0_directionblur::GetParameters() {
    return rotation_direction_blur::Parameters(true, false);
}

std::shared_ptr<ETEffect> ETEffect_4_135_0_directionblur::rotEffect() { return GetOrCreateCacheEffect("1_1_0"); }
std::shared_ptr<ETEffect> ETEffect_4_135_0_directionblur::blurEffect() { return GetOrCreateCacheEffect("4_0_1"); }

ET_REGISTER_EFFECT(ETEffect_4_135_0_directionblur);

}  // namespace ET
