#pragma once
// Chromatic aberration: red, green and blue shifted horizontally by their own amounts, in input
// pixels. 3_17_1 is 3_17_0 (its schema and shader) with a typed setup for parents.
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

class ETChannelShiftSetup : public ETEffect {
public:
    using ETEffect::ETEffect;
    // What a parent sets: the input (through SetupUrlInputValue, name ""), then the red, green and
    // blue shifts, in that order.
    void SetupParams(const TexturePtr& _InputTex, double _IntensityRed, double _IntensityGreen, double _IntensityBlue);
};

ET_EFFECT_VARIANT(ETEffect_3_17_0_aeChromaticAberration, ETEffect);
ET_EFFECT_VARIANT(ETEffect_3_17_1_aeChromaticAberration, ETChannelShiftSetup);

}  // namespace ET
