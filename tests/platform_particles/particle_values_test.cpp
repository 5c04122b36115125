// Keyframe curves, min-max curves and gradients of the particle simulation, against values
// computed by hand from the curve and gradient definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/particles/ParticleValues.h"

namespace orvik::particles::particle_values_test {
namespace {

// An absolute tolerance, suited to the small magnitudes used here, which stay below 10.
constexpr float kTol = 1e-4f;

// Keyframe arguments run time, value, in tangent, out tangent. With both inner tangents at zero
// the segment follows 3s^2 - 2s^3.
AnimationCurve Ease01() { return AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0)}); }

// The last two Keyframe arguments are the in weight and the out weight. A segment uses the out
// side of its left key and the in side of its right key, so w0 and w1 land there and the outer
// sides keep 1/3.
AnimationCurve Weighted01(float w0, float w1) {
    return AnimationCurve({Keyframe(0, 0, 0, 0, 1.0f / 3, w0), Keyframe(1, 1, 0, 0, w1, 1.0f / 3)});
}

// Takes the key by value and returns the changed copy, so it can be used inside an initializer
// list.
Keyframe WeightedOn(Keyframe k, WeightedMode mode) {
    k.weightedMode = mode;
    return k;
}

// Two keys of equal value, so an evaluation between 0 and 1 runs through a segment and still gives
// the constant.
AnimationCurve Flat(float value) { return AnimationCurve({Keyframe(0, value), Keyframe(1, value)}); }

struct CurveCase {
    std::string name;
    AnimationCurve curve;
    float t;
    float expected;
};

TEST(ParticleCurve, EvaluatesSegmentsByHand) {
    const float inf = std::numeric_limits<float>::infinity();
    // The ease value at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625. The infinite tangent case
    // samples at 0.9, close to the right key, to show that the left value 1 holds across the
    // segment instead of blending towards 5.
    const std::vector<CurveCase> cases = {
        {"line inside", AnimationCurve::Linear(0, 0, 1, 2), 0.25f, 0.5f},
        {"line at the last key", AnimationCurve::Linear(0, 0, 1, 2), 1.0f, 2.0f},
        // flat tangents, weights 1/3: 3s^2 - 2s^3
        {"ease at 0.25", Ease01(), 0.25f, 0.15625f},
        {"ease at 0.5", Ease01(), 0.5f, 0.5f},
        // weights 0: control points on the ends, the segment is the straight line
        {"weights 0 make a line", Weighted01(0, 0), 0.3f, 0.3f},
        // weights 1: x(u) = 3u - 6u^2 + 4u^3, y(u) = 3u^2 - 2u^3; u = 0.25 gives (0.4375, 0.15625)
        {"weights 1", Weighted01(1, 1), 0.4375f, 0.15625f},
        // weighted only on the other sides: both sides fall back to 1/3, the ease curve
        {"unweighted sides ignore weights",
         AnimationCurve({WeightedOn(Keyframe(0, 0, 0, 0, 0.9f, 0.0f), WeightedMode::In),
                         WeightedOn(Keyframe(1, 1, 0, 0, 0.0f, 0.9f), WeightedMode::Out)}),
         0.25f, 0.15625f},
        {"infinite tangent holds", AnimationCurve({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)}), 0.9f, 1.0f},
        {"no keys", AnimationCurve(), 0.5f, 0.0f},
        {"one key", AnimationCurve({Keyframe(0.3f, 4.0f)}), 7.0f, 4.0f},
        {"keys sorted on construction", AnimationCurve({Keyframe(1, 2, 2, 2), Keyframe(0, 0, 2, 2)}), 0.5f, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, kTol) << c.name;
}

