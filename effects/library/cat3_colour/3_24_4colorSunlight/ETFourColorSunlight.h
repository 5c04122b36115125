#pragma once
// The four-colour sunlight: 3_24_0 draws four coloured lights with a radius each (the shared
// version 0, ETFourColourGradient); 3_24_1 takes the points as X and Y sliders and draws through
// its 3_24_0 child, which also receives the colours, the radii and "_Intensity".
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat3_colour/ETFourColourGradient.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_3_24_0_4colorSunlight, ETFourColourGradient);

class ETEffect_3_24_1_4colorSunlight final : public ETFourColourAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The 3_24_0 child, got or created under the cache key "3_24_0" on each use.
    std::shared_ptr<ETEffect> OwnEffect();

protected:
    std::shared_ptr<ETEffect> DrawingChild() override { return OwnEffect(); }
    // "_Intensity" and the four radii.
    bool ChildTakesDouble(std::int32_t shaderID) const override;
};

}  // namespace ET
