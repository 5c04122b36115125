#pragma once
// What the layer-transform generators (the effects that yield a position, scale or rotation per
// frame instead of drawing) share: the seed rule, the value record, the per-frame record table and
// the running phase sum that follows a keyframed frequency over the frames. Each generator keeps
// its own caches; those that keep one record per frame and type use FrameRecords for them.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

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

// A per-frame record table: frame index -> the record GetSptr hands out for that frame. Reload
// fills the entry of a frame (created with the neutral vector of its type on first use, then
// written again on every reload of that frame); GetSptr answers the stored record itself.
using FrameRecords = std::map<std::int32_t, SptrRecordPtr>;

// The record of frame n, stored with the vector `neutral` when the frame has none yet.
inline SptrRecordPtr& EntryFor(FrameRecords& records, std::int32_t n, const ETVector4Entity& neutral) {
    auto it = records.find(n);
    if (it == records.end()) it = records.emplace(n, MakeRecord(neutral)).first;
    return it->second;
}

// Writes x, y and z of `value` into the record of frame n (created with `neutral` on first use);
// w keeps what the record holds.
inline void StoreXYZ(FrameRecords& records, std::int32_t n, const ETVector4Entity& neutral,
                     const ETVector4Entity& value) {
    ETVector4Entity& v = EntryFor(records, n, neutral)->pkgValue_Vector4;
    v.x = value.x;
    v.y = value.y;
    v.z = value.z;
}

// The record of frame n. A frame that was never reloaded is a caller error: throws
// std::out_of_range naming the effect key, the type and the frame, and leaves the table unchanged.
inline SptrRecordPtr ReloadedEntry(const FrameRecords& records, std::int32_t n, const std::string& effectKey,
                                   const std::string& type) {
    const auto it = records.find(n);
    if (it == records.end()) {
        const std::string frame = std::to_string(n);
        throw std::out_of_range("<" + effectKey + "> GetSptr(\"" + type + "\", " + frame + "): frame " + frame +
                                " was never reloaded");
    }
    return it->second;
}

// The running phase sum of frame n in `cache` (frame index -> sum; any map with find and
// operator[], ordered or hashed): with an entry for n - 1,
// S = that entry + k x f(n) x tpf; otherwise S restarts at s0 and adds k x f(i) x tpf for every
// frame i = 0 .. n - 1 (s0 for n < 1). The sum is stored under n (replacing an older entry) and
// returned. `frequencyAt(i)` reads the frequency for frame i (the parameter's current value).
template <typename Cache, typename FrequencyAt>
double RunningPhaseSum(Cache& cache, std::int64_t n, double k, double s0, double tpf,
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
