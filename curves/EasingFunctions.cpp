/*
 * Evaluates the easing formulas and their slope companions, and turns a kind number into the
 * matching function, slope function or name. Three parallel tables share one index, the numeric
 * value of Ease, and one range check, so a lookup is a plain array access that yields null outside
 * the table. The formulas build on small power helpers and partly on each other: the In bounce is
 * the Out bounce mirrored, and the InOut bounce joins the two at half size. The only mutable state
 * is one atomic frame duration, which StepD reads at the moment of the call.
 */
#include "curves/EasingFunctions.h"

#include <atomic>
#include <cmath>

namespace ZRCoreRender::Curve {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// Differentiating 2^(10x) brings out this factor, so it scales slopes whose power is written
// without an extra doubling.
constexpr float kTenLn2 = 6.931472f;   // 10 ln 2
// Goes with powers that carry an extra doubling: 5 ln 2 * 2^(1 - 10v) equals 10 ln 2 * 2^(-10v).
constexpr float kFiveLn2 = 3.465736f;  // 5 ln 2

// Sets how far the back kinds swing past the ends: with this value v * v * (2.70158 v - 1.70158)
// dips to about -0.1 near v = 0.42.
constexpr float kBack = 1.70158f;
// Must stay kBack + 1, because at v = 1 the polynomial is the difference of the two and has to
// come out as 1.
constexpr float kBackPlusOne = 2.70158f;
constexpr float kBackInOut = 2.5949094f;        // 1.70158 * 1.525
constexpr float kBackInOutPlusOne = 3.5949094f;

// Bounce thresholds and offsets (1/2.75, 2/2.75, 2.5/2.75; 1.5/2.75, 2.25/2.75, 2.625/2.75).
constexpr float kBounce1 = 0.36363637f;
constexpr float kBounce2 = 0.72727275f;
// EaseOutBounce and EaseOutBounceD both widen v to double for this test, so value and slope change
// arc at the same v.
constexpr double kBounce3 = 2.5 / 2.75;   // compared in double precision
// The three offsets are the centres of the later arcs, midway between neighbouring thresholds,
// with 1 as the last threshold.
constexpr float kBounceOff1 = 0.54545456f;
constexpr float kBounceOff2 = 0.8181818f;
constexpr float kBounceOff3 = 0.95454544f;
// This is 2.75 squared, so the first arc 7.5625 v * v reaches 1 exactly at its threshold v = 1 /
// 2.75.
constexpr float kBounceK = 7.5625f;

// Spring and SpringD depend on this bound: they raise 1 - w to fractional powers, and a negative
// base there would give NaN.
float Clamp01(float v) {
    if (v < 0.0f) return 0.0f;   // NaN passes through, as a plain comparison chain does
    if (v > 1.0f) return 1.0f;
    return v;
}
float Pow2(float x) { return std::pow(2.0f, x); }
float Sq(float x) { return x * x; }
float Cube(float x) { return x * x * x; }
// An even power drops the sign of x, unlike Cube and Pow5. That is why the Out quart formula
// subtracts the power from 1 where the cubic and quint ones add it to 1.
float Pow4(float x) { return Sq(Sq(x)); }
float Pow5(float x) { return Pow4(x) * x; }

// Atomic so that a frame loop can store a new duration while another thread evaluates StepD; each
// load sees one whole value.
std::atomic<float> g_lastFrameDuration{1.0f / 30.0f};

using Self = EasingFunctions;
using Fn = EasingFunctions::Function;

// Indexed by the numeric value of Ease, so the order must follow the enum exactly. A kind added to
// the enum needs an entry at the same position here and in the two tables below; a table left
// short would be filled up with null pointers without a compile error.
constexpr Fn kFunctions[EasingFunctions::kEaseCount] = {
    &Self::EaseInQuad,    &Self::EaseOutQuad,    &Self::EaseInOutQuad,
    &Self::EaseInCubic,   &Self::EaseOutCubic,   &Self::EaseInOutCubic,
    &Self::EaseInQuart,   &Self::EaseOutQuart,   &Self::EaseInOutQuart,
    &Self::EaseInQuint,   &Self::EaseOutQuint,   &Self::EaseInOutQuint,
    &Self::EaseInSine,    &Self::EaseOutSine,    &Self::EaseInOutSine,
    &Self::EaseInExpo,    &Self::EaseOutExpo,    &Self::EaseInOutExpo,
    &Self::EaseInCirc,    &Self::EaseOutCirc,    &Self::EaseInOutCirc,
    &Self::Linear,        &Self::Spring,
    &Self::EaseInBounce,  &Self::EaseOutBounce,  &Self::EaseInOutBounce,
    &Self::EaseInBack,    &Self::EaseOutBack,    &Self::EaseInOutBack,
    &Self::EaseInElastic, &Self::EaseOutElastic, &Self::EaseInOutElastic,
    &Self::Step,
};

// Entry n must be the companion of entry n in kFunctions, since callers fetch the two separately
// by the same kind.
constexpr Fn kDerivatives[EasingFunctions::kEaseCount] = {
    &Self::EaseInQuadD,    &Self::EaseOutQuadD,    &Self::EaseInOutQuadD,
    &Self::EaseInCubicD,   &Self::EaseOutCubicD,   &Self::EaseInOutCubicD,
    &Self::EaseInQuartD,   &Self::EaseOutQuartD,   &Self::EaseInOutQuartD,
    &Self::EaseInQuintD,   &Self::EaseOutQuintD,   &Self::EaseInOutQuintD,
    &Self::EaseInSineD,    &Self::EaseOutSineD,    &Self::EaseInOutSineD,
    &Self::EaseInExpoD,    &Self::EaseOutExpoD,    &Self::EaseInOutExpoD,
    &Self::EaseInCircD,    &Self::EaseOutCircD,    &Self::EaseInOutCircD,
    &Self::LinearD,        &Self::SpringD,
    &Self::EaseInBounceD,  &Self::EaseOutBounceD,  &Self::EaseInOutBounceD,
    &Self::EaseInBackD,    &Self::EaseOutBackD,    &Self::EaseInOutBackD,
    &Self::EaseInElasticD, &Self::EaseOutElasticD, &Self::EaseInOutElasticD,
    &Self::StepD,
};

// Same order again; a swapped pair here would still compile and would show only as a wrong name in
// messages.
constexpr const char* kNames[EasingFunctions::kEaseCount] = {
    "EaseInQuad",    "EaseOutQuad",    "EaseInOutQuad",
    "EaseInCubic",   "EaseOutCubic",   "EaseInOutCubic",
    "EaseInQuart",   "EaseOutQuart",   "EaseInOutQuart",
    "EaseInQuint",   "EaseOutQuint",   "EaseInOutQuint",
    "EaseInSine",    "EaseOutSine",    "EaseInOutSine",
    "EaseInExpo",    "EaseOutExpo",    "EaseInOutExpo",
    "EaseInCirc",    "EaseOutCirc",    "EaseInOutCirc",
    "Linear",        "Spring",
    "EaseInBounce",  "EaseOutBounce",  "EaseInOutBounce",
    "EaseInBack",    "EaseOutBack",    "EaseInOutBack",
    "EaseInElastic", "EaseOutElastic", "EaseInOutElastic",
    "Step",
};

// Ease has a fixed 32-bit underlying type, so a cast can put any number in it, negative ones
// included. Both bounds are therefore tested before the value is used as an index.
bool InTable(EasingFunctions::Ease ease) {
    const auto n = static_cast<std::int32_t>(ease);
    return n >= 0 && n < EasingFunctions::kEaseCount;
}

} // namespace

