#pragma once
// ETEffect_3_19_3_spctralMap: the colour-loop map with a running offset (as 3_19_1) and an overlay of
// the map onto the input: pass 1, mixed in by _Opacity, whenever _Opacity is not 0; else pass 0.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_19_spctralMap/ETSpctralMapShared.h"

namespace ET {

class ETEffect_3_19_3_spctralMap final : public ETSpctralMapSpeedBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes the frame's wrapped _Offset, then draws pass 1 when _Opacity is not 0, else pass 0
    // (the pass asked for is not used).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
