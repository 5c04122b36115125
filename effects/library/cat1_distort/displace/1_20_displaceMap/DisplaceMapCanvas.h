#pragma once
// The canvas enlargement shared by the displacement maps that grow the layer (1_20_1, 1_20_2).
#include <cstdint>
#include <functional>
#include <string>

#include "effects/framework/core/ETEffectEntities.h"
#include "platform/math/Vector.h"

namespace ET {

// The strength the enlargement uses: the value stored under `intensityId` in the record's
// conditions entry for `effectKey` when there is such an entry (a missing or non-double value
// throws the condition reader's error), else `ownValue()` (asked only then).
double DisplaceMapCanvasStrength(const Modrel::MdExpandSizeEntity& sizeEntity, const std::string& effectKey,
                                 std::int32_t intensityId, const std::function<double()>& ownValue);

// factor = min(1 + 0.5 x strength, height of `base`) in double, narrowed to float; the result is
// (ceil(w x factor), ceil(h x factor)) of the record's oriRenderSize, the products in float.
orvik::Vector2Int DisplaceMapCanvasSize(const Modrel::MdExpandSizeEntity& sizeEntity, const orvik::Vector2Int& base,
                                        double strength);

}  // namespace ET