// A caller has to test the result before calling through it, because a number outside the table
// gives a null pointer and not a default easing.
EasingFunctions::Function EasingFunctions::GetEasingFunction(Ease ease) noexcept {
    return InTable(ease) ? kFunctions[static_cast<int>(ease)] : nullptr;
}

EasingFunctions::Function EasingFunctions::GetEasingFunctionDerivative(Ease ease) noexcept {
    return InTable(ease) ? kDerivatives[static_cast<int>(ease)] : nullptr;
}

const char* EasingFunctions::EaseName(Ease ease) noexcept {
    return InTable(ease) ? kNames[static_cast<int>(ease)] : nullptr;
}

// The number is stored as given, without a range check, and StepD later divides by it.
void EasingFunctions::SetLastFrameDuration(float seconds) noexcept { g_lastFrameDuration.store(seconds); }
float EasingFunctions::LastFrameDuration() noexcept { return g_lastFrameDuration.load(); }

// ---- Functions ------------------------------------------------------------------------------

float EasingFunctions::EaseInQuad(float s, float end, float v) { return s + (end - s) * (v * v); }

// Expands to 2v - v * v of the range: v = 0.5 gives -0.5 * (0.5 - 2) = 0.75.
float EasingFunctions::EaseOutQuad(float s, float end, float v) { return s - (end - s) * v * (v - 2.0f); }

