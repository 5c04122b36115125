/*
 * Supplies the first bead mosaic's description, version and schema, and registers the class. It
 * has no draw of its own: the base class blits, so a tiny cell size is drawn here, not copied.
 */
#include "effects/library/cat3_colour/3_2104_magicEffectMosaicPd/ETEffect_3_2104_0_magicEffectMosaicPd.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

std::string ETEffect_3_2104_0_magicEffectMosaicPd::GetEffectDescription() { return "<3_2104_0>[R505][马赛克-mosaic_pd]"; }
std::int32_t ETEffect_3_2104_0_magicEffectMosaicPd::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_3_2104_0_magicEffectMosaicPd::GetParameters() { return mosaic::BeadParameters("1"); }

ET_REGISTER_EFFECT(ETEffect_3_2104_0_magicEffectMosaicPd);

}  // namespace ET