// The curve is the line from (0, 0) to (1, 1), so its result equals the wrapped time and each
// expected value can be read as the time after wrapping.
TEST(ParticleCurve, WrapModesBeforeAndAfterTheKeys) {
    struct WrapCase {
        WrapMode mode;
        float t;
        float expected;
    };
    // Loop subtracts the whole periods: -0.25 becomes 0.75. PingPong has a period of 2 and runs
    // backwards in its second half, so 1.25 becomes 2 - 1.25 = 0.75, even times land on 0 and odd
    // times on 1.
    const std::vector<WrapCase> cases = {
        {WrapMode::Clamp, -0.5f, 0.0f}, {WrapMode::Clamp, 1.5f, 1.0f}, {WrapMode::Once, 7.0f, 1.0f},
        {WrapMode::Loop, 1.25f, 0.25f}, {WrapMode::Loop, -0.25f, 0.75f}, {WrapMode::Loop, 3.5f, 0.5f},
        {WrapMode::PingPong, 1.25f, 0.75f}, {WrapMode::PingPong, -0.25f, 0.25f}, {WrapMode::PingPong, 2.25f, 0.25f},
        {WrapMode::PingPong, -1.25f, 0.75f}, {WrapMode::PingPong, 2.0f, 0.0f}, {WrapMode::PingPong, 3.0f, 1.0f},
    };
    // Both wrap modes are set because negative times use the one before the first key and times
    // above 1 use the one after the last key.
    for (const auto& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
        curve.setPreWrapMode(c.mode);
        curve.setPostWrapMode(c.mode);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, kTol) << "mode " << int(c.mode) << " t " << c.t;
    }
}

TEST(ParticleCurve, ClampedLifetimeCurveKeepsItsLastValue) {
    // keys at 0.2 and 0.8: clamped, the end of life keeps the 0.8 value; looped it would not
    AnimationCurve curve({Keyframe(0.2f, 3.0f, 0, 0), Keyframe(0.8f, 7.0f, 0, 0)});
    EXPECT_NEAR(curve.Evaluate(0.95f), 7.0f, kTol);
    EXPECT_NEAR(curve.Evaluate(0.05f), 3.0f, kTol);
    // The loop period is the span of the keys, 0.8 - 0.2 = 0.6, and not the unit interval.
    curve.setPostWrapMode(WrapMode::Loop);
    // 0.95 wraps to 0.35: a quarter of the segment, 3 + 4 * 0.15625
    EXPECT_NEAR(curve.Evaluate(0.95f), 3.625f, kTol);
}

// AddKey returns the index at which the key was placed, not the order of insertion. The key at 0
// goes in front of the one at 1 and also reports 0; the key at 0.5 then fits between them at 1.
TEST(ParticleCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 1.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 5.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 2.0f), 1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[0].value, 5.0f);
    EXPECT_FLOAT_EQ(curve.keys()[2].value, 1.0f);
}

TEST(ParticleMinMaxCurve, FourModes) {
    struct Case {
        std::string name;
        MinMaxCurve curve;
        float time, lerp, expected;
    };
    // The constructor overload selects the mode, so a leading 2 is a multiplier when curves follow
    // and the lower bound when another number follows. Two curves give 2 * (1 + (3 - 1) * 0.5) =
    // 4, and two constants give 2 + 4 * 0.25 = 3.
    const std::vector<Case> cases = {
        {"constant ignores time and lerp", MinMaxCurve(3.0f), 0.7f, 0.9f, 3.0f},
        {"curve times multiplier", MinMaxCurve(2.0f, AnimationCurve::Linear(0, 0, 1, 1)), 0.5f, 0.9f, 1.0f},
        {"two curves", MinMaxCurve(2.0f, Flat(1), Flat(3)), 0.3f, 0.5f, 4.0f},
        {"two constants", MinMaxCurve(2.0f, 6.0f), 0.1f, 0.25f, 3.0f},
        {"two constants at the upper end", MinMaxCurve(2.0f, 6.0f), 0.1f, 1.0f, 6.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time, c.lerp), c.expected, kTol) << c.name;
}

void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, kTol) << what;
    EXPECT_NEAR(actual.g, expected.g, kTol) << what;
    EXPECT_NEAR(actual.b, expected.b, kTol) << what;
    EXPECT_NEAR(actual.a, expected.a, kTol) << what;
}

