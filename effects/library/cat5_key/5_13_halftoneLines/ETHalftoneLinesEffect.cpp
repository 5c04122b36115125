/*
 * Defines the line key with the shared screen parameters, passing "0.0" where the dots pass "0.5".
 */
#include "effects/library/cat5_key/5_13_halftoneLines/ETHalftoneLinesEffect.h"

namespace ET {

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_13_0_halftoneLines, "<5_13_0>[半色调线]", 20220906, ETHalftoneScreenParameters("0.0"));

}  // namespace ET
