#pragma once
// The runtime's keyframe curve: keys with slopes and weighted Bezier tangents, evaluated
// segment by segment, with a wrap mode before the first key and after the last.
//
// Every segment between two keys k0 (t0, v0) and k1 (t1, v1), dt = t1 - t0, is the cubic
// Bezier in (time, value) with the control points
//   P0 = (t0, v0)
//   P1 = (t0 + w0 * dt, v0 + w0 * dt * k0.outTangent)
//   P2 = (t1 - w1 * dt, v1 - w1 * dt * k1.inTangent)
//   P3 = (t1, v1)
// where w0 is k0's out weight when k0 is weighted on its out side (1/3 otherwise) and w1 is
// k1's in weight when k1 is weighted on its in side (1/3 otherwise). Weights are limited to
// [0, 1], which keeps the time of the segment monotonic; the curve parameter for a time is
// then solved with Newton steps guarded by bisection. With both weights 1/3 the segment is
// exactly the cubic Hermite segment of the two slopes and is evaluated directly.
// A non-finite slope on either side of a segment holds the first key's value up to the
// second key (a step).
//
// Keys are kept sorted by time; a key added at a time the curve already holds is kept and
// placed after the keys of that time, so two keys at one time make a jump.
#include <cstdint>
#include <span>
#include <vector>

namespace orvik {

enum class WrapMode : std::uint8_t {
    Once,       // hold the first key's value before the first key, the last key's value after the last
    Loop,       // repeat the key range
    PingPong,   // repeat the key range, every second repetition backwards
    Clamp = Once,
};

enum class WeightedMode : std::uint8_t {
    None = 0,   // both tangents use the weight 1/3 (Hermite)
    In = 1,     // the in weight applies
    Out = 2,    // the out weight applies
    Both = 3,   // both weights apply
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;

    Keyframe() = default;
    Keyframe(float time_, float value_) : time(time_), value(value_) {}
    Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    Keyframe(float time_, float value_, float inTangent_, float outTangent_, float inWeight_, float outWeight_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_),
          inWeight(inWeight_), outWeight(outWeight_), weightedMode(WeightedMode::Both) {}

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd), slopes on both keys
    // equal to the line's slope.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Value at time t; an empty curve answers 0.
    [[nodiscard]] float Evaluate(float t) const;

    // Inserts the key in time order (after existing keys of the same time) and returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Inserts every key exactly as AddKey would one after the other (in time order, each after
    // the keys of its time already held, the given keys in their given order), rebuilding the
    // segments once: n log n for n keys instead of one rebuild per key.
    void AddKeys(std::span<const Keyframe> keys);
    // Replaces the key at index by key, re-sorting; returns the key's new index.
    // Throws std::out_of_range for an index outside the keys.
    int MoveKey(int index, const Keyframe& key);
    // Throws std::out_of_range for an index outside the keys.
    void RemoveKey(int index);
    // Replaces every key (sorted by time, stable for equal times).
    void SetKeys(std::vector<Keyframe> keys);
    void ClearKeys();

    // Sets the in and out tangent of key index from the slopes of its two neighbouring segments:
    // (1 - weight) / 2 of the incoming slope plus (1 + weight) / 2 of the outgoing one, so a
    // weight of 0 gives their mean. A key at either end takes the slope of its one segment.
    void SmoothTangents(int index, float weight);

    [[nodiscard]] std::span<const Keyframe> keys() const noexcept { return keys_; }
    [[nodiscard]] int length() const noexcept { return static_cast<int>(keys_.size()); }
    [[nodiscard]] const Keyframe& operator[](int index) const;

    [[nodiscard]] WrapMode preWrapMode() const noexcept { return preWrap_; }
    [[nodiscard]] WrapMode postWrapMode() const noexcept { return postWrap_; }
    void setPreWrapMode(WrapMode mode) noexcept { preWrap_ = mode; }
    void setPostWrapMode(WrapMode mode) noexcept { postWrap_ = mode; }

    // The same keys and wrap modes.
    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
        return a.keys_ == b.keys_ && a.preWrap_ == b.preWrap_ && a.postWrap_ == b.postWrap_;
    }

private:
    // Coefficients of one segment, cached whenever the keys change.
    //   s = (t - t0) * invDt in [0, 1]; x(u) = ((cx3 u + cx2) u + cx1) u; value = ((cy3 u + cy2) u + cy1) u + cy0
    struct Segment {
        enum class Kind : std::uint8_t { Hold, Hermite, Bezier };
        static constexpr int kTableSteps = 32;
        float t0 = 0, invDt = 0;
        float cx1 = 0, cx2 = 0, cx3 = 0;
        float cy0 = 0, cy1 = 0, cy2 = 0, cy3 = 0;
        // Bezier segments: the curve parameter u and its derivative du/ds at s = k / kTableSteps;
        // their cubic Hermite interpolation starts the solve.
        float uTable[kTableSteps + 1] = {};
        float duTable[kTableSteps + 1] = {};
        Kind kind = Kind::Hold;
    };

    void Rebuild();
    [[nodiscard]] int CheckedIndex(int index, const char* operation) const;
    [[nodiscard]] float EvaluateInRange(float t) const;
    static Segment MakeSegment(const Keyframe& k0, const Keyframe& k1);
    static float EvaluateSegment(const Segment& seg, float t);
    static float SolveRobust(const Segment& seg, float s);

    std::vector<Keyframe> keys_;
    std::vector<float> times_;      // key times, contiguous for the segment search
    std::vector<Segment> segments_; // keys_.size() - 1 entries
    WrapMode preWrap_ = WrapMode::Once;
    WrapMode postWrap_ = WrapMode::Once;
};

} // namespace orvik
