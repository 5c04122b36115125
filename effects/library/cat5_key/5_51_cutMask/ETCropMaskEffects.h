#pragma once
// Crop masks: "_InputTex" with its alpha multiplied by the mask read from "_InputTexMask" ("_Type"
// 1: the mask's alpha; 0: its luma); the colour and luma keys draw them as their mask child. Each
// draws pass 0 of its shader over the whole output.
//   5_51_0  with "_Type"
//   5_51_1  no "_Type" in the schema: the shader's default (the luma) holds unless a parent sets it
//   5_51_2  adds "_Invert" (1 inverts the mask) and reads the integer "_Fade" that colour keys
//           forward (1 thins the mask's soft fringe)
//   5_51_3  as 5_51_2; with "_Type" 0 the mask is the red channel of "_InputTexMask" (an R8 matte)
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_5_51_0_cutMask, ETEffect);
ET_EFFECT_VARIANT(ETEffect_5_51_1_cutMask, ETEffect);
ET_EFFECT_VARIANT(ETEffect_5_51_2_cutMask, ETEffect);
ET_EFFECT_VARIANT(ETEffect_5_51_3_cutMask, ETEffect);

}  // namespace ET