float EasingFunctions::EaseInOutQuad(float s, float end, float v) {
    const float e = end - s;
    float u = 2.0f * v;
    if (u < 1.0f) return s + e * (0.5f * u * u);
    // Restarts u at 0 for the second half. There the bracket is -1, giving half the range, and at
    // u = 1 it is -2, giving the full range, so the halves meet at v = 0.5.
    u -= 1.0f;
    return s - 0.5f * e * (u * (u - 2.0f) - 1.0f);
}

float EasingFunctions::EaseInCubic(float s, float end, float v) { return s + (end - s) * Cube(v); }

float EasingFunctions::EaseOutCubic(float s, float end, float v) { return s + (end - s) * (Cube(v - 1.0f) + 1.0f); }

// The first half is the In curve at half size, the second the Out curve. For v = 0.75, u is 1.5,
// Cube(-0.5) is -0.125, and 0.5 * (2 - 0.125) = 0.9375 of the range.
float EasingFunctions::EaseInOutCubic(float s, float end, float v) {
    const float e = end - s;
    const float u = 2.0f * v;
    if (u < 1.0f) return s + e * (0.5f * Cube(u));
    return s + e * (0.5f * (Cube(u - 2.0f) + 2.0f));
}

float EasingFunctions::EaseInQuart(float s, float end, float v) { return s + (end - s) * Pow4(v); }

// v - 1 runs from -1 to 0, so its fourth power falls from 1 to 0 and the subtracted bracket rises
// from -1 to 0, which carries the result from start to end.
float EasingFunctions::EaseOutQuart(float s, float end, float v) { return s - (end - s) * (Pow4(v - 1.0f) - 1.0f); }

float EasingFunctions::EaseInOutQuart(float s, float end, float v) {
    const float e = end - s;
    const float u = 2.0f * v;
    if (u < 1.0f) return s + e * (0.5f * Pow4(u));
    return s - 0.5f * e * (Pow4(u - 2.0f) - 2.0f);
}

float EasingFunctions::EaseInQuint(float s, float end, float v) { return s + (end - s) * Pow5(v); }

float EasingFunctions::EaseOutQuint(float s, float end, float v) { return s + (end - s) * (Pow5(v - 1.0f) + 1.0f); }

float EasingFunctions::EaseInOutQuint(float s, float end, float v) {
    const float e = end - s;
    const float u = 2.0f * v;
    if (u < 1.0f) return s + e * (0.5f * Pow5(u));
    return s + e * (0.5f * (Pow5(u - 2.0f) + 2.0f));
}

float EasingFunctions::EaseInSine(float s, float end, float v) {
    const float e = end - s;
    return s + e - e * std::cos(v * kHalfPi);
}

float EasingFunctions::EaseOutSine(float s, float end, float v) { return s + (end - s) * std::sin(v * kHalfPi); }

// The cosine falls from 1 to -1 as v goes from 0 to 1, so a single expression covers both halves
// and needs no branch at 0.5.
float EasingFunctions::EaseInOutSine(float s, float end, float v) {
    return s - 0.5f * (end - s) * (std::cos(kPi * v) - 1.0f);
}

// The power is never zero: at v = 0 the result is 2^-10, about 0.00098 of the range above start,
// while v = 1 gives the full range.
float EasingFunctions::EaseInExpo(float s, float end, float v) { return s + (end - s) * Pow2(10.0f * (v - 1.0f)); }

