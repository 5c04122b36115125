#pragma once
// ETEffect_1_14_1_aeSqueeze: the squeeze of the layer's zone that follows a motion tile: behind
// one it moves to the layer centre the package layer passes and fills the preview with the
// scaled layer.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_14_aeSqueeze/ETSqueezeZone.h"

namespace ET {

class ETEffect_1_14_1_aeSqueeze final : public ETSqueezeZoneBase {
public:
    static ETEffectParamList GetParameters() { return ETSqueezeZoneBase::GetParameters(); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Behind a motion tile only: _center = (newCenter - 0.5, 0, 0); otherwise nothing changes.
    void TransformTextureCenterCoord(const orvik::Vector2& newCenter) override;
    using ETEffectRVAdapter::ExpandResourceLayer;
    // Behind a motion tile the adapter's enlargement with filling; otherwise privExpandedSize.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
