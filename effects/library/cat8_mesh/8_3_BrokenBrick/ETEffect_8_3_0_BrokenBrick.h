#pragma once
// ETEffect_8_3_0_BrokenBrick: the broken-brick transition. The picture, cut into a grid of bricks,
// flies in from scattered places (ETFlyingBricksEffect); the bricks end at scale 1.001, so
// neighbours overlap slightly and no seam shows between them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "effects/library/cat8_mesh/ETFlyingBricks.h"

namespace ET {

class ETEffect_8_3_0_BrokenBrick final : public ETFlyingBricksEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // a = x 127.1 + y 311.7 + 35.7, b = x 269.5 + y 183.3 - 47.5 (single precision);
    // (|frac(sin a x 437.5) + x - frac(cos a x 475.5)|, |frac(sin b x 375.5) + y - frac(cos b x 435.5)|).
    orvik::Vector2 EnhancePositionRandom(const orvik::Vector2& originPosition) const override;
    // N = floor(rx x 100 x frequency) mod 6, O the same of ry, each made odd; equal ones (or 9 and
    // 3) become N + 6 and O - 4.
    std::pair<double, double> Frequencies(const orvik::Vector2& r, double frequency) const override;
    double ScaleFactor() const override { return 0.5005; }
};

}  // namespace ET
