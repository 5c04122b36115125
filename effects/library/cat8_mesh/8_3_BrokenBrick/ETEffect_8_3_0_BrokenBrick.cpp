/*
 * Supplies the flying-bricks base with this transition's parameters, the hash that scatters each
 * brick, and the rule that turns that hash into two odd frequencies.
 */
#include "effects/library/cat8_mesh/8_3_BrokenBrick/ETEffect_8_3_0_BrokenBrick.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {
std::string ETEffect_8_3_0_BrokenBrick::GetEffectDescription() { return "<8_3_0>[BrokenBrick][碎砖过渡]"; }

std::int32_t ETEffect_8_3_0_BrokenBrick::GetVersion() { return 20240227; }

ETEffectParamList ETEffect_8_3_0_BrokenBrick::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "动画模式", CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"一次", "0"}, {"连续", "1"}}));
    AddGridMotionParams(list);
    return list;
}

// p holds the brick's column and row. The index is added to the fractions, so the result is not
// confined to 0..1: (3, 2) gives about (3.33, 2.11).
orvik::Vector2 ETEffect_8_3_0_BrokenBrick::EnhancePositionRandom(const orvik::Vector2& p) const {
    const auto [a, b] = ScatterAngles(p);
    const double x = p.x, y = p.y;
    const double rx = std::fabs(Frac(std::sin(double(a)) * 437.5) + x - Frac(std::cos(double(a)) * 475.5));
    const double ry = std::fabs(Frac(std::sin(double(b)) * 375.5) + y - Frac(std::cos(double(b)) * 435.5));
    return {static_cast<float>(rx), static_cast<float>(ry)};
}

std::pair<double, double> ETEffect_8_3_0_BrokenBrick::Frequencies(const orvik::Vector2& r, double frequency) const {
    const auto odd = [frequency](double v) { return MakeOdd(std::fmod(std::floor(v * 100.0 * frequency), 6.0)); };
    double N = odd(r.x), O = odd(r.y);
    // Equal values would leave both axes on one frequency, so the pair is forced 10 apart: 3 and 3
    // become 9 and -1, 5 and 5 become 11 and 1.
    if (N == O || (N == 9.0 && O == 3.0) || (N == 3.0 && O == 9.0)) {
        N += 6.0;
        O -= 4.0;
    }
    return {N, O};
}

ET_REGISTER_EFFECT(ETEffect_8_3_0_BrokenBrick);

}  // namespace ET
