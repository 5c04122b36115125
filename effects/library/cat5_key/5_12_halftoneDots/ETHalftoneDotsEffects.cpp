/*
 * Defines two halftone keys that build the same screen parameter list and differ here in class,
 * description and version.
 */
#include "effects/library/cat5_key/5_12_halftoneDots/ETHalftoneDotsEffects.h"

namespace ET {

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_12_0_halftoneDots, "<5_12_0>[半色调点]", 20220906, ETHalftoneScreenParameters("0.5"));
ET_EFFECT_VARIANT_DEFINE(ETEffect_5_12_1_halftoneDots, "<5_12_1>[半色调点][grayOpt]", 20231020,
                         ETHalftoneScreenParameters("0.5"));

}  // namespace ET
