#pragma once
// ETEffect_8_5_0_RadialLaser: the radial-laser transition, the flying bricks (ETFlyingBricksEffect)
// with a scatter and frequencies read from the noise table, ending at scale 1. It has no
// "_Style" parameter: the class shader's default (0, the fly-in once) decides it.
#include <cstdint>
#include <string>
#include <utility>

#include "effects/library/cat8_mesh/ETFlyingBricks.h"

namespace ET {

class ETEffect_8_5_0_RadialLaser final : public ETFlyingBricksEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // a and b as the broken brick's; (readRandom11(|frac(sin a x 4375.5) + x - frac(cos a x 4375.5)|),
    // readRandom11(|frac(sin b x 4375.5) + y - frac(cos b x 4375.5)|)).
    orvik::Vector2 EnhancePositionRandom(const orvik::Vector2& originPosition) const override;
    // N = floor((floor(readRandom11(rx) x 100) mod 6) x frequency), O the same of ry, each made odd.
    std::pair<double, double> Frequencies(const orvik::Vector2& r, double frequency) const override;
    double ScaleFactor() const override { return 0.5; }
};

}  // namespace ET
