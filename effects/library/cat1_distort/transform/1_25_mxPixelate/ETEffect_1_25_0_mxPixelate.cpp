/*
 * Registers the pixelate effect with the rows shared by its variants; parameter handling is left
 * to the base class, which takes the turning direction from AngleSign.
 */
#include "effects/library/cat1_distort/transform/1_25_mxPixelate/ETEffect_1_25_0_mxPixelate.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_25_0_mxPixelate::GetEffectDescription() { return "<1_25_0>[MXPixelate][像素化]"; }
std::int32_t ETEffect_1_25_0_mxPixelate::GetVersion() { return 20220719; }

ETEffectParamList ETEffect_1_25_0_mxPixelate::GetParameters() { return ETMxPixelateRows(); }

ET_REGISTER_EFFECT(ETEffect_1_25_0_mxPixelate);

}  // namespace ET
