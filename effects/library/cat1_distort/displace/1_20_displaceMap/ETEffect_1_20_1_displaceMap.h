#pragma once
// ETEffect_1_20_1_displaceMap: The displacement of 1_20_0 on a canvas it enlarges by 1 + 0.5 x _Intensity, adapted to
// the layer's rotation and zone.
#include <cstdint>
#include <string>

#include "effects/framework/support/ETEffectRVAdapter.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_20_1_displaceMap final : public ETEffectRVAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets the parameters through this effect's own setters, in argument order (textures with an
    // empty resource name).
    void SetupParams(const TexturePtr& input, const TexturePtr& inputTransform, double intensity);

    // Prepares the layer zone for frame nrfi, then draws pass passIndex into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    using ETEffectRVAdapter::ExpandResourceLayer;
    // The adapter's own enlargement (fill set) decides only through its height; the size is
    // oriRenderSize x min(1 + 0.5 x intensity, that height), rounded up. The intensity comes from
    // the conditions entry of this effect's key when there is one, else from _Intensity. isFill
    // makes no difference.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity,
                                          bool isFill) override;
};

}  // namespace ET
