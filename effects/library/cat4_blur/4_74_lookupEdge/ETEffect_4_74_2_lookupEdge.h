#pragma once
// ETEffect_4_74_2_lookupEdge: find edges on a copy of the input whose shorter side is 480, unless
// the preview has a side of 480 (ETLookupEdgeShared.h).
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_74_lookupEdge/ETLookupEdgeShared.h"

namespace ET {

class ETEffect_4_74_2_lookupEdge final : public ETLookupEdgePreviewScaled {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
