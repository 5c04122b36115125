#pragma once
// Warp chroma 1: a chromatic blur from "_Anchor" whose steps are tinted by three colours; draws a
// one-channel luma map of the layer first (pass 0), then the blurred layer (pass 1). This version
// hands the three colours to its final pass as hue, saturation, value and alpha, with their sum in "_Col".
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_20_warpChroma/ETWarpChromaShared.h"
#include "platform/math/Color.h"

namespace ET {

class ETEffect_4_20_1_warpChroma final : public ETWarpChromaBase {
public:
    ETEffect_4_20_1_warpChroma() : ETWarpChromaBase("<4_20_1>", 0, 1) {}

    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Reads the three colours and "_Balance", balances them when it is 1 or more, then writes each
    // colour as (hue, saturation, value, alpha) and "_Col" = (sum of red, green, blue, alphas).
    void CountWhiteBlance();
    static orvik::Vector4 CGRGB_to_HCV(const orvik::Color& c);
    static orvik::Vector4 CGRGB_to_HSV(const orvik::Color& c);

protected:
    void SetupColours() override { CountWhiteBlance(); }
};

}  // namespace ET
