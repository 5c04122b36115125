#pragma once
// Warp chroma 0: a chromatic blur from "_Anchor" whose steps are tinted by three colours; draws a
// one-channel luma map of the layer first (pass 6), then the blurred layer (pass 7). This version
// hands the three colours (balanced when "_Balance" is on) to its final pass as colours.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_20_warpChroma/ETWarpChromaShared.h"

namespace ET {

class ETEffect_4_20_0_warpChroma final : public ETWarpChromaBase {
public:
    ETEffect_4_20_0_warpChroma() : ETWarpChromaBase("<4_20_0>", 6, 7) {}

    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    // When "_Balance" is 1 or more, writes the balanced colours back; otherwise leaves them.
    void SetupColours() override;
};

}  // namespace ET
