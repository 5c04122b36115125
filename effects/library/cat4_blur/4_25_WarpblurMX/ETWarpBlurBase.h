#pragma once
// Warp blur: the source smeared along a fractal-noise displacement whose pattern moves with the
// keyframed "_Speed" integrated over the frames. The versions differ only in their seed: this base
// holds the schema they share, the speed integral and the draw.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

// The pattern size: the slider value 1 … 1000 mapped in single precision onto two lines, (1, 0.01)
// to (600, 1) up to 600 and (600, 1) to (1000, 5) above, neither clamped.
inline float WarpBlurScale1(float s) {
    if (s <= 600.0f) return (s - 1.0f) / (600.0f - 1.0f) * (1.0f - 0.01f) + 0.01f;
    return (s - 600.0f) / (1000.0f - 600.0f) * (5.0f - 1.0f) + 1.0f;
}

class ETWarpBlurBase : public ETEffect {
public:
    // Writes "_Position1" (the offset in texture units), "_Seed" (the speed integral at nrfi), the
    // version's seed, "_Scale1" (the mapped "_Scale"), then draws pass 0 into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // The schema: "_InputTex", the version's seed line (its name, type and default, described
    // "种子"), then the lines every version shares.
    static ETEffectParamList WarpBlurParameters(const std::string& seedName, ETParamType seedType,
                                                const std::string& seedDefault);
    // Hands the speed keyframes to the speed integral, then the base (material, property block).
    void InitEffect() override;
    // Writes the version's seed into the material; the base writes nothing (a schema value reaches
    // the material by itself).
    virtual void WriteSeed(std::int64_t /*nrfi*/) {}

private:
    // Created with the object, before the framework runs InitEffect.
    ETEffectParamSumHelper _speedHelper;
};

}  // namespace ET
