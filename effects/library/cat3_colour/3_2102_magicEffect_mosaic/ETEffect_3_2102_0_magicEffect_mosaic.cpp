/*
 * Registers the first cell effect with the parameter list of mosaic::CellParameters(). It has no
 * DoBlit of its own, so a tiny _Size or a particular pair of blend modes gets no special treatment
 * in this class.
 */
#include "effects/library/cat3_colour/3_2102_magicEffect_mosaic/ETEffect_3_2102_0_magicEffect_mosaic.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

std::string ETEffect_3_2102_0_magicEffect_mosaic::GetEffectDescription() { return "<3_2102_0>[R505][马赛克-mosaic]"; }
std::int32_t ETEffect_3_2102_0_magicEffect_mosaic::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_3_2102_0_magicEffect_mosaic::GetParameters() { return mosaic::CellParameters(); }

ET_REGISTER_EFFECT(ETEffect_3_2102_0_magicEffect_mosaic);

}  // namespace ET
