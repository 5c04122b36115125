/*
 * Defines two mask effects that share one two-input parameter list and differ in key and
 * description.
 */
#include "effects/library/cat5_key/5_5_mask/ETMaskEffects.h"

#include "effects/library/cat5_key/ETLayerMasks.h"

namespace ET {

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_5_0_mask, "<5_5_0>[蒙版]", 20211021, ETTwoInputMaskParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_5_5_1_mask, "<5_5_1>[二值蒙版]", 20211021, ETTwoInputMaskParameters());

}  // namespace ET
