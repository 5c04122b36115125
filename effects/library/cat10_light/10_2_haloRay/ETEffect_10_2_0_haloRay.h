#pragma once
// ETEffect_10_2_0_haloRay: the halo rays of a lens flare, a fan of static radial or needle rays
// around the light point, evenly spaced around the circle and moved at random by _Random.
//
// Each render builds up to 100 streak records (ETLightStreaks.h) from the streak fields, draws them
// all with pass 1 into a cleared texture of the layer's size, and ends with the light base's output
// by mode (pass 0 is the layer on black for mode 0).
#include <cstdint>
#include <string>

#include "effects/library/cat10_light/ETLightStreaks.h"

namespace ET {

class ETEffect_10_2_0_haloRay final : public ETLightStreakEffect {
public:
    // The size of the record array; an _Amount above it draws this many rays.
    static constexpr std::int32_t kMaxRays = 100;

    // The light base's twenty-eight rows and the ray rows.
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The cached random value of key i + seed x 100 (the noise table at that key).
    double GetrValue(std::int32_t i, std::int32_t seed);
    // Builds the records of the _Amount rays and writes them as "_ParamData".
    void PrepareEffectZone(std::int64_t nrfi) override;

    // Always Rendered; passIndex is not used.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
