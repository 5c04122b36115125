#pragma once
// The [AE] four-colour gradient over the input: 3_26_0 blends four colours between their points
// and mixes them over "_InputTex" (the shared version 0, ETFourColourGradient); 3_26_1 takes the
// points as X and Y sliders and draws through its 3_26_0 child, which also receives the input,
// the colours and "_Intensity"; 3_26_2 weighs each point by a strength and lays the gradient over
// the input by "_BlendMode" at "_Opacity" (999: straight into the output, no blend).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat3_colour/ETBlendOverInput.h"
#include "effects/library/cat3_colour/ETFourColourGradient.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_3_26_0_ae4ColorGradient, ETFourColourGradient);

class ETEffect_3_26_1_ae4ColorGradient final : public ETFourColourAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The 3_26_0 child, got or created under the cache key "3_26_0" on each use.
    std::shared_ptr<ETEffect> OwnEffect();

protected:
    std::shared_ptr<ETEffect> DrawingChild() override { return OwnEffect(); }
    // "_Intensity" only.
    bool ChildTakesDouble(std::int32_t shaderID) const override;
};

// Sets the aspect, maps the points and draws over the input (ETBlendOverInputEffect).
ET_EFFECT_DRAWING_VARIANT(ETEffect_3_26_2_ae4ColorGradient, ETBlendOverInputEffect);

}  // namespace ET
