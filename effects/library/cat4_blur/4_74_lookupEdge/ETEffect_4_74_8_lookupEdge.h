#pragma once
// ETEffect_4_74_8_lookupEdge: find edges with smoothing, a threshold, desaturation and black-background
// removal for colour and R8 render textures, through a copy at the input's size (ETLookupEdgeShared.h).
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_74_lookupEdge/ETLookupEdgeShared.h"

namespace ET {

class ETEffect_4_74_8_lookupEdge final : public ETLookupEdgeSingleChannel {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    bool CopiesAtInputSize() const override { return true; }
};

}  // namespace ET