// Alpha keys are written as alpha, then time. Alpha falls from 1 to 0 while red turns to blue, so
// a mix-up between the colour and alpha tracks shows in the result.
Gradient RedToBlue(GradientMode mode) {
    return Gradient({{Color(1, 0, 0, 1), 0.0f}, {Color(0, 0, 1, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}}, mode);
}

TEST(ParticleGradient, BlendModes) {
    struct Case {
        std::string name;
        Gradient gradient;
        float t;
        Color expected;
    };
    // sRGB of the linear-light midpoint of 0 and 1: 1.055 * 0.5^(1/2.4) - 0.055
    const float mid = 1.055f * std::pow(0.5f, 1.0f / 2.4f) - 0.055f;
    const Gradient blackToWhite({{Color(0, 0, 0, 1), 0.0f}, {Color(1, 1, 1, 1), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}},
                                GradientMode::PerceptualBlend);
    // Alpha comes from the alpha keys and not from the colours: the fixed case returns alpha 0
    // although its blue key has alpha 1. In the three-key case 0.75 is halfway between the keys at
    // 0.5 and 1, giving green 0.5, and alpha is 0.2 + 0.4 * 0.75 = 0.5.
    const std::vector<Case> cases = {
        {"blend", RedToBlue(GradientMode::Blend), 0.25f, Color(0.75f, 0, 0.25f, 0.75f)},
        {"fixed takes the next key", RedToBlue(GradientMode::Fixed), 0.25f, Color(0, 0, 1, 0)},
        {"fixed on a key", RedToBlue(GradientMode::Fixed), 0.0f, Color(1, 0, 0, 1)},
        {"before the first key", RedToBlue(GradientMode::Blend), -1.0f, Color(1, 0, 0, 1)},
        {"after the last key", RedToBlue(GradientMode::Blend), 2.0f, Color(0, 0, 1, 0)},
        {"perceptual midpoint", blackToWhite, 0.5f, Color(mid, mid, mid, 1)},
        {"default is opaque white", Gradient(), 0.4f, Color(1, 1, 1, 1)},
        {"no keys", Gradient({}, {}), 0.4f, Color(1, 1, 1, 1)},
        {"three colour keys, alpha apart",
         Gradient({{Color(0, 0, 0, 1), 0.0f}, {Color(1, 0, 0, 1), 0.5f}, {Color(1, 1, 0, 1), 1.0f}}, {{0.2f, 0.0f}, {0.6f, 1.0f}}),
         0.75f, Color(1, 0.5f, 0, 0.5f)},
    };
    for (const auto& c : cases) ExpectColor(c.gradient.Evaluate(c.t), c.expected, c.name);
}

TEST(ParticleMinMaxGradient, FiveModes) {
    struct Case {
        std::string name;
        MinMaxGradient gradient;
        float time, lerp;
        Color expected;
    };
    // For two gradients both are evaluated at the time and then mixed by the lerp: (0.75, 0, 0.25,
    // 0.75) halfway to white is (0.875, 0.5, 0.625, 0.875). The random colour case has different
    // time and lerp values so that using the wrong one would show.
    const std::vector<Case> cases = {
        {"colour", MinMaxGradient(Color(0.2f, 0.4f, 0.6f, 0.8f)), 0.5f, 0.5f, Color(0.2f, 0.4f, 0.6f, 0.8f)},
        {"gradient at the time", MinMaxGradient(RedToBlue(GradientMode::Blend)), 0.25f, 0.9f, Color(0.75f, 0, 0.25f, 0.75f)},
        {"two colours by the lerp", MinMaxGradient(Color(0, 0, 0, 0), Color(1, 1, 1, 1)), 0.9f, 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f)},
        {"two gradients", MinMaxGradient(RedToBlue(GradientMode::Blend), Gradient()), 0.25f, 0.5f,
         Color(0.875f, 0.5f, 0.625f, 0.875f)},
        {"random colour uses the lerp, not the time", MinMaxGradient::RandomColor(RedToBlue(GradientMode::Blend)), 0.9f, 0.25f,
         Color(0.75f, 0, 0.25f, 0.75f)},
    };
    for (const auto& c : cases) ExpectColor(c.gradient.Evaluate(c.time, c.lerp), c.expected, c.name);
}

}  // namespace
}  // namespace orvik::particles::particle_values_test
