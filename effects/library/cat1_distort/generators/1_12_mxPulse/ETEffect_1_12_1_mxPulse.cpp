/*
 * Turns five parameters and a frame number into one pulsing uniform scale. Reload has
 * ComputeOneFrame read the parameters at its frame, pick a wave, map it into the level range and
 * wrap the result as a record; GetSptr then only looks that record up. Time is the frame number
 * times the frame length, at that frame's own frequency, with no sum carried over, so the scale
 * does not depend on which frames were reloaded before.
 */
#include "effects/library/cat1_distort/generators/1_12_mxPulse/ETEffect_1_12_1_mxPulse.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

using ListItems = std::vector<std::pair<std::string, std::string>>;

std::string ETEffect_1_12_1_mxPulse::GetEffectDescription() { return "<1_12_1>[MX][多变换-脉冲]"; }
std::int32_t ETEffect_1_12_1_mxPulse::GetVersion() { return 20221012; }

ETEffectParamList ETEffect_1_12_1_mxPulse::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Frequency", ETParamType::Double, "2", "频率", CreateSliderStyle(0, 16));
    AddParamDesc(list, "_LevelRangeMin", ETParamType::Double, "0.9", "收缩", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_LevelRangeMax", ETParamType::Double, "1.2", "膨胀", CreateSliderStyle(1, 2));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始位置", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "波", CreateListStyle(ListItems{{"正弦", "0"}, {"三角形", "1"}}));
    return list;
}

ETEffect_1_12_1_mxPulse::WaveValue ETEffect_1_12_1_mxPulse::Sine(double phase, double period, double time) {
    // fmod keeps the sine's argument within one turn however long the time runs. The period must
    // not be 0; ComputeOneFrame ensures that by passing 1 / f only for f above 1e-15.
    const double v = std::sin(std::fmod(phase * period + time, period) / period * 2.0 * std::numbers::pi);
    return {v, v > 0.0};
}

ETEffect_1_12_1_mxPulse::WaveValue ETEffect_1_12_1_mxPulse::Triangle(double phase, double period, double time) {
    const double a = std::fmod(phase * period + time, period);
    const double q = period / 4.0;
    auto j = static_cast<std::int64_t>(std::floor(a / period * 4.0)) % 4;
    if (j < 0) j += 4;
    double v = 0.0;
    // Quarters 1 and 2 form one falling line from 1 to -1, hence the shared formula. With period 1
    // and a = 0.3, q is 0.25, j is 1 and v = (0.5 - 0.3) / 0.25 = 0.8.
    switch (j) {
        case 0: v = a / q; break;
        case 1:
        case 2: v = (2.0 * q - a) / q; break;
        default: v = (a - 4.0 * q) / q; break;
    }
    return {v, j == 0 || j == 1};
}

ETEffect_1_12_1_mxPulse::OneFrameValues ETEffect_1_12_1_mxPulse::ComputeOneFrame(std::int32_t n) {
    const double f = FindParam<double>("_Frequency", n);
    const double lo = FindParam<double>("_LevelRangeMin", n);
    const double hi = FindParam<double>("_LevelRangeMax", n);
    const double ph = FindParam<double>("_Phase", n);
    const std::int32_t mode = FindParam<std::int32_t>("_Mode", n);

    double s = 0.0;
    // Zero and negative frequencies are held at the middle of the range, which keeps 1 / f below
    // finite and positive.
    if (f <= 1e-15) {
        s = lo * 0.5 + hi * 0.5;
    } else {
        // Without a frame rate no time passes (tpf would be infinite and the wave NaN).
        const double t = (FPS() > 0 ? tpf() : 0.0) * n;
        const double period = 1.0 / f;
        if (mode == 1) {
            const double v = Triangle(ph, period, t).value;
            // The second 0.5 halves the span: with 0.9 and 1.2, v = 1 gives 0.9 + 2 x 0.15 x 0.5 =
            // 1.05, where the sine branch reaches 1.2.
            s = lo + (v + 1.0) * ((hi - lo) * 0.5) * 0.5;
        } else if (mode == 0) {
            const double v = Sine(ph, period, t).value;
            s = lo + (v + 1.0) * (hi - lo) * 0.5;
        } else {
            throw std::runtime_error("不支持的模式 mode=" + std::to_string(mode));
        }
    }
    const double single = static_cast<float>(s);
    OneFrameValues values;
    values["_Scale"] = sptr::MakeRecord(ETVector4Entity(single, single, single, 1.0));
    return values;
}

void ETEffect_1_12_1_mxPulse::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    cacheOneFrameValue = std::make_shared<OneFrameValues>(ComputeOneFrame(nrfi));
}

ETEffect_1_12_1_mxPulse::RecordPtr ETEffect_1_12_1_mxPulse::GetSptr(const std::string& type, std::int32_t /*nrfi*/) {
    if (!cacheOneFrameValue) return nullptr;
    const auto it = cacheOneFrameValue->find(type);
    return it == cacheOneFrameValue->end() ? nullptr : it->second;
}

ET_REGISTER_EFFECT(ETEffect_1_12_1_mxPulse);

}  // namespace ET
