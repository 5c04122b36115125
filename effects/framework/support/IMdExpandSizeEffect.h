#pragma once
// IMdExpandSizeEffect: an effect that enlarges the layer's canvas. The effect-host layer calls
// Expand once per frame for each such effect of its chain, in chain order, with the running size
// record; the answer is the canvas size after this effect.
#include <cstdint>
#include <memory>

#include "effects/framework/core/ETEffectEntities.h"
#include "platform/math/Vector.h"

namespace Modrel {

class IMdExpandSizeEffect {
public:
    virtual ~IMdExpandSizeEffect() = default;
    virtual std::shared_ptr<MdExpandSizeEntity> ExpandSize() const = 0;
    virtual void ExpandSize(const std::shared_ptr<MdExpandSizeEntity>& value) = 0;
    virtual orvik::Vector2Int Expand(std::int64_t nrfi, const MdExpandSizeEntity& sizeEntity) = 0;
};

}  // namespace Modrel
