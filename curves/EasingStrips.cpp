/*
 * Holds cubic Bezier control points that reproduce or approximate the easing curves on the unit
 * square, and finds the strip for a kind. A strip is a chain of segments: a key, its out handle,
 * the next key's in handle, the next key, and so on, with inner keys shared by both neighbours. A
 * strip of k segments therefore has 3k + 1 points, the length that the curve builder validates.
 * Lookups return views of constant arrays, so nothing is copied or owned by the caller.
 */
#include "curves/EasingStrips.h"

namespace ZRCoreRender::Curve {

namespace {

// clang-format off
constexpr orvik::Vector2 kLiner[] = {{0.0f, 0.0f}, {0.3f, 0.3f}, {0.6f, 0.6f}, {1.0f, 1.0f}};
// Exact, not fitted: handles at x = 1/3 and 2/3 make x equal to the parameter t, and the heights
// 0, 0, 1/3, 1 reduce to t * t.
constexpr orvik::Vector2 kEaseInQuad[] = {{0.0f, 0.0f}, {0.333333f, 0.0f}, {0.666667f, 0.333333f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseOutQuad[] = {{0.0f, 0.0f}, {0.333333f, 0.666667f}, {0.666667f, 1.0f}, {1.0f, 1.0f}};
// Two segments of half width and height that share the key (0.5, 0.5), hence 7 points.
constexpr orvik::Vector2 kEaseInOutQuad[] = {{0.0f, 0.0f}, {0.166667f, 0.0f}, {0.333333f, 0.166667f}, {0.5f, 0.5f}, {0.666667f, 0.833333f}, {0.833333f, 1.0f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseInCubic[] = {{0.0f, 0.0f}, {0.333333f, 0.0f}, {0.666667f, 0.0f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseOutCubic[] = {{0.0f, 0.0f}, {0.333333f, 1.0f}, {0.666667f, 1.0f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseInOutCubic[] = {{0.0f, 0.0f}, {0.166667f, 0.0f}, {0.333333f, 0.0f}, {0.5f, 0.5f}, {0.666667f, 1.0f}, {0.833333f, 1.0f}, {1.0f, 1.0f}};
// A fourth power exceeds one cubic segment, so this is an approximation. At t = 0.5 the strip
// passes through about (0.5621, 0.1001), where 0.5621^4 is about 0.0998. The handle below 0
// steepens the arrival; the curve's keys stay at 0 and 1.
constexpr orvik::Vector2 kEaseInQuart[] = {{0.0f, 0.0f}, {0.434789f, 0.006062f}, {0.730901f, -0.07258f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseOutQuart[] = {{0.0f, 0.0f}, {0.269099f, 1.072581f}, {0.565211f, 0.993938f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseInOutQuart[] = {{0.0f, 0.0f}, {0.217394f, 0.003031f}, {0.365451f, -0.036291f}, {0.5f, 0.5f}, {0.634549f, 1.03629f}, {0.782606f, 0.996969f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseInQuint[] = {{0.0f, 0.0f}, {0.519568f, 0.012531f}, {0.774037f, -0.118927f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseOutQuint[] = {{0.0f, 0.0f}, {0.225963f, 1.11926f}, {0.481099f, 0.987469f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseInOutQuint[] = {{0.0f, 0.0f}, {0.259784f, 0.006266f}, {0.387018f, -0.059463f}, {0.5f, 0.5f}, {0.612982f, 1.05963f}, {0.740549f, 0.993734f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseInSine[] = {{0.0f, 0.0f}, {0.36078f, -0.000436f}, {0.673486f, 0.486554f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseOutSine[] = {{0.0f, 0.0f}, {0.330931f, 0.520737f}, {0.641311f, 1.000333f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseInOutSine[] = {{0.0f, 0.0f}, {0.18039f, -0.000217f}, {0.336743f, 0.243277f}, {0.5f, 0.5f}, {0.665465f, 0.760338f}, {0.820656f, 1.000167f}, {1.0f, 1.0f}};
// The keys sit at exactly 0 and 1, whereas the function EaseInExpo starts about 0.00098 above 0.
constexpr orvik::Vector2 kEaseInExpo[] = {{0.0f, 0.0f}, {0.636963f, 0.0199012f}, {0.844333f, -0.0609379f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseOutExpo[] = {{0.0f, 0.0f}, {0.155667f, 1.060938f}, {0.363037f, 0.980099f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseInOutExpo[] = {{0.0f, 0.0f}, {0.318482f, 0.009951f}, {0.422167f, -0.030469f}, {0.5f, 0.5f}, {0.577833f, 1.030469f}, {0.681518f, 0.9900494f}, {1.0f, 1.0f}};
// The last handle stops just short of x = 1, so the arrival is steep but finite: 0.550199 /
// 0.001198 is a slope of about 459. Moving it to x = 1 would make that division infinite.
constexpr orvik::Vector2 kEaseInCirc[] = {{0.0f, 0.0f}, {0.55403f, 0.001198f}, {0.998802f, 0.449801f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseOutCirc[] = {{0.0f, 0.0f}, {0.001198f, 0.553198f}, {0.445976f, 0.998802f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseInOutCirc[] = {{0.0f, 0.0f}, {0.277013f, 0.000599f}, {0.499401f, 0.223401f}, {0.5f, 0.5f}, {0.500599f, 0.776599f}, {0.722987f, 0.999401f}, {1.0f, 1.0f}};
// Five segments. The key at x = 0.550666 carries the overshoot peak of 1.079651, the value Spring
// gives there.
constexpr orvik::Vector2 kSpring[] = {{0.0f, 0.0f}, {0.080285f, 0.287602f}, {0.189354f, 0.568038f}, {0.336583f, 0.828268f}, {0.384005f, 0.912086f}, {0.450141f, 1.048536f}, {0.550666f, 1.079651f}, {0.645743f, 1.10908f}, {0.697447f, 0.993654f}, {0.779498f, 0.974607f}, {0.822437f, 0.964639f}, {0.858526f, 0.992624f}, {0.897999f, 1.003668f}, {0.93173f, 1.013104f}, {0.966372f, 1.006806f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseInBounce[] = {{0.0f, 0.0f}, {0.030303f, 0.020833f}, {0.060606f, 0.020833f}, {0.0909f, 0.0f}, {0.151515f, 0.083333f}, {0.212121f, 0.083333f}, {0.2727f, 0.0f}, {0.393939f, 0.333333f}, {0.515152f, 0.333333f}, {0.6364f, 0.0f}, {0.757576f, 0.666667f}, {0.878788f, 1.0f}, {1.0f, 1.0f}};
// One segment per arc, with inner keys at the impacts where y is 1. The handle heights set the arc
// depth: in the second segment the middle is 0.25 * 1 + 0.75 * 0.666667 = 0.75, the lowest level
// in EaseOutBounce. The handles on the two sides of an impact have different slopes, which keeps
// the corner.
constexpr orvik::Vector2 kEaseOutBounce[] = {{0.0f, 0.0f}, {0.121212f, 0.0f}, {0.242424f, 0.333333f}, {0.3636f, 1.0f}, {0.484848f, 0.666667f}, {0.60606f, 0.666667f}, {0.7273f, 1.0f}, {0.787879f, 0.916667f}, {0.848485f, 0.916667f}, {0.9091f, 1.0f}, {0.939394f, 0.9791667f}, {0.969697f, 0.9791667f}, {1.0f, 1.0f}};
// Eight segments: the In strip at half size, then the Out strip at half size moved to (0.5, 0.5),
// where both sides are flat.
constexpr orvik::Vector2 kEaseInOutBounce[] = {{0.0f, 0.0f}, {0.015152f, 0.010417f}, {0.030303f, 0.010417f}, {0.0455f, 0.0f}, {0.075758f, 0.041667f}, {0.106061f, 0.041667f}, {0.1364f, 0.0f}, {0.19697f, 0.166667f}, {0.257576f, 0.166667f}, {0.3182f, 0.0f}, {0.378788f, 0.333333f}, {0.439394f, 0.5f}, {0.5f, 0.5f}, {0.560606f, 0.5f}, {0.621212f, 0.666667f}, {0.6818f, 1.0f}, {0.742424f, 0.833333f}, {0.80303f, 0.833333f}, {0.8636f, 1.0f}, {0.893939f, 0.958333f}, {0.924242f, 0.958333f}, {0.955f, 1.0f}, {0.969697f, 0.989583f}, {0.984848f, 0.989583f}, {1.0f, 1.0f}};
// Exact again: three times the handle height -0.567193 is -1.70158, the constant of EaseInBack.
constexpr orvik::Vector2 kEaseInBack[] = {{0.0f, 0.0f}, {0.333333f, 0.0f}, {0.666667f, -0.567193f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseOutBack[] = {{0.0f, 0.0f}, {0.333333f, 1.567193f}, {0.666667f, 1.0f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseInOutBack[] = {{0.0f, 0.0f}, {0.166667f, 0.0f}, {0.333333f, -0.432485f}, {0.5f, 0.5f}, {0.666667f, 1.432485f}, {0.833333f, 1.0f}, {1.0f, 1.0f}};
// Inner keys lie on zero crossings of the oscillation. In each segment the out handle reaches
// further right than the in handle, so the points are not sorted by x; sorting them would break
// the curve.
constexpr orvik::Vector2 kEaseInElastic[] = {{0.0f, 0.0f}, {0.175f, 0.00250747f}, {0.173542f, 0.0f}, {0.175f, 0.0f}, {0.4425f, -0.0184028f}, {0.3525f, 0.05f}, {0.475f, 0.0f}, {0.735f, -0.143095f}, {0.6575f, 0.383333f}, {0.775f, 0.0f}, {0.908125f, -0.586139f}, {0.866875f, -0.666667f}, {1.0f, 1.0f}};
// The In strip turned by half a turn: each point is (1 - x, 1 - y) of its counterpart, read in
// reverse order. An edit to one has to be mirrored in the other.
constexpr orvik::Vector2 kEaseOutElastic[] = {{0.0f, 0.0f}, {0.133125f, 1.666667f}, {0.091875f, 1.586139f}, {0.225f, 1.0f}, {0.3425f, 0.616667f}, {0.265f, 1.143095f}, {0.525f, 1.0f}, {0.6475f, 0.95f}, {0.5575f, 1.0184028f}, {0.825f, 1.0f}, {0.826458f, 1.0f}, {0.825f, 0.9974925f}, {1.0f, 1.0f}};
constexpr orvik::Vector2 kEaseInOutElastic[] = {{0.0f, 0.0f}, {0.0875f, 0.001254f}, {0.086771f, 0.0f}, {0.0875f, 0.0f}, {0.22125f, -0.009201f}, {0.17625f, 0.025f}, {0.2375f, 0.0f}, {0.3675f, -0.071548f}, {0.32875f, 0.191667f}, {0.3875f, 0.0f}, {0.454063f, -0.29307f}, {0.433438f, -0.333334f}, {0.5f, 0.5f}, {0.5665625f, 1.333334f}, {0.5459375f, 1.29307f}, {0.6125f, 1.0f}, {0.67125f, 0.808334f}, {0.6325f, 1.071548f}, {0.7625f, 1.0f}, {0.82375f, 0.975f}, {0.77875f, 1.009201f}, {0.9125f, 1.0f}, {0.913229f, 1.0f}, {0.9125f, 0.9987463f}, {1.0f, 1.0f}};
// clang-format on

using Ease = EasingFunctions::Ease;

// Pairs a kind with a view of its array; the span keeps the length, which differs between kinds.
struct StripEntry {
    Ease kind;
    std::span<const orvik::Vector2> points;
};

// Searched by kind, so unlike the function tables the order here carries no meaning. Linear and
// Step have no entry, which is why the curve builder treats them separately.
constexpr StripEntry kStrips[] = {
    {Ease::EaseInQuad, kEaseInQuad},
    {Ease::EaseOutQuad, kEaseOutQuad},
    {Ease::EaseInOutQuad, kEaseInOutQuad},
    {Ease::EaseInCubic, kEaseInCubic},
    {Ease::EaseOutCubic, kEaseOutCubic},
    {Ease::EaseInOutCubic, kEaseInOutCubic},
    {Ease::EaseInQuart, kEaseInQuart},
    {Ease::EaseOutQuart, kEaseOutQuart},
    {Ease::EaseInOutQuart, kEaseInOutQuart},
    {Ease::EaseInQuint, kEaseInQuint},
    {Ease::EaseOutQuint, kEaseOutQuint},
    {Ease::EaseInOutQuint, kEaseInOutQuint},
    {Ease::EaseInSine, kEaseInSine},
    {Ease::EaseOutSine, kEaseOutSine},
    {Ease::EaseInOutSine, kEaseInOutSine},
    {Ease::EaseInExpo, kEaseInExpo},
    {Ease::EaseOutExpo, kEaseOutExpo},
    {Ease::EaseInOutExpo, kEaseInOutExpo},
    {Ease::EaseInCirc, kEaseInCirc},
    {Ease::EaseOutCirc, kEaseOutCirc},
    {Ease::EaseInOutCirc, kEaseInOutCirc},
    {Ease::Spring, kSpring},
    {Ease::EaseInBounce, kEaseInBounce},
    {Ease::EaseOutBounce, kEaseOutBounce},
    {Ease::EaseInOutBounce, kEaseInOutBounce},
    {Ease::EaseInBack, kEaseInBack},
    {Ease::EaseOutBack, kEaseOutBack},
    {Ease::EaseInOutBack, kEaseInOutBack},
    {Ease::EaseInElastic, kEaseInElastic},
    {Ease::EaseOutElastic, kEaseOutElastic},
    {Ease::EaseInOutElastic, kEaseInOutElastic},
};

} // namespace

// A linear search over a short list that returns the first match. The view stays valid for the
// whole run, because the arrays have static storage.
std::span<const orvik::Vector2> EasingStrip(EasingFunctions::Ease kind) noexcept {
    for (const auto& entry : kStrips) {
        if (entry.kind == kind) return entry.points;
    }
    // Reached for Linear, Step and numbers that are no kind. An empty strip is shorter than the
    // four points required, so callers must test for it before building a curve.
    return {};
}

// The straight line is available only here: its four points lie on y = x, and EasingStrip returns
// an empty view for Linear.
std::span<const orvik::Vector2> LinerStrip() noexcept { return kLiner; }

} // namespace ZRCoreRender::Curve
