#pragma once
// ETEffect_1_55_0_像素分离: pixel separation: bands of pixels shifted apart along a tilt by seeded
// amounts up to a maximum, smoothed and feathered, in one pass with every parameter as a material
// property. With "_Offside" the canvas is twice the layer's size, so that pixels can leave the
// layer's area.
#include <cstdint>
#include <string>

#include "effects/framework/support/ETEffectRVAdapter.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_55_0_像素分离 final : public ETEffectRVAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    using ETEffectRVAdapter::ExpandResourceLayer;
    // privExpandedSize x 2 when "_Offside" is not 0, else x 1, rounded up per component. Expand
    // calls it, so it is the effect's canvas rule.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
