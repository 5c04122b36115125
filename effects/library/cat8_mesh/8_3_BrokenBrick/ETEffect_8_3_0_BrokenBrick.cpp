#include "effects/library/cat8_mesh/8_3_BrokenBrick/ETEffect_8_3_0_BrokenBrick.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {
namespace broken_brick_detail {

double Frac(double a) { return a - std::floor(a); }

double OddFrequency(double r, double frequency) {
    double n = std::fmod(std::floor(r * 100.0 * frequency), 6.0);
    if (std::fmod(n, 2.0) == 0.0) n += 1.0;
    return n;
}

}  // namespace broken_brick_detail

std::string ETEffect_8_3_0_BrokenBrick::GetEffectDescription() { return "<8_3_0>[BrokenBrick][碎砖过渡]"; }

std::int32_t ETEffect_8_3_0_BrokenBrick::GetVersion() { return 20240227; }

ETEffectParamList ETEffect_8_3_0_BrokenBrick::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "动画模式", CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"一次", "0"}, {"连续", "1"}}));
    AddParamDesc(list, "_Row", ETParamType::Int, "50", "行数", CreateSliderStyle(1, 100));
    AddParamDesc(list, "_Col", ETParamType::Int, "50", "列数", CreateSliderStyle(1, 100));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Interval", ETParamType::Double, "0.0", "间隔", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Amplitude", ETParamType::Double, "1.0", "振幅", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "1.0", "频率", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Rigidity", ETParamType::Double, "3.0", "衰减强度", CreateSliderStyle(0, 10));
    return list;
}

orvik::Vector2 ETEffect_8_3_0_BrokenBrick::EnhancePositionRandom(const orvik::Vector2& p) const {
    using broken_brick_detail::Frac;
    const float a = p.x * 127.1f + p.y * 311.7f + 35.7f;
    const float b = p.x * 269.5f + p.y * 183.3f - 47.5f;
    const double x = p.x, y = p.y;
    const double rx = std::fabs(Frac(std::sin(double(a)) * 437.5) + x - Frac(std::cos(double(a)) * 475.5));
    const double ry = std::fabs(Frac(std::sin(double(b)) * 375.5) + y - Frac(std::cos(double(b)) * 435.5));
    return {static_cast<float>(rx), static_cast<float>(ry)};
}

std::pair<double, double> ETEffect_8_3_0_BrokenBrick::Frequencies(const orvik::Vector2& r, double frequency) const {
    using broken_brick_detail::OddFrequency;
    double N = OddFrequency(r.x, frequency), O = OddFrequency(r.y, frequency);
    if (N == O || (N == 9.0 && O == 3.0) || (N == 3.0 && O == 9.0)) {
        N += 6.0;
        O -= 4.0;
    }
    return {N, O};
}

ET_REGISTER_EFFECT(ETEffect_8_3_0_BrokenBrick);

}  // namespace ET
