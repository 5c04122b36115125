/*
 * Gives the flying bricks a scatter looked up in the noise table and odd frequencies derived from
 * that scatter, and registers the class under its key.
 */
#include "effects/library/cat8_mesh/8_5_RadialLaser/ETEffect_8_5_0_RadialLaser.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/support/ETMath.h"

namespace ET {
std::string ETEffect_8_5_0_RadialLaser::GetEffectDescription() { return "<8_5_0>[RadialLaser]"; }

std::int32_t ETEffect_8_5_0_RadialLaser::GetVersion() { return 20240227; }

ETEffectParamList ETEffect_8_5_0_RadialLaser::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddGridMotionParams(list);
    return list;
}

orvik::Vector2 ETEffect_8_5_0_RadialLaser::EnhancePositionRandom(const orvik::Vector2& p) const {
    const auto [a, b] = ScatterAngles(p);
    const double x = p.x, y = p.y;
    // Each difference lies between -1 and 1 when the coordinate is 0, so fabs keeps the lookup
    // value from going negative.
    const double rx = std::fabs(Frac(std::sin(double(a)) * 4375.5) + x - Frac(std::cos(double(a)) * 4375.5));
    const double ry = std::fabs(Frac(std::sin(double(b)) * 4375.5) + y - Frac(std::cos(double(b)) * 4375.5));
    return {static_cast<float>(ETMath::readRandom11(rx)), static_cast<float>(ETMath::readRandom11(ry))};
}

std::pair<double, double> ETEffect_8_5_0_RadialLaser::Frequencies(const orvik::Vector2& r, double frequency) const {
    const auto odd = [frequency](double v) {
        // Noise 0.475 at frequency 2 gives 47, then 47 mod 6 = 5, then 10, which is made odd as
        // 11.
        return MakeOdd(std::floor(std::fmod(std::floor(ETMath::readRandom11(v) * 100.0), 6.0) * frequency));
    };
    return {odd(r.x), odd(r.y)};
}

ET_REGISTER_EFFECT(ETEffect_8_5_0_RadialLaser);

}  // namespace ET
