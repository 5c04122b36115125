#pragma once
// ETEffect_1_14_2_aeSqueeze: the squeeze of 1_14_1 that stays at the canvas middle ("_Center"
// always (0, 0, 0, 0)) and never enlarges the canvas.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_14_aeSqueeze/ETSqueezeZone.h"

namespace ET {

class ETEffect_1_14_2_aeSqueeze final : public ETSqueezeZoneBase {
public:
    static ETEffectParamList GetParameters() { return ETSqueezeZoneBase::GetParameters(); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Does nothing.
    void TransformTextureCenterCoord(const orvik::Vector2& newCenter) override;
    using ETEffectRVAdapter::ExpandResourceLayer;
    // privExpandedSize, behind a motion tile too.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
