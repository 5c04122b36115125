#include "effects/library/cat8_mesh/8_5_RadialLaser/ETEffect_8_5_0_RadialLaser.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/support/ETMath.h"

namespace ET {
namespace radial_laser_detail {

double FracOf(double a) { return a - std::floor(a); }

double OddNoiseFrequency(double r, double frequency) {
    double n = std::floor(std::fmod(std::floor(ETMath::readRandom11(r) * 100.0), 6.0) * frequency);
    if (std::fmod(n, 2.0) == 0.0) n += 1.0;
    return n;
}

}  // namespace radial_laser_detail

std::string ETEffect_8_5_0_RadialLaser::GetEffectDescription() { return "<8_5_0>[RadialLaser]"; }

std::int32_t ETEffect_8_5_0_RadialLaser::GetVersion() { return 20240227; }

ETEffectParamList ETEffect_8_5_0_RadialLaser::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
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

orvik::Vector2 ETEffect_8_5_0_RadialLaser::EnhancePositionRandom(const orvik::Vector2& p) const {
    using radial_laser_detail::FracOf;
    const float a = p.x * 127.1f + p.y * 311.7f + 35.7f;
    const float b = p.x * 269.5f + p.y * 183.3f - 47.5f;
    const double x = p.x, y = p.y;
    const double rx = std::fabs(FracOf(std::sin(double(a)) * 4375.5) + x - FracOf(std::cos(double(a)) * 4375.5));
    const double ry = std::fabs(FracOf(std::sin(double(b)) * 4375.5) + y - FracOf(std::cos(double(b)) * 4375.5));
    return {static_cast<float>(ETMath::readRandom11(rx)), static_cast<float>(ETMath::readRandom11(ry))};
}

std::pair<double, double> ETEffect_8_5_0_RadialLaser::Frequencies(const orvik::Vector2& r, double frequency) const {
    using radial_laser_detail::OddNoiseFrequency;
    return {OddNoiseFrequency(r.x, frequency), OddNoiseFrequency(r.y, frequency)};
}

ET_REGISTER_EFFECT(ETEffect_8_5_0_RadialLaser);

}  // namespace ET
