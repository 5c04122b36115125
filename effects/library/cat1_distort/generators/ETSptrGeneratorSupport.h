#pragma once
// What the layer-transform generators (the effects that yield a position, scale or rotation per
// frame instead of drawing) share: the seed rule, the value record and the running phase sum that
// follows a keyframed frequency over the frames. Each generator keeps its own caches in the form
// it needs; only these three steps are common.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include "effects/framework/core/ETEffectEntities.h"

namespace ET::sptr {

using SptrRecord = Modrel::MdPackageEffectParameterKeyframeValueEntity;
using SptrRecordPtr = std::shared_ptr<SptrRecord>;

// A generator seed from a seed level: v x 10000 truncated toward zero to a 32-bit integer.
inline std::int32_t Seed(double v) { return static_cast<std::int32_t>(v * 10000.0); }

// A fresh record carrying only the vector (every other field at its default).
inline SptrRecordPtr MakeRecord(const ETVector4Entity& v) {
    auto r = std::make_shared<SptrRecord>();
    r->pkgValue_Vector4 = v;
    return r;
}

// The neutral values of the three types.
inline ETVector4Entity NeutralPosition() { return {0.0, 0.0, 0.0, 0.0}; }
inline ETVector4Entity NeutralScale() { return {1.0, 1.0, 1.0, 1.0}; }
inline ETVector4Entity NeutralRotation() { return {0.0, 0.0, 0.0, 0.0}; }

// The running phase sum of frame n in `cache` (frame index -> sum): with an entry for n - 1,
// S = that entry + k x f(n) x tpf; otherwise S restarts at s0 and adds k x f(i) x tpf for every
// frame i = 0 .. n - 1 (s0 for n < 1). The sum is stored under n (replacing an older entry) and
// returned. `frequencyAt(i)` reads the frequency for frame i (the parameter's current value).
template <typename FrequencyAt>
double RunningPhaseSum(std::map<std::int64_t, double>& cache, std::int64_t n, double k, double s0, double tpf,
                       FrequencyAt&& frequencyAt) {
    double s;
    if (auto prev = cache.find(n - 1); prev != cache.end()) {
        s = prev->second + k * frequencyAt(n) * tpf;
    } else {
        s = s0;
        for (std::int64_t i = 0; i < n; ++i) s += k * frequencyAt(i) * tpf;
    }
    cache[n] = s;
    return s;
}

}  // namespace ET::sptr
