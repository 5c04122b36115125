/*
 * Registers the lookup effect whose parameter list comes from mosaic::FixedLutParameters(). The
 * description, version and parameters are fixed here, and the drawing is left to what ETEffect
 * does, since the class overrides no draw method.
 */
#include "effects/library/cat3_colour/3_2101_magicEffectLut/ETEffect_3_2101_1_magicEffectLut.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

std::string ETEffect_3_2101_1_magicEffectLut::GetEffectDescription() { return "<3_2101_1>[R505][马赛克lut][参数写死了]"; }
std::int32_t ETEffect_3_2101_1_magicEffectLut::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_3_2101_1_magicEffectLut::GetParameters() { return mosaic::FixedLutParameters(); }

ET_REGISTER_EFFECT(ETEffect_3_2101_1_magicEffectLut);

}  // namespace ET