// Mirror of the In form: exact at v = 0, and short of the end by 2^-10 of the range at v = 1.
float EasingFunctions::EaseOutExpo(float s, float end, float v) { return s + (end - s) * (1.0f - Pow2(-10.0f * v)); }

// Both halves give 0.5 at v = 0.5, and each outer end is off by half of 2^-10, about 0.0005 of the
// range.
float EasingFunctions::EaseInOutExpo(float s, float end, float v) {
    const float e = end - s;
    const float u = 2.0f * v;
    if (u < 1.0f) return s + e * (0.5f * Pow2(10.0f * (u - 1.0f)));
    return s + e * (0.5f * (2.0f - Pow2(-10.0f * (u - 1.0f))));
}

// Real only for v in [-1, 1]; beyond that the root is taken of a negative number and the result is
// NaN.
float EasingFunctions::EaseInCirc(float s, float end, float v) {
    return s - (end - s) * (std::sqrt(1.0f - v * v) - 1.0f);
}

// Shifted by one against the In form, so the root is real for v in [0, 2].
float EasingFunctions::EaseOutCirc(float s, float end, float v) {
    return s + (end - s) * std::sqrt(1.0f - Sq(v - 1.0f));
}

// Choosing the half by u keeps the roots real for v in [-0.5, 1.5]; outside that interval the
// result is NaN.
float EasingFunctions::EaseInOutCirc(float s, float end, float v) {
    const float e = end - s;
    const float u = 2.0f * v;
    if (u < 1.0f) return s - 0.5f * e * (std::sqrt(1.0f - u * u) - 1.0f);
    return s + e * (0.5f * (std::sqrt(1.0f - Sq(u - 2.0f)) + 1.0f));
}

float EasingFunctions::Linear(float s, float end, float v) { return s + (end - s) * Clamp01(v); }

// A growing oscillation rate, 0.2 + 2.5 w^3, is damped by (1 - w)^2.2, and the leading factor
// shrinks from 2.2 to 1. At w = 0 the second bracket is 0 and at w = 1 both are 1, so the ends are
// hit. Between them the result overshoots, to about 1.08 of the range near w = 0.55.
float EasingFunctions::Spring(float s, float end, float v) {
    const float w = Clamp01(v);
    const float g = (1.0f + 1.2f * (1.0f - w)) *
                    (w + std::pow(1.0f - w, 2.2f) * std::sin(kPi * w * (0.2f + 2.5f * Cube(w))));
    return s + (end - s) * g;
}

// Plays the Out bounce backwards and upside down. With range 1 and v = 0.5 this is 1 -
// EaseOutBounce(0.5) = 1 - 0.765625 = 0.234375.
float EasingFunctions::EaseInBounce(float s, float end, float v) {
    const float e = end - s;
    return s + e - EaseOutBounce(0.0f, e, 1.0f - v);
}

// Four parabolas of equal curvature that touch 1 at every threshold. For v = 0.5 the second arc
// applies: w is about -0.04545, 7.5625 * w * w is 0.015625, and adding 0.75 gives 0.765625.
float EasingFunctions::EaseOutBounce(float s, float end, float v) {
    const float e = end - s;
    float g;
    if (v < kBounce1) {
        g = kBounceK * v * v;
    } else if (v < kBounce2) {
        const float w = v - kBounceOff1;
        // The added constant is the arc's lowest level, 1 - 7.5625 * h * h for half-width h. Here
        // h = 0.5 / 2.75 gives 1 - 0.25; the next arcs halve h each time, giving 1 - 0.0625 and 1
        // - 0.015625. Changing a threshold alone would open a gap between arcs.
        g = kBounceK * w * w + 0.75f;
    } else if (static_cast<double>(v) < kBounce3) {
        const float w = v - kBounceOff2;
        g = kBounceK * w * w + 0.9375f;
    } else {
        const float w = v - kBounceOff3;
        g = kBounceK * w * w + 0.984375f;
    }
    return s + e * g;
}

