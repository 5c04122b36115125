#pragma once
// What the four random displacement generators 1_17_1 .. 1_17_4 share: their parameter table, the
// one-frame dictionary that holds the position of the last reloaded frame, the truncation of a
// cycle index and the texts of the warnings that 1_17_3 and 1_17_4 log. Each generator keeps its
// own caches, seeds and per-cycle tables.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "common/effects/COMDebug.h"
#include "common/effects/COMNumber.h"
#include "common/effects/COMVector.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"
#include "platform/math/Vector.h"

namespace ET::random_displacement {

inline constexpr double kTwoPi = 2.0 * 3.14159265358979323846;

// The one-frame dictionary: type text -> record of the last reloaded frame.
using OneFrameValues = std::map<std::string, sptr::SptrRecordPtr>;

// The running phase sums by frame index. Hashed, so that finding the previous frame costs the
// same at frame 18000 as at frame 10: playing forward must not get dearer with the frame index.
using PhaseSums = std::unordered_map<std::int64_t, double>;

// The running phase sum of frame n (sptr::RunningPhaseSum) over the hashed sums: the shared step
// sees only the entry of frame n - 1 (none when continuing is not allowed, so the sum restarts
// at frame 0), and its result is stored under n, replacing an older entry.
template <typename FrequencyAt>
double RunningPhaseSum(PhaseSums& sums, std::int64_t n, double k, double s0, double tpf, FrequencyAt&& frequencyAt,
                       bool mayContinue = true) {
    std::map<std::int64_t, double> previous;
    if (mayContinue)
        if (const auto it = sums.find(n - 1); it != sums.end()) previous.emplace(*it);
    const double s = sptr::RunningPhaseSum(previous, n, k, s0, tpf, std::forward<FrequencyAt>(frequencyAt));
    sums.insert_or_assign(n, s);
    return s;
}

// A reader of a keyframed value for a frame index (the composites hand their own).
using FrameReader = std::function<double(std::int32_t)>;

// The parameter table of all four versions.
inline ETEffectParamList Parameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0.005", "大小",
                           ETEffect::CreateSliderStyle(0.0, 1.0));
    ETEffect::AddParamDesc(list, "_Frequency", ETParamType::Double, "2", "频率",
                           ETEffect::CreateSliderStyle(0.0, 14.99));
    return list;
}

// v truncated toward zero to a 32-bit integer. Values beyond the range stop at its ends and NaN
// gives 0 (a plain cast of such a value is undefined).
inline std::int32_t TruncateToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// A fresh dictionary holding only "_Position" = (x, y, 0, 0), widened to double.
inline OneFrameValues PositionOnly(const orvik::Vector4& position) {
    OneFrameValues values;
    values.emplace("_Position", sptr::MakeRecord(ETVector4Entity(position)));
    return values;
}

// The record of type in the dictionary, or null.
inline sptr::SptrRecordPtr Lookup(const OneFrameValues& values, const std::string& type) {
    const auto it = values.find(type);
    return it == values.end() ? nullptr : it->second;
}

// The four warnings that close a frame of 1_17_3 and 1_17_4; the texts are built only when a log
// sink is installed.
inline void LogFrameWarnings(double len, std::int32_t cidx, double angle, const orvik::Vector4& pos) {
    COMDebug::LogWarning([&] { return "⚠️len = $" + COMNumber::TuString(len); });
    COMDebug::LogWarning([&] { return "⚠️cidx = $" + COMNumber::TuString(cidx); });
    COMDebug::LogWarning([&] { return "⚠️angle = $" + COMNumber::TuString(angle); });
    COMDebug::LogWarning([&] { return "⚠️pos = $" + COMVector::TuString(pos); });
}

}  // namespace ET::random_displacement
