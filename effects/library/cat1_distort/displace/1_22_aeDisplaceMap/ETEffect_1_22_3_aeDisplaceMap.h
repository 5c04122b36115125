#pragma once
// ETEffect_1_22_3_aeDisplaceMap: The picture moved by the map channel _Mode, tiled by _Style; pass _Mode + 4 for an R8
// map, else _Mode.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_22_3_aeDisplaceMap final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets the parameters through this effect's own setters, in argument order (textures with an
    // empty resource name).
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexTransform, double _IntensityHorizontal,
                     double _IntensityVertical, std::int32_t _Style, std::int32_t _Mode);

    // Draws pass _Mode + 4 when the map _InputTexTransform is an R8 render texture, else _Mode; the given pass index is
    // not used.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