// Both halves pass start 0 and the bare range to the helper and add s once themselves, so the
// offset is not scaled by 0.5.
float EasingFunctions::EaseInOutBounce(float s, float end, float v) {
    const float e = end - s;
    if (v < 0.5f) return s + 0.5f * (e - EaseOutBounce(0.0f, e, 1.0f - 2.0f * v));
    return s + 0.5f * EaseOutBounce(0.0f, e, 2.0f * v - 1.0f) + 0.5f * e;
}

// Runs below start until v = 1.70158 / 2.70158, about 0.63, so callers must accept values outside
// the start to end range even for v inside [0, 1].
float EasingFunctions::EaseInBack(float s, float end, float v) {
    return s + (end - s) * (v * v * (kBackPlusOne * v - kBack));
}

float EasingFunctions::EaseOutBack(float s, float end, float v) {
    const float w = v - 1.0f;
    return s + (end - s) * (w * w * (kBackPlusOne * w + kBack) + 1.0f);
}

// The larger constant keeps a visible swing although each half has only half the height. The
// halves meet at 0.5 because the two constants differ by exactly 1.
float EasingFunctions::EaseInOutBack(float s, float end, float v) {
    const float e = end - s;
    const float u = 2.0f * v;
    if (u < 1.0f) return s + e * (0.5f * u * u * (kBackInOutPlusOne * u - kBackInOut));
    const float w = u - 2.0f;
    return s + e * (0.5f * (w * w * (kBackInOutPlusOne * w + kBackInOut) + 2.0f));
}

float EasingFunctions::EaseInElastic(float s, float end, float v) {
    const float e = end - s;
    // The guards make the ends exact: the formula itself would give about -0.0005 of the range at
    // v = 0. They also hold the result constant outside [0, 1].
    if (v <= 0.0f) return s;
    if (v >= 1.0f) return e + s;
    return s + e * (Pow2(10.0f * v - 10.0f) * std::sin(((10.0f * v - 10.75f) * -kPi * 2.0f) / 3.0f));
}

// A decaying sine around the end value with period 0.3. At v = 0.1 the power is 0.5 and the sine
// of pi / 6 is 0.5, so the result is already 1.25 of the range. Without the upper guard v = 1
// would stop about 0.0005 too high.
float EasingFunctions::EaseOutElastic(float s, float end, float v) {
    const float e = end - s;
    if (v <= 0.0f) return s;
    if (v >= 1.0f) return e + s;
    return s + e * (Pow2(-10.0f * v) * std::sin(((10.0f * v - 0.75f) * kPi * 2.0f) / 3.0f) + 1.0f);
}

float EasingFunctions::EaseInOutElastic(float s, float end, float v) {
    if (v <= 0.0f) return s;
    if (v >= 1.0f) return (end - s) + s;
    const float u = 2.0f * v;
    if (u < 1.0f) return 0.5f * EaseInElastic(s, end, u);
    return 0.5f * EaseOutElastic(s, end, u - 1.0f) + 0.5f;
}

// The jump belongs to the upper side: v = 0.5 already returns end, and a NaN fails the comparison
// and returns start.
float EasingFunctions::Step(float start, float end, float v) { return v >= 0.5f ? end : start; }

// ---- Derivatives ----------------------------------------------------------------------------

float EasingFunctions::LinearD(float s, float end, float) { return end - s; }

float EasingFunctions::EaseInQuadD(float s, float end, float v) { return 2.0f * (end - s) * v; }

// Simplifies to 2 * e * (1 - v): twice the range at the start, zero at the end.
float EasingFunctions::EaseOutQuadD(float s, float end, float v) {
    const float e = end - s;
    return -e * v - e * (v - 2.0f);
}

float EasingFunctions::EaseInOutQuadD(float s, float end, float v) {
    const float e = end - s;
    const float u = 2.0f * v;
    if (u < 1.0f) return e * u;
    return e * (1.0f - (u - 1.0f));
}

float EasingFunctions::EaseInCubicD(float s, float end, float v) { return 3.0f * (end - s) * v * v; }

float EasingFunctions::EaseOutCubicD(float s, float end, float v) { return 3.0f * (end - s) * Sq(v - 1.0f); }

