#pragma once
// The [MX] four-colour gradient: 3_25_0 blends four colours between their points (the shared
// version 0, ETFourColourGradient); 3_25_1 takes the points as X and Y sliders and draws through
// the 3_25_0 child it keeps from its initialisation, which also receives the input, the colours
// and "_Intensity". Its "_Level" stays in its own material: nothing draws with it.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat3_colour/ETFourColourGradient.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_3_25_0_mx4ColorGradient, ETFourColourGradient);

class ETEffect_3_25_1_mx4ColorGradient final : public ETFourColourAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The 3_25_0 child, got or created under the cache key "3_25_0" when the effect is initialised.
    std::shared_ptr<ETEffect> OwnEffect;

protected:
    void InitEffect() override;
    std::shared_ptr<ETEffect> DrawingChild() override { return OwnEffect; }
    // "_Intensity" only.
    bool ChildTakesDouble(std::int32_t shaderID) const override;
};

}  // namespace ET
