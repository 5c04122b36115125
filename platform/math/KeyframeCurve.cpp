#include "platform/math/KeyframeCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace orvik {

namespace {

constexpr float kOneThird = 1.0f / 3.0f;
constexpr float kSolveTolerance = 1e-6f;

// Orders keys by time with keys of NaN time after every other key, which keeps the order a
// strict weak ordering whatever the times are.
bool TimeBefore(float a, float b) noexcept {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

float Weight01(float w) noexcept {
    if (!(w >= 0.0f)) return 0.0f;   // negative or NaN
    return w > 1.0f ? 1.0f : w;
}

bool HasIn(WeightedMode m) noexcept { return (static_cast<unsigned>(m) & 1u) != 0; }
bool HasOut(WeightedMode m) noexcept { return (static_cast<unsigned>(m) & 2u) != 0; }

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float dt = timeEnd - timeStart;
    const float slope = dt == 0.0f ? 0.0f : (valueEnd - valueStart) / dt;
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // After the last key whose time is not after the new key's (NaN times go last).
    const auto pos = std::upper_bound(keys_.begin(), keys_.end(), key,
                                      [](const Keyframe& a, const Keyframe& b) { return TimeBefore(a.time, b.time); });
    const auto index = pos - keys_.begin();
    keys_.insert(pos, key);
    Rebuild();
    return static_cast<int>(index);
}

void AnimationCurve::AddKeys(std::span<const Keyframe> keys) {
    if (keys.empty()) return;
    const auto before = [](const Keyframe& a, const Keyframe& b) { return TimeBefore(a.time, b.time); };
    const auto held = static_cast<std::ptrdiff_t>(keys_.size());
    keys_.insert(keys_.end(), keys.begin(), keys.end());
    const auto added = keys_.begin() + held;
    // Both sorts are stable and the merge puts held keys before added keys of the same time,
    // which is the order one AddKey per key in turn gives.
    if (!std::is_sorted(added, keys_.end(), before)) std::stable_sort(added, keys_.end(), before);
    if (held > 0 && before(*added, *(added - 1))) std::inplace_merge(keys_.begin(), added, keys_.end(), before);
    Rebuild();
}

int AnimationCurve::CheckedIndex(int index, const char* operation) const {
    if (index < 0 || index >= length()) {
        throw std::out_of_range(std::string("AnimationCurve::") + operation + ": key index " + std::to_string(index) +
                                " is outside the " + std::to_string(keys_.size()) + " keys");
    }
    return index;
}

const Keyframe& AnimationCurve::operator[](int index) const {
    return keys_[static_cast<std::size_t>(CheckedIndex(index, "operator[]"))];
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    keys_.erase(keys_.begin() + CheckedIndex(index, "MoveKey"));
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    keys_.erase(keys_.begin() + CheckedIndex(index, "RemoveKey"));
    Rebuild();
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return TimeBefore(a.time, b.time); });
    keys_ = std::move(keys);
    Rebuild();
}

void AnimationCurve::ClearKeys() {
    keys_.clear();
    Rebuild();
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    const auto i = static_cast<std::size_t>(CheckedIndex(index, "SmoothTangents"));
    auto slope = [this](std::size_t a, std::size_t b) {
        const float dt = keys_[b].time - keys_[a].time;
        return dt == 0.0f ? 0.0f : (keys_[b].value - keys_[a].value) / dt;
    };
    const bool hasPrev = i > 0;
    const bool hasNext = i + 1 < keys_.size();
    float tangent = 0.0f;
    if (hasPrev && hasNext) {
        tangent = 0.5f * (1.0f - weight) * slope(i - 1, i) + 0.5f * (1.0f + weight) * slope(i, i + 1);
    } else if (hasPrev) {
        tangent = slope(i - 1, i);
    } else if (hasNext) {
        tangent = slope(i, i + 1);
    }
    keys_[i].inTangent = tangent;
    keys_[i].outTangent = tangent;
    Rebuild();
}

