#pragma once
// Warp chroma 1: a chromatic blur from "_Anchor" whose steps are tinted by three colours; draws a
// one-channel luma map of the layer first, then the blurred layer. This version
// hands the three colours to its final pass as hue, saturation, value and alpha, with their sum in "_Col".
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"

namespace ET {

class ETEffect_0_100_0_showPoints;

class ETEffect_4_20_1_warpChroma final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Angle" in degrees is written as value * pi / (-180); other keys unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // The child "0_100_0", or none when the cached child is of another class.
    std::shared_ptr<ETEffect_0_100_0_showPoints> EffectShowPoints();
    // Reads the three colours and "_Balance", balances them when it is 1 or more, then writes each
    // colour as (hue, saturation, value, alpha) and "_Col" = (sum of red, green, blue, alphas).
    void CountWhiteBlance();
    static orvik::Vector4 CGRGB_to_HCV(const orvik::Color& c);
    static orvik::Vector4 CGRGB_to_HSV(const orvik::Color& c);
};

}  // namespace ET
