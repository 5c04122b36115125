/*
 * Defines effect 5_6_0 through one macro, with no handwritten methods; ETTwoInputMaskParameters()
 * supplies its parameters.
 */
#include "effects/library/cat5_key/5_6_reverseMask/ETReverseMaskEffect.h"

#include "effects/library/cat5_key/ETLayerMasks.h"

namespace ET {

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_6_0_reverseMask, "<5_6_0>[反转蒙版]", 20211021, ETTwoInputMaskParameters());

}  // namespace ET