AnimationCurve::Segment AnimationCurve::MakeSegment(const Keyframe& k0, const Keyframe& k1) {
    Segment seg;
    const float dt = k1.time - k0.time;
    seg.t0 = k0.time;
    seg.invDt = dt > 0.0f ? 1.0f / dt : 0.0f;
    seg.cy0 = k0.value;
    const float m0 = k0.outTangent;
    const float m1 = k1.inTangent;
    if (!std::isfinite(m0) || !std::isfinite(m1) || !(dt > 0.0f)) {
        seg.kind = Segment::Kind::Hold;
        return seg;
    }
    const float a = HasOut(k0.weightedMode) ? Weight01(k0.outWeight) : kOneThird;
    const float b = HasIn(k1.weightedMode) ? Weight01(k1.inWeight) : kOneThird;
    const float y0 = k0.value;
    const float y1 = k0.value + a * dt * m0;
    const float y2 = k1.value - b * dt * m1;
    const float y3 = k1.value;
    seg.cy1 = 3.0f * (y1 - y0);
    seg.cy2 = 3.0f * (y0 - 2.0f * y1 + y2);
    seg.cy3 = y3 - y0 + 3.0f * (y1 - y2);
    if (a == kOneThird && b == kOneThird) {
        seg.kind = Segment::Kind::Hermite;   // x(u) = u exactly
    } else {
        seg.kind = Segment::Kind::Bezier;
        seg.cx1 = 3.0f * a;
        seg.cx2 = 3.0f * (1.0f - b) - 6.0f * a;
        seg.cx3 = 3.0f * a + 3.0f * b - 2.0f;
        for (int k = 0; k <= Segment::kTableSteps; ++k) {
            const float u = k == 0 ? 0.0f
                          : k == Segment::kTableSteps ? 1.0f
                                                      : SolveRobust(seg, static_cast<float>(k) / Segment::kTableSteps);
            const float d = (3.0f * seg.cx3 * u + 2.0f * seg.cx2) * u + seg.cx1;
            seg.uTable[k] = u;
            // du/ds, scaled to one table step; a flat spot of x leaves it 0 (the solve then
            // falls back to the guarded search there).
            seg.duTable[k] = d > 1e-3f ? (1.0f / d) / Segment::kTableSteps : 0.0f;
        }
    }
    return seg;
}

void AnimationCurve::Rebuild() {
    // Keys of NaN time sit at the end; they take no part in segment evaluation.
    std::size_t finite = keys_.size();
    while (finite > 0 && std::isnan(keys_[finite - 1].time)) --finite;
    times_.resize(finite);
    for (std::size_t i = 0; i < finite; ++i) times_[i] = keys_[i].time;
    segments_.clear();
    if (finite >= 2) {
        segments_.reserve(finite - 1);
        for (std::size_t i = 0; i + 1 < finite; ++i) segments_.push_back(MakeSegment(keys_[i], keys_[i + 1]));
    }
}

// The curve parameter u in [0, 1] with x(u) = s. x(u) is monotonic on [0, 1] for weights in
// [0, 1]; Newton steps that leave the bracket (or meet a flat spot) fall back to bisection.
float AnimationCurve::SolveRobust(const Segment& seg, float s) {
    float lo = 0.0f, hi = 1.0f;
    float u = s;
    for (int iter = 0; iter < 40; ++iter) {
        const float x = ((seg.cx3 * u + seg.cx2) * u + seg.cx1) * u - s;
        if (std::fabs(x) <= kSolveTolerance) break;
        if (x > 0.0f) hi = u; else lo = u;
        if (hi - lo <= 1e-7f) break;
        const float d = (3.0f * seg.cx3 * u + 2.0f * seg.cx2) * u + seg.cx1;
        float next = u - x / d;
        if (!(next > lo && next < hi)) next = 0.5f * (lo + hi);
        u = next;
    }
    return u;
}

