/*
 * Picks the strength for a canvas enlargement, then turns it into a whole-pixel size.
 */
#include "effects/library/cat1_distort/displace/1_20_displaceMap/DisplaceMapCanvas.h"

#include <algorithm>
#include <cmath>

namespace ET {

double DisplaceMapCanvasStrength(const Modrel::MdExpandSizeEntity& sizeEntity, const std::string& effectKey,
                                 std::int32_t intensityId, const std::function<double()>& ownValue) {
    // An entry stored for another effect's key is not found here, so ownValue still decides.
    if (const auto* entry = Modrel::DictionaryExcetions::Get(sizeEntity.conditions, effectKey))
        return Modrel::DictionaryExcetions::Get<double>(*entry, intensityId);
    return ownValue();
}

orvik::Vector2Int DisplaceMapCanvasSize(const Modrel::MdExpandSizeEntity& sizeEntity, const orvik::Vector2Int& base,
                                        double strength) {
    // Strength 1 gives 1.5, which a base height of 1920 leaves alone and a height of 1 caps at 1,
    // keeping the original size.
    const auto factor = static_cast<float>(std::min(1.0 + 0.5 * strength, static_cast<double>(base.y)));
    const float w = static_cast<float>(sizeEntity.oriRenderSize.x) * factor;
    const float h = static_cast<float>(sizeEntity.oriRenderSize.y) * factor;
    return {static_cast<std::int32_t>(std::ceil(w)), static_cast<std::int32_t>(std::ceil(h))};
}

}  // namespace ET
