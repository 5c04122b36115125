#pragma once
// ETEffect_4_74_7_lookupEdge: find edges with smoothing, a threshold and desaturation for colour and R8
// render textures, reduced to a shorter side of 480 for inputs above 480 (ETLookupEdgeShared.h).
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_74_lookupEdge/ETLookupEdgeShared.h"

namespace ET {

class ETEffect_4_74_7_lookupEdge final : public ETLookupEdgeSingleChannel {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
