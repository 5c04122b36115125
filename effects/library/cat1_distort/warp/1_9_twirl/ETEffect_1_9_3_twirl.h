#pragma once
// ETEffect_1_9_3_twirl: the round twirl that can follow a motion tile: its anchor moves with the
// layer centre the package layer passes, and behind a motion tile the canvas grows so that the
// scaled layer fills the preview.
#include <cstdint>
#include <string>

#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_9_3_twirl final : public ETEffectRVAdapter, public IMdWarpEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _center = (newCenter - 0.5, 0, 0), behind a motion tile or not.
    void TransformTextureCenterCoord(const orvik::Vector2& newCenter) override;
    using ETEffectRVAdapter::ExpandResourceLayer;
    // Behind a motion tile the adapter's enlargement with filling. Otherwise "_Radius" R of frame
    // nrfi: 0 keeps privExpandedSize; any other R gives expandedSize x (R + 1) in single precision,
    // rounded half to even.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
    // adaptScale = behind a motion tile, adaptVector = false, the zone preparation for nrfi,
    // "_Mode" 1 behind a motion tile (else 0), "_Anchor" moved by _center, "_RatioWtoH" = width /
    // height of the output, then pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The centre offset added to "_Anchor" (layer centre minus (0.5, 0.5)).
    orvik::Vector4 _center{0, 0, 0, 0};
};

}  // namespace ET
