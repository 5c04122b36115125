/*
 * Supplies the blur's description, version and schema, and registers the class. Each direction is
 * a pass of its own and nothing here chains them, so a blur along both axes takes two draws, the
 * second reading the result of the first.
 */
#include "effects/library/cat3_colour/3_2107_magicEffectBlur/ETEffect_3_2107_0_magicEffectBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

std::string ETEffect_3_2107_0_magicEffectBlur::GetEffectDescription() { return "<3_2106_0>[R505][马赛克MosaicPixelate]"; }
std::int32_t ETEffect_3_2107_0_magicEffectBlur::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_3_2107_0_magicEffectBlur::GetParameters() { return mosaic::BlurParameters(); }

ET_REGISTER_EFFECT(ETEffect_3_2107_0_magicEffectBlur);

}  // namespace ET
