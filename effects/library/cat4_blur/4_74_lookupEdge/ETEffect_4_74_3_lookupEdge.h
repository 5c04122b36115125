#pragma once
// ETEffect_4_74_3_lookupEdge: find edges with smoothing, a threshold and desaturation, on a copy of
// the input whose shorter side is 480 unless the preview has a side of 480 (ETLookupEdgeShared.h).
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_74_lookupEdge/ETLookupEdgeShared.h"

namespace ET {

class ETEffect_4_74_3_lookupEdge final : public ETLookupEdgeThresholdPreviewScaled {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
