#pragma once
// ETEffect_1_22_4_aeDisplaceMap: The picture moved by the map channel _Mode, tiled by _Style, each combination its own
// pass _Mode + 4 x _Style.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_22_4_aeDisplaceMap final : public ETEffect {
public:
    // The tiling of the picture (the values of the _Style list).
    enum class Style : std::int32_t { s0 = 0, s1 = 1, s2 = 2, s3 = 3 };
    // The map channel (the values of the _Mode list).
    enum class Mode : std::int32_t { m0 = 0, m1 = 1, m2 = 2, m3 = 3 };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets the parameters through this effect's own setters, in argument order (textures with an
    // empty resource name).
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexTransform, double _IntensityHorizontal,
                     double _IntensityVertical, Style _Style, Mode _Mode);

    // Draws pass _Mode + 4 x _Style (the map's format is not looked at); the given pass index is not used.
    // A _Mode or _Style outside 0..3 throws std::out_of_range naming the values.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