float EasingFunctions::EaseInOutCubicD(float s, float end, float v) {
    const float u = 2.0f * v;
    const float w = u < 1.0f ? u : u - 2.0f;
    return 1.5f * (end - s) * w * w;
}

float EasingFunctions::EaseInQuartD(float s, float end, float v) { return 4.0f * (end - s) * Cube(v); }

// The cube of v - 1 is negative before the end, and the minus sign turns it into a rising slope.
float EasingFunctions::EaseOutQuartD(float s, float end, float v) { return -4.0f * (end - s) * Cube(v - 1.0f); }

float EasingFunctions::EaseInOutQuartD(float s, float end, float v) {
    const float e = end - s;
    const float u = 2.0f * v;
    if (u < 1.0f) return 2.0f * e * Cube(u);
    return -2.0f * e * Cube(u - 2.0f);
}

float EasingFunctions::EaseInQuintD(float s, float end, float v) { return 5.0f * (end - s) * Pow4(v); }

float EasingFunctions::EaseOutQuintD(float s, float end, float v) { return 5.0f * (end - s) * Pow4(v - 1.0f); }

float EasingFunctions::EaseInOutQuintD(float s, float end, float v) {
    const float u = 2.0f * v;
    const float w = u < 1.0f ? u : u - 2.0f;
    return 2.5f * (end - s) * Pow4(w);
}

float EasingFunctions::EaseInSineD(float s, float end, float v) {
    return 0.5f * kPi * (end - s) * std::sin(v * kHalfPi);
}

float EasingFunctions::EaseOutSineD(float s, float end, float v) { return kHalfPi * (end - s) * std::cos(v * kHalfPi); }

float EasingFunctions::EaseInOutSineD(float s, float end, float v) {
    return 0.5f * kPi * (end - s) * std::sin(v * kPi);
}

float EasingFunctions::EaseInExpoD(float s, float end, float v) {
    return kTenLn2 * (end - s) * Pow2(10.0f * (v - 1.0f));
}

// The exponent 1 - 10v holds the extra doubling that pairs with kFiveLn2.
float EasingFunctions::EaseOutExpoD(float s, float end, float v) {
    return kFiveLn2 * (end - s) * Pow2(1.0f - 10.0f * v);
}

float EasingFunctions::EaseInOutExpoD(float s, float end, float v) {
    const float e = end - s;
    const float u = 2.0f * v;
    const float p = Pow2(10.0f * (u - 1.0f));
    if (u < 1.0f) return kFiveLn2 * e * p;
    return kFiveLn2 * e / p;
}

// The divisor reaches 0 at v = 1, where the circle is vertical, so a nonzero range gives an
// infinite slope there and NaN beyond it.
float EasingFunctions::EaseInCircD(float s, float end, float v) {
    return (end - s) * v / std::sqrt(1.0f - v * v);
}

// Here the vertical end is v = 0: w is -1, the root is 0 and the slope is infinite for a nonzero
// range.
float EasingFunctions::EaseOutCircD(float s, float end, float v) {
    const float w = v - 1.0f;
    return -(end - s) * w / std::sqrt(1.0f - w * w);
}

float EasingFunctions::EaseInOutCircD(float s, float end, float v) {
    const float e = end - s;
    const float u = 2.0f * v;
    if (u < 1.0f) return e * u / (2.0f * std::sqrt(1.0f - u * u));
    const float w = u - 2.0f;
    return -e * w / (2.0f * std::sqrt(1.0f - w * w));
}

// The level constants vanish on differentiation, leaving only the arc centre o. The slope flips at
// each impact: for range 1 it is 5.5 just before v = 1 / 2.75 and -2.75 just after.
float EasingFunctions::EaseOutBounceD(float s, float end, float v) {
    const float e = end - s;
    float o;
    if (v < kBounce1) o = 0.0f;
    else if (v < kBounce2) o = kBounceOff1;
    else if (static_cast<double>(v) < kBounce3) o = kBounceOff2;
    else o = kBounceOff3;
    return 2.0f * kBounceK * e * (v - o);
}

// Mirroring both axes negates the slope twice, so the sign stays and only the argument is
// reversed.
float EasingFunctions::EaseInBounceD(float s, float end, float v) { return EaseOutBounceD(0.0f, end - s, 1.0f - v); }

