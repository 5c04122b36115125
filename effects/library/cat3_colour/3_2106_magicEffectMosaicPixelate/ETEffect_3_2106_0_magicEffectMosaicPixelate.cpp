/*
 * Supplies the first pixelation's description, version and schema, and registers the class. With
 * no DoBlit of its own it leaves the draw to the base, so even a cell size of 0 draws pass 0.
 */
#include "effects/library/cat3_colour/3_2106_magicEffectMosaicPixelate/ETEffect_3_2106_0_magicEffectMosaicPixelate.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

std::string ETEffect_3_2106_0_magicEffectMosaicPixelate::GetEffectDescription() { return "<3_2106_0>[R505][马赛克MosaicPixelate]"; }
std::int32_t ETEffect_3_2106_0_magicEffectMosaicPixelate::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_3_2106_0_magicEffectMosaicPixelate::GetParameters() { return mosaic::PixelateParameters(); }

ET_REGISTER_EFFECT(ETEffect_3_2106_0_magicEffectMosaicPixelate);

}  // namespace ET
