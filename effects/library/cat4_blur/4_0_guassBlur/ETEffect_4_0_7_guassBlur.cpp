/*
 * Supplies the description and version of the two-pair radius engine and registers the class with
 * the effect factory.
 */
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_7_guassBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_0_7_guassBlur::GetEffectDescription() { return "<4_0_7>[对标4_0_2][高斯模糊5x5-模糊半径]"; }

std::int32_t ETEffect_4_0_7_guassBlur::GetVersion() { return 20211021; }

ET_REGISTER_EFFECT(ETEffect_4_0_7_guassBlur);

}  // namespace ET