float EasingFunctions::EaseInOutBounceD(float s, float end, float v) {
    const float e = end - s;
    if (v < 0.5f) return 0.5f * EaseOutBounceD(0.0f, e, 1.0f - 2.0f * v);
    return 0.5f * EaseOutBounceD(0.0f, e, 2.0f * v - 1.0f);
}

float EasingFunctions::EaseInBackD(float s, float end, float v) {
    const float e = end - s;
    // The literals are 3 * kBackPlusOne and 2 * kBack worked out, so they must change together
    // with those constants.
    return 8.10474f * e * v * v - 3.40316f * e * v;
}

float EasingFunctions::EaseOutBackD(float s, float end, float v) {
    const float w = v - 1.0f;
    return (end - s) * (kBackPlusOne * w * w + 2.0f * w * (kBackPlusOne * w + kBack));
}

float EasingFunctions::EaseInOutBackD(float s, float end, float v) {
    const float e = end - s;
    const float u = 2.0f * v;
    if (u < 1.0f) return 0.5f * kBackInOutPlusOne * e * u * u + e * u * (kBackInOutPlusOne * u - kBackInOut);
    const float w = u - 2.0f;
    return 0.5f * e * (kBackInOutPlusOne * w * w + 2.0f * w * (kBackInOutPlusOne * w + kBackInOut));
}

// Product rule on the decaying sine, with theta equal to the angle in EaseOutElastic. p holds one
// extra factor of 2, hence pi / 0.3 in place of 2 pi / 0.3, and 5 ln 2 in place of 10 ln 2. There
// are no end guards here, so the slope goes on varying where the function is held constant.
float EasingFunctions::EaseOutElasticD(float s, float end, float v) {
    const float e = end - s;
    const float w = v;
    const float theta = (w - 0.075f) * kTwoPi / 0.3f;
    const float p = Pow2(1.0f - 10.0f * w);
    return (e * kPi * p * std::cos(theta)) / 0.3f - kFiveLn2 * e * p * std::sin(theta);
}

float EasingFunctions::EaseInElasticD(float s, float end, float v) { return EaseOutElasticD(s, end, 1.0f - v); }

float EasingFunctions::EaseInOutElasticD(float s, float end, float v) {
    const float e = end - s;
    const float u = v - 1.0f;
    const float p = Pow2(10.0f * u);
    if (v < 1.0f) {
        return -kFiveLn2 * e * p * std::sin((u - 2.0f) * kTwoPi / 0.3f) -
               e * kPi * p * std::cos((u - 0.075f) * kTwoPi / 0.3f) / 0.3f;
    }
    return e * kPi * std::cos((u - 0.075f) * kTwoPi / 0.3f) / (0.3f * p) -
           kFiveLn2 * e * std::sin((u - 0.075f) * kTwoPi / 0.3f) / p;
}

float EasingFunctions::SpringD(float s, float end, float v) {
    const float e = end - s;
    const float w = Clamp01(v);
    const float k = 2.5f * Cube(w) + 0.2f;
    // The angle's own slope is pi * k + 7.5 * pi * w^3, and 7.5 * pi is the 23.561945 in the
    // cosine term below.
    const float phi = kPi * w * k;
    const float r = 1.0f - w;
    return e * (1.0f + 6.0f * r / 5.0f) *
               (1.0f + std::pow(r, 2.2f) * (23.561945f * Cube(w) + kPi * k) * std::cos(phi) -
                2.2f * std::pow(r, 1.2f) * std::sin(phi)) -
           6.0f * e * (w / 5.0f + std::pow(r, 2.2f) * std::sin(phi));
}

float EasingFunctions::StepD(float s, float end, float v) {
    // Treats the jump as taking one frame: with range 1 and the assumed 1/30 s the slope is 30.
    // The match is exact, so a sample that lands beside 0.5 gets 0, and a stored duration of 0
    // would make the slope infinite.
    if (v == 0.5f) return (end - s) / LastFrameDuration();
    return 0.0f;
}

} // namespace ZRCoreRender::Curve