float AnimationCurve::EvaluateSegment(const Segment& seg, float t) {
    float s = (t - seg.t0) * seg.invDt;
    // A span so short that 1 / dt overflowed: the start of the segment is its first key
    // (0 x infinity), any later time its end.
    if (!std::isfinite(s)) s = s > 0.0f ? 1.0f : 0.0f;
    float u = s;
    switch (seg.kind) {
    case Segment::Kind::Hold:
        return seg.cy0;
    case Segment::Kind::Hermite:
        break;
    case Segment::Kind::Bezier: {
        // Start from the segment's table; when that misses the tolerance take one Newton step,
        // and when that misses too (near a flat spot of x) solve with the guarded search.
        s = s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s);
        const float scaled = s * Segment::kTableSteps;
        int k = static_cast<int>(scaled);
        if (k >= Segment::kTableSteps) k = Segment::kTableSteps - 1;
        const float f = scaled - static_cast<float>(k);
        const float f2 = f * f, f3 = f2 * f;
        const float h00 = 2.0f * f3 - 3.0f * f2 + 1.0f, h10 = f3 - 2.0f * f2 + f;
        const float h01 = -2.0f * f3 + 3.0f * f2, h11 = f3 - f2;
        u = h00 * seg.uTable[k] + h10 * seg.duTable[k] + h01 * seg.uTable[k + 1] + h11 * seg.duTable[k + 1];
        float residual = ((seg.cx3 * u + seg.cx2) * u + seg.cx1) * u - s;
        if (std::fabs(residual) > kSolveTolerance) {
            const float d = (3.0f * seg.cx3 * u + 2.0f * seg.cx2) * u + seg.cx1;
            if (d > 1e-4f) u -= residual / d;
            residual = ((seg.cx3 * u + seg.cx2) * u + seg.cx1) * u - s;
            if (!(u >= 0.0f && u <= 1.0f && std::fabs(residual) <= kSolveTolerance)) u = SolveRobust(seg, s);
        }
        break;
    }
    }
    return ((seg.cy3 * u + seg.cy2) * u + seg.cy1) * u + seg.cy0;
}

float AnimationCurve::EvaluateInRange(float t) const {
    // times_.front() <= t < times_.back(): the segment whose start is the last key time <= t,
    // found with a branch-free binary search.
    const float* base = times_.data();
    std::size_t n = times_.size();
    while (n > 1) {
        const std::size_t half = n / 2;
        base = (base[half] <= t) ? base + half : base;
        n -= half;
    }
    return EvaluateSegment(segments_[static_cast<std::size_t>(base - times_.data())], t);
}

float AnimationCurve::Evaluate(float t) const {
    const std::size_t n = times_.size();
    if (n < 2) {
        if (n == 1) return keys_.front().value;
        return keys_.empty() ? 0.0f : keys_.front().value;
    }
    if (std::isnan(t)) return t;
    const float first = times_.front();
    const float last = times_[n - 1];
    const float span = last - first;
    const bool canLoop = span > 0.0f && std::isfinite(span);
    WrapMode mode;
    if (t < first) {
        mode = preWrap_;
        if (mode == WrapMode::Once || !canLoop) return keys_.front().value;
    } else if (t >= last) {
        mode = postWrap_;
        if (t == last || mode == WrapMode::Once || !canLoop) return keys_[n - 1].value;
    } else {
        return EvaluateInRange(t);
    }
    if (!std::isfinite(t)) return keys_.front().value;
    if (mode == WrapMode::PingPong) {
        float r = std::fmod(t - first, 2.0f * span);
        if (r < 0.0f) r += 2.0f * span;
        const float reflected = first + (r <= span ? r : 2.0f * span - r);
        if (!(reflected < last)) return keys_[n - 1].value;
        return EvaluateInRange(reflected < first ? first : reflected);
    }
    float r = std::fmod(t - first, span);
    if (r < 0.0f) r += span;
    float wrapped = first + r;
    if (!(wrapped < last)) wrapped = first;   // rounding at the top of the range
    if (wrapped < first) wrapped = first;
    return EvaluateInRange(wrapped);
}

} // namespace orvik
