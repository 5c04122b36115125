#pragma once
// The ground-glass family: ETGroundGlassBase is the code of the versions 1_26_0 and 1_26_1, which
// differ only by their class (and so their shader name; 1_26_1 runs 1_26_0's program): "_Size" is
// stored a thousandth as large, and the pass drawn is the style.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

class ETGroundGlassBase : public ETEffect {
public:
    // The shared schema: "_InputTex", "_Size" (0 to 100) and "_Style" (four styles).
    static ETEffectParamList GetParameters();

    // A value whose key text is "_Size" is stored times 0.001; any other value unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Draws the pass whose index is the material integer "_Style" (0 to 3) over the output; the
    // caller's pass index is not used.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

ET_EFFECT_VARIANT(ETEffect_1_26_0_groundGlass, ETGroundGlassBase);
ET_EFFECT_VARIANT(ETEffect_1_26_1_groundGlass, ETGroundGlassBase);

}  // namespace ET
