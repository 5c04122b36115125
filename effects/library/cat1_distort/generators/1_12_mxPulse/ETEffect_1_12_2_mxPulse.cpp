/*
 * Pulses a uniform scale whose frequency may differ from frame to frame. ComputeOneFrame
 * accumulates cycles in a map that outlives the single Reload, adds the phase, shapes the result
 * as a triangle or sine and maps it into the level range. The order of Reload calls therefore
 * matters here: a frame builds on its predecessor's stored sum where there is one.
 */
#include "effects/library/cat1_distort/generators/1_12_mxPulse/ETEffect_1_12_2_mxPulse.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

std::string ETEffect_1_12_2_mxPulse::GetEffectDescription() { return "<1_12_2>[MX][多变换-脉冲][频率k帧]"; }
std::int32_t ETEffect_1_12_2_mxPulse::GetVersion() { return 20221012; }

ETEffectParamList ETEffect_1_12_2_mxPulse::GetParameters() { return ETEffect_1_12_1_mxPulse::GetParameters(); }

ETEffect_1_12_2_mxPulse::OneFrameValues ETEffect_1_12_2_mxPulse::ComputeOneFrame(std::int32_t n) {
    const double lo = FindParam<double>("_LevelRangeMin", n);
    const double hi = FindParam<double>("_LevelRangeMax", n);
    const double ph = FindParam<double>("_Phase", n);
    const std::int32_t mode = FindParam<std::int32_t>("_Mode", n);
    // Without a frame rate no time passes (tpf would be infinite and the sum NaN).
    const double step = FPS() > 0 ? tpf() : 0.0;
    // This runs before the mode is checked, so the frame's sum is stored even if the mode then
    // throws. At 30 fps and a constant frequency of 0.5, frame 15 stands at 0.25 cycles.
    const double cycles = sptr::RunningPhaseSum(cacheOneFrameDisplacement, n, 1.0, 0.0, step,
                                                [this](std::int64_t i) { return FindParam<double>("_Frequency", i); });

    double e = 0.0, range = 0.0;
    if (mode == 1) {
        // Subtracting the floor gives a fraction from 0 up to 1 for negative sums too. For 3.4
        // cycles u is 0.4, e is -0.6 and, with 0.9 and 1.2, the scale is 0.93.
        const double u = (ph + cycles) - std::floor(ph + cycles);
        e = std::abs(u - 0.5) * 4.0 - 1.0;
        range = (hi - lo) * 0.5;
    } else if (mode == 0) {
        e = std::sin((ph + cycles) * 2.0 * std::numbers::pi);
        range = hi - lo;
    } else {
        // Reached at frequency 0 as well, since this effect has no early branch for it.
        throw std::runtime_error("不支持的模式 mode=" + std::to_string(mode));
    }
    const double s = static_cast<float>(lo + range * (e + 1.0) * 0.5);
    OneFrameValues values;
    values["_Scale"] = sptr::MakeRecord(ETVector4Entity(s, s, s, 1.0));
    return values;
}

void ETEffect_1_12_2_mxPulse::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    cacheOneFrameValue = std::make_shared<OneFrameValues>(ComputeOneFrame(nrfi));
}

ETEffect_1_12_2_mxPulse::RecordPtr ETEffect_1_12_2_mxPulse::GetSptr(const std::string& type, std::int32_t /*nrfi*/) {
    if (!cacheOneFrameValue) return nullptr;
    const auto it = cacheOneFrameValue->find(type);
    return it == cacheOneFrameValue->end() ? nullptr : it->second;
}

ET_REGISTER_EFFECT(ETEffect_1_12_2_mxPulse);

// The same program as 1_12_1's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_12_2_mxPulse, "ETEffect_1_12_1_mxPulse");

}  // namespace ET
