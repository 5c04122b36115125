/*
 * Checks keyframe curves by evaluating them at given times, by building them from host JSON or
 * control-point triples, and by converting them to and from engine curves. Two small builders
 * supply keyframes, which go into a typed curve whose Evaluate result or component engine curves
 * are then compared. Host handles are absolute points, while keyframes store a slope and a weight
 * relative to the gap between neighbouring keys, so many expected numbers are worked out from that
 * rule. Each test builds its own curves, so no state passes between tests and their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "curves/AnimationCurveConvertHelper.h"
#include "curves/OrvikCurve.h"
#include "curves/ZRAnimationCurve.h"
#include "curves/ZRAnimationCurveHelper.h"
#include "curves/ZRAnimationNativeHelper.h"

namespace typed_curve_test {

using namespace ZRCoreRender::Curve;
using orvik::WrapMode;

namespace {

// The same slope serves both sides of the key. With weights of 1/3 and a slope equal to the rise
// between two keys one second apart, the segment is an exact straight line, which makes the
// expected integers easy to work out.
ZRAnimationCurveKeyFrame<std::int32_t> IntKey(float time, int value, float slope) {
    ZRAnimationCurveKeyFrame<std::int32_t> k;
    k.time = time;
    k.value = value;
    // The weights go into x and y and the slopes into z and w. HostCurve.EdgeCases reads the in
    // weight from x and the in slope from z, so this order must match the converter's.
    k.int_inS_ouS_inW_outW = orvik::Vector4(1.0f / 3.0f, 1.0f / 3.0f, slope, slope);
    return k;
}

// Slopes and weights keep their defaults, which are zero for the vector keys used below. A test
// that needs handles sets them on the returned key.
template <class T>
ZRAnimationCurveKeyFrame<T> Key(float time, T value) {
    ZRAnimationCurveKeyFrame<T> k;
    k.time = time;
    k.value = value;
    return k;
}

}  // namespace

TEST(ZRAnimationCurve, IntegerRule) {
    ZRAnimationCurve<std::int32_t> up(WrapMode::Once, WrapMode::Once);
    up.UpdateKeyFrames({IntKey(0, 0, 10), IntKey(1, 10, 10)});   // a straight line 0 -> 10
    ZRAnimationCurve<std::int32_t> down(WrapMode::Once, WrapMode::Once);
    // The slope -10 equals (0 - 10) / 1, so this line is straight too and mirrors the rising one.
    down.UpdateKeyFrames({IntKey(0, 10, -10), IntKey(1, 0, -10)});
    // Rounding goes towards the value the curve is coming from, so 3.7 gives 3 on the way up and 4
    // on the way down. The next integer shows only once the curve has reached it, except within
    // 0.01 of a neighbouring key's value: 0.0005 s gives 0.005, which counts as the key's 0, while
    // 9.98 is 0.02 away from 10 and is still floored to 9.
    struct Case {
        const ZRAnimationCurve<std::int32_t>* curve;
        float time;
        int expected;
    } cases[] = {
        {&up, 0.37f, 3},      // curve 3.7, moving up: floor
        {&down, 0.63f, 4},    // curve 3.7, moving down: ceiling
        {&up, 0.0005f, 0},    // within 0.01 of the previous key
        {&up, 0.9995f, 10},   // within 0.01 of the next key
        {&up, 0.998f, 9},     // 9.98 is not within 0.01 of 10
        {&up, 5.0f, 10},      // after the last key
        {&up, -5.0f, 0},      // before the first key
        {&down, 0.5f, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(c.curve->Evaluate(c.time), c.expected) << c.time;

    // A curve that overshoots the key range between the keys is floored on its way up.
    ZRAnimationCurve<std::int32_t> overshoot(WrapMode::Once, WrapMode::Once);
    // With weights of 1/3 the handles lie at heights 0 + 30/3 = 10 and 2 + 30/3 = 12, so the
    // middle of the segment is (0 + 3*10 + 3*12 + 2) / 8 = 8.5, far above both keys. The integer
    // result is then 8, not a value clamped to the range 0 to 2.
    overshoot.UpdateKeyFrames({IntKey(0, 0, 30), IntKey(1, 2, -30)});
    // The raw value comes from the engine curve behind the integer curve, so the expectation
    // follows the real curve and only the rounding is under test.
    const float v = overshoot.AnimationCurves()[0].Evaluate(0.5f);
    ASSERT_GT(v, 2.0f);   // the curve leaves the key range
    EXPECT_EQ(overshoot.Evaluate(0.5f), static_cast<int>(std::floor(v)));

    ZRAnimationCurve<std::int32_t> empty(WrapMode::Once, WrapMode::Once);
    // An integer curve without keys has no value to return and throws, whereas the text curve in
    // the next test returns an empty string.
    EXPECT_THROW((void)empty.Evaluate(0.0f), ZRIndexError);
}

TEST(ZRAnimationCurve, TextRule) {
    ZRAnimationCurve<std::string> text(WrapMode::Once, WrapMode::Once);
    EXPECT_EQ(text.Evaluate(0.0f), "");
    text.UpdateKeyFrames({Key<std::string>(1, "B"), Key<std::string>(0, "A")});   // sorted by time
    // A text holds from its own key time until the next key, so 0.5 still gives "A" and exactly
    // 1.0 gives "B". A time before the first key gives the last text, unlike the number curves,
    // which hold their first value there.
    const std::pair<float, const char*> cases[] = {{0.5f, "A"}, {0.0f, "A"}, {1.0f, "B"}, {5.0f, "B"}, {-1.0f, "B"}};
    for (const auto& [t, expected] : cases) EXPECT_EQ(text.Evaluate(t), expected) << t;
    // The two new keys reuse the times 0 and 1. Merging them into the old list would collide, as
    // the duplicate check below shows, so this passes only because the old keys are dropped first.
    text.UpdateKeyFrames({Key<std::string>(0, "C"), Key<std::string>(1, "D")});   // replaces, same times
    EXPECT_EQ(text.Evaluate(0.5f), "C");
    EXPECT_EQ(text.StringList().size(), 2u);

    ZRAnimationCurve<std::string> dup(WrapMode::Once, WrapMode::Once);
    dup.AddKeyFrameToAnimationCurve(Key<std::string>(0, "A"));
    // Adding one text key at a time already taken is refused, and the stored "A" stays. Number
    // curves accept several keys at one time, as the keyframe array test shows.
    EXPECT_THROW(dup.AddKeyFrameToAnimationCurve(Key<std::string>(0, "C")), ZRDuplicateKeyError);
    EXPECT_EQ(dup.Evaluate(3.0f), "A");
    // The array form neither sorts the texts nor sets AllKeyFrames.
    dup.AddKeyFrameToAnimationCurve(ZRKeyFrameArray<std::string>{Key<std::string>(2, "Z"), Key<std::string>(1, "Y")});
    // Index 0 is the earlier "A". "Z" at time 2 then comes before "Y" at time 1, because the
    // array's keys are appended as they stand.
    EXPECT_EQ(dup.StringList()[1].second, "Z");
    EXPECT_EQ(dup.AllKeyFrames, nullptr);
}

TEST(ZRAnimationCurve, VectorAndColourComponents) {
    ZRAnimationCurve<orvik::Vector4> single(WrapMode::Once, WrapMode::Once);
    single.UpdateKeyFrames({Key(0.5f, orvik::Vector4(1, 2, 3, 4))});
    // A single key holds its value before, at and after its own time, in each of the four
    // components.
    for (const float t : {-3.0f, 0.5f, 9.0f}) EXPECT_TRUE(single.Evaluate(t).Equals(orvik::Vector4(1, 2, 3, 4)));

    ZRAnimationCurve<orvik::Color> colour(WrapMode::Once, WrapMode::Once);
    // The component curves exist as soon as the object is built, before any key is added, so
    // callers can index them at once.
    ASSERT_EQ(colour.AnimationCurves().size(), 4u);
    colour.UpdateKeyFrames({Key(0.0f, orvik::Color(0.1f, 0.2f, 0.3f, 0.4f)), Key(1.0f, orvik::Color(1, 1, 1, 1))});
    // Component c takes the colour's c-th channel, so curve 2 starts at 0.1 * 3 = 0.3. Distinct
    // channel values make a swapped pair visible.
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(colour.AnimationCurves()[c].keys()[0].value, 0.1f * (c + 1));
    EXPECT_TRUE(colour.Evaluate(0.0f).Equals(orvik::Color(0.1f, 0.2f, 0.3f, 0.4f)));

    // Keyframes out of time order evaluate in time order.
    ZRAnimationCurve<orvik::Vector2> v2(WrapMode::Once, WrapMode::Once);
    v2.UpdateKeyFrames({Key(1.0f, orvik::Vector2(10, 20)), Key(0.0f, orvik::Vector2(0, 0))});
    EXPECT_TRUE(v2.Evaluate(-1.0f).Equals(orvik::Vector2(0, 0)));
    EXPECT_TRUE(v2.Evaluate(2.0f).Equals(orvik::Vector2(10, 20)));
    EXPECT_NEAR(v2.Evaluate(0.5f).x, 5.0f, 1e-5f);   // zero slopes with weights 0: a symmetric S

    ZRAnimationCurve<double> d(WrapMode::Once, WrapMode::Once);
    d.UpdateKeyFrames({Key(0.0f, 0.1)});
    // The value passes through a float curve, so 0.1 comes back as 0.1f widened to double, about
    // 0.1000000015. A comparison with the double 0.1 would fail.
    EXPECT_EQ(d.Evaluate(1.0f), static_cast<double>(0.1f));

    // Constructing a curve of an unsupported type succeeds. The error comes only when it is
    // evaluated or given a key.
    ZRAnimationCurve<bool> unsupported(WrapMode::Once, WrapMode::Once);
    EXPECT_THROW((void)unsupported.Evaluate(0.0f), ZRInvalidCastError);
    EXPECT_THROW(unsupported.AddKeyFrameToAnimationCurve(Key(0.0f, true)), ZRInvalidCastError);
}

// Keyframes handed over as one array build each component's engine curve in one step; the keys
// are those of one single-keyframe add per keyframe, for vectors and for the integer rule.
TEST(ZRAnimationCurve, AKeyframeArrayBuildsTheCurvesOfPerKeyframeAdds) {
    ZRKeyFrameArray<orvik::Vector2> vectors;
    ZRKeyFrameArray<std::int32_t> ints;
    for (int i = 0; i < 400; ++i) {
        // 613 and 100 share no factor, so i = 0 to 99 hits each of the 100 times once in scrambled
        // order, and 400 keys hit each time four times. For example i = 0, 100, 200 and 300 land
        // on time 0.
        const float t = static_cast<float>((i * 613) % 100) * 0.5f;   // each time four times, scrambled
        // The value carries the index i, so the order of keys that share a time can be read back
        // from the curve.
        auto k = Key(t, orvik::Vector2(static_cast<float>(i), static_cast<float>(-i)));
        // Slopes and weights differ between keys or components as well, so a build that mixed up
        // handles would not pass on values alone.
        k.inSlope = orvik::Vector2(static_cast<float>(i % 3), 1.0f);
        k.outWeight = orvik::Vector2(0.25f, 0.5f);
        vectors.push_back(k);
        ints.push_back(IntKey(t, i, static_cast<float>(i % 7)));
    }
    ZRAnimationCurve<orvik::Vector2> whole(WrapMode::Once, WrapMode::Once), perKey(WrapMode::Once, WrapMode::Once);
    // The vector curve takes its array through UpdateKeyFrames and the integer curve through the
    // array form of AddKeyFrameToAnimationCurve, so both bulk entry points are compared with
    // single adds.
    whole.UpdateKeyFrames(vectors);
    for (const auto& k : vectors) perKey.AddKeyFrameToAnimationCurve(k);
    ZRAnimationCurve<std::int32_t> wholeInt(WrapMode::Once, WrapMode::Once), perKeyInt(WrapMode::Once, WrapMode::Once);
    wholeInt.AddKeyFrameToAnimationCurve(ints);
    for (const auto& k : ints) perKeyInt.AddKeyFrameToAnimationCurve(k);

    auto sameKeys = [](const orvik::AnimationCurve& a, const orvik::AnimationCurve& b) {
        // A failed ASSERT returns from the lambda only, so the test goes on with the next pair of
        // curves. This check must come first, because the loop indexes b with a's length.
        ASSERT_EQ(a.length(), b.length());
        for (int i = 0; i < a.length(); ++i) ASSERT_EQ(a[i], b[i]) << i;
    };
    for (int c = 0; c < 2; ++c) sameKeys(whole.AnimationCurves()[c], perKey.AnimationCurves()[c]);
    sameKeys(wholeInt.AnimationCurves()[0], perKeyInt.AnimationCurves()[0]);
    // Keys of one time keep the array's order: the first two keys are i = 0 and i = 100 at time 0.
    EXPECT_EQ(whole.AnimationCurves()[0][0].value, 0.0f);
    EXPECT_EQ(whole.AnimationCurves()[0][1].value, 100.0f);
    // The second integer key is i = 100, whose slope is 100 % 7 = 2. This shows that the slope
    // moved together with its key during sorting.
    EXPECT_EQ(wholeInt.AnimationCurves()[0][1].inTangent, static_cast<float>(100 % 7));
    // The step of 0.07 does not line up with the key spacing of 0.5, so samples fall at many
    // places inside the segments, and the last ones lie past the final key at 49.5.
    for (float t = 0.0f; t < 50.0f; t += 0.07f) {
        ASSERT_TRUE(whole.Evaluate(t).Equals(perKey.Evaluate(t))) << t;
        ASSERT_EQ(wholeInt.Evaluate(t), perKeyInt.Evaluate(t)) << t;
    }

    ZRAnimationCurve<bool> unsupported(WrapMode::Once, WrapMode::Once);
    // An empty array of an unsupported type is accepted because there is no key to add. One key is
    // enough to raise the error.
    EXPECT_NO_THROW(unsupported.AddKeyFrameToAnimationCurve(ZRKeyFrameArray<bool>{}));
    EXPECT_THROW(unsupported.AddKeyFrameToAnimationCurve(ZRKeyFrameArray<bool>{Key(0.0f, true)}), ZRInvalidCastError);
}

// ---- Host curve JSON ----------------------------------------------------------------------------

TEST(HostCurve, RoundTripKeepsTimesValuesAndHandles) {
    // The first in-handle and the last out-handle are (0, 0) on purpose. The way back writes (0,
    // 0) on a side without a neighbour, so other numbers there would not survive the round trip.
    const std::string json =
        R"([{"time":0,"value":[1,5],"inControlPoint":[{"x":0,"y":0},{"x":0,"y":0}],"outControlPoint":[{"x":0.25,"y":1.5},{"x":0.5,"y":4}]},)"
        R"({"time":1,"value":[2,3],"inControlPoint":[{"x":0.75,"y":2.5},{"x":0.9,"y":3.2}],"outControlPoint":[{"x":1.5,"y":2},{"x":1.2,"y":2}]},)"
        R"({"time":2.5,"value":[0,0],"inControlPoint":[{"x":2,"y":-1},{"x":2.4,"y":0.5}],"outControlPoint":[{"x":0,"y":0},{"x":0,"y":0}]}])";
    const auto keys = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<orvik::Vector2>(json);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_FLOAT_EQ(keys[1].inWeight.x, 0.25f);     // (1 - 0.75) / 1
    // A weight is the handle's horizontal distance from its key divided by the gap to the
    // neighbour on that side, here (1.5 - 1) / (2.5 - 1) = 1/3.
    EXPECT_FLOAT_EQ(keys[1].outWeight.x, 0.5f / 1.5f);
    // The in slope is the rise from handle to key over the time between them: -0.5 / 0.25 = -2.
    EXPECT_FLOAT_EQ(keys[1].inSlope.x, (2 - 2.5f) / (1 - 0.75f));
    EXPECT_FLOAT_EQ(keys[0].inWeight.x, 0.33f);     // no neighbour

    // Both texts are parsed again, so numbers are compared rather than JSON formatting.
    const auto back = ParseLocalControlKeyFrames(ZRAnimationNativeHelper::ConvertZRAnimationCurveToLocalCurve(keys));
    const auto original = ParseLocalControlKeyFrames(json);
    ASSERT_EQ(back.size(), original.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        // Times and values are copied through and must match exactly. Handles are rebuilt from
        // slope and weight, as in 2 - (-2) * 0.25 * 1 = 2.5 for the middle key's first in-handle,
        // so they get a small tolerance.
        EXPECT_EQ(back[i].time, original[i].time);
        ASSERT_EQ(back[i].value.size(), 2u);
        for (std::size_t c = 0; c < 2; ++c) {
            EXPECT_EQ(back[i].value[c], original[i].value[c]);
            EXPECT_NEAR(back[i].inControlPoint[c].x, original[i].inControlPoint[c].x, 1e-5f) << i << "," << c;
            EXPECT_NEAR(back[i].inControlPoint[c].y, original[i].inControlPoint[c].y, 1e-5f) << i << "," << c;
            EXPECT_NEAR(back[i].outControlPoint[c].x, original[i].outControlPoint[c].x, 1e-5f) << i << "," << c;
            EXPECT_NEAR(back[i].outControlPoint[c].y, original[i].outControlPoint[c].y, 1e-5f) << i << "," << c;
        }
    }
}

// The evaluated curve is the Bezier the host drew with its handles.
TEST(HostCurve, EvaluationFollowsTheHostsBezier) {
    const std::string json =
        R"([{"time":0,"value":[0],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":0.1,"y":0.8}]},)"
        R"({"time":1,"value":[1],"inControlPoint":[{"x":0.3,"y":1.4}],"outControlPoint":[{"x":0,"y":0}]}])";
    const auto curve = OrvikCurve<float>::CreateFromJson(json);
    // The test walks the curve parameter u and derives both time and value from it, which avoids
    // having to solve the cubic for u at a given time.
    for (int i = 1; i < 20; ++i) {
        const double u = i / 20.0;
        // These are the Bernstein weights of points 1 to 3. Point 0 is (0, 0) and drops out, and
        // point 3 is (1, 1), so c3 is added as it is. At u = 0.5 the weights are 0.375, 0.375 and
        // 0.125, giving x = 0.275 and y = 0.95.
        const double c1 = 3 * u * (1 - u) * (1 - u), c2 = 3 * u * u * (1 - u), c3 = u * u * u;
        const double x = c1 * 0.1 + c2 * 0.3 + c3, y = c1 * 0.8 + c2 * 1.4 + c3;
        EXPECT_NEAR(curve->Interpolation(x, 0.0), y, 2e-4) << u;
    }
}

TEST(HostCurve, EdgeCases) {
    const float inf = std::numeric_limits<float>::infinity();
    // One keyframe: weights 0.33 on both sides, slopes from its own handles, handles (0, 0) back.
    const auto one = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<float>(
        R"([{"time":1,"value":[2],"inControlPoint":[{"x":0.5,"y":1}],"outControlPoint":[{"x":2,"y":4}]}])");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].inWeight, 0.33f);
    EXPECT_FLOAT_EQ(one[0].outWeight, 0.33f);
    // The slopes need no neighbour: (2 - 1) / (1 - 0.5) = 2 on the in side and (4 - 2) / (2 - 1) =
    // 2 on the out side. Only the weights depend on a gap and fall back to 0.33.
    EXPECT_FLOAT_EQ(one[0].inSlope, 2.0f);
    EXPECT_FLOAT_EQ(one[0].outSlope, 2.0f);
    const auto oneBack = ZRAnimationNativeHelper::ConvertZRAnimationCurveToLocal(one);
    EXPECT_TRUE(oneBack[0].inControlPoint[0].Equals(orvik::Vector2(0, 0)));
    EXPECT_TRUE(oneBack[0].outControlPoint[0].Equals(orvik::Vector2(0, 0)));

    // Vertical handles and a handle on its key.
    const auto vertical = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<float>(
        R"([{"time":0,"value":[0],"inControlPoint":[{"x":0,"y":1}],"outControlPoint":[{"x":0,"y":1}]},)"
        R"({"time":0,"value":[0],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":0.5,"y":0}]}])");
    // Handle and key share one time, so the slope is infinite and its sign follows the direction
    // of travel. From an in-handle above the key the curve comes down, and towards an out-handle
    // above it the curve goes up.
    EXPECT_EQ(vertical[0].inSlope, -inf);
    EXPECT_EQ(vertical[0].outSlope, inf);
    // This in-handle lies exactly on its key, so neither height nor time differs, and the result
    // is minus infinity rather than NaN.
    EXPECT_EQ(vertical[1].inSlope, -inf);
    // Both keys are at time 0, so the gap is zero and cannot be a divisor. A fixed weight of 0.01
    // is used instead.
    EXPECT_FLOAT_EQ(vertical[0].outWeight, 0.01f);   // neighbours at the same time
    EXPECT_FLOAT_EQ(vertical[1].inWeight, 0.01f);

    // An out-handle before its key: negative weight, clamped to the key's time on the way back.
    const auto backwards = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<float>(
        R"([{"time":1,"value":[1],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":0.5,"y":2}]},)"
        R"({"time":3,"value":[0],"inControlPoint":[{"x":2,"y":0}],"outControlPoint":[{"x":0,"y":0}]}])");
    // (0.5 - 1) / (3 - 1) = -0.25, so the conversion to a keyframe keeps the sign and does not
    // clamp.
    EXPECT_FLOAT_EQ(backwards[0].outWeight, -0.25f);
    const auto backwardsBack = ZRAnimationNativeHelper::ConvertZRAnimationCurveToLocal(backwards);
    EXPECT_FLOAT_EQ(backwardsBack[0].outControlPoint[0].x, 1.0f);
    // With the time clamped to the key, the height falls back to the key's value 1 as well. The
    // host's original handle (0.5, 2) is not restored.
    EXPECT_FLOAT_EQ(backwardsBack[0].outControlPoint[0].y, 1.0f);

    // Integers take the floor of the first number.
    const auto ints = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<std::int32_t>(
        R"([{"time":0,"value":[2.7],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":0.5,"y":2.7}]},)"
        R"({"time":1,"value":[-0.5],"inControlPoint":[{"x":0.5,"y":-1}],"outControlPoint":[{"x":0,"y":0}]}])");
    EXPECT_EQ(ints[0].value, 2);
    // floor(-0.5) is -1. Truncation towards zero would give 0, so the negative value tells the two
    // apart.
    EXPECT_EQ(ints[1].value, -1);
    EXPECT_FLOAT_EQ(ints[1].int_inS_ouS_inW_outW.x, 0.5f);   // in weight
    // The slope uses the unrounded value -0.5. With the stored -1 it would be 0.
    EXPECT_FLOAT_EQ(ints[1].int_inS_ouS_inW_outW.z, 1.0f);   // in slope (-0.5 - -1) / 0.5

    // Four components each get their own handles.
    ZRKeyFrameArray<orvik::Color> colours(3);
    // Only the middle key has a neighbour on both sides, so the checks below look at index 1.
    for (int i = 0; i < 3; ++i) {
        colours[i].time = static_cast<float>(i);
        colours[i].value = orvik::Color(0.1f * i, 0.2f * i, 0.3f * i, 1);
        colours[i].outSlope = orvik::Color(1, 2, 3, 4);
        colours[i].inSlope = orvik::Color(-1, -2, -3, -4);
        colours[i].inWeight = colours[i].outWeight = orvik::Color(0.5f, 0.5f, 0.5f, 0.5f);
    }
    const auto local = ZRAnimationNativeHelper::ConvertZRAnimationCurveToLocal(colours);
    ASSERT_EQ(local[1].inControlPoint.size(), 4u);
    for (int c = 0; c < 4; ++c) {
        EXPECT_FLOAT_EQ(local[1].outControlPoint[c].x, 1.5f);
        // The handle height is value + slope * weight * gap. For component 1 that is 0.2 + 2 * 0.5
        // * 1 = 1.2.
        EXPECT_FLOAT_EQ(local[1].outControlPoint[c].y, colours[1].value[c] + 0.5f * (c + 1));
        // The in slopes are the negated out slopes, and going back in time flips the sign again,
        // so both handles end up at the same height.
        EXPECT_FLOAT_EQ(local[1].inControlPoint[c].y, colours[1].value[c] + 0.5f * (c + 1));
    }

    EXPECT_TRUE(ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<float>("[]").empty());
    // No keys is a valid curve in both directions, and the text form is an empty array, not an
    // empty text.
    EXPECT_EQ(ZRAnimationNativeHelper::ConvertZRAnimationCurveToLocalCurve(ZRKeyFrameArray<float>{}), "[]");
}

TEST(HostCurve, Failures) {
    EXPECT_THROW((void)ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<float>(""), std::invalid_argument);
    // Valid JSON is not enough, since the top level has to be an array.
    EXPECT_THROW((void)ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<float>("{}"), std::invalid_argument);
    // The entry has two values and no handles, too few for the three components of a Vector3,
    // which is reported as an index error rather than a parse error.
    EXPECT_THROW((void)ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<orvik::Vector3>(
                     R"([{"time":0,"value":[1,2],"inControlPoint":[],"outControlPoint":[]}])"),
                 ZRIndexError);
    // The type is refused even though the array holds no keys, unlike adding an empty bool array
    // to a curve.
    EXPECT_THROW((void)ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<bool>("[]"), ZRInvalidCastError);
    // A double can be evaluated as a curve, as shown earlier, but it has no conversion to host
    // handles. The array holds one default key.
    EXPECT_THROW((void)ZRAnimationNativeHelper::ConvertZRAnimationCurveToLocal(ZRKeyFrameArray<double>(1)), ZRInvalidCastError);
}

// ---- Parameter curve ----------------------------------------------------------------------------

TEST(OrvikCurve, RebuildsOnlyForANewText) {
    const std::string a = R"([{"time":0,"value":[3],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":0,"y":0}]}])";
    const std::string b = R"([{"time":0,"value":[4],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":0,"y":0}]}])";
    OrvikCurve<float> curve;
    // Before the first text there is no key array to hand out, so KeyFrame throws, while
    // Interpolation falls back to 0.
    EXPECT_THROW((void)curve.KeyFrame(), std::logic_error);
    EXPECT_EQ(curve.Interpolation(1.0, 0.0), 0.0f);
    curve.UpdateIfNeeded(a);
    const auto first = curve.KeyFrame();
    curve.UpdateIfNeeded(a);
    EXPECT_EQ(curve.KeyFrame(), first);   // same array: not rebuilt
    for (const double t : {-4.0, 0.0, 7.0}) {
        EXPECT_EQ(curve.Interpolation(t, 0.0), 3.0f);
        // Changing the second argument from 0 to 99 does not change the result for this curve.
        EXPECT_EQ(curve.Interpolation(t, 99.0), 3.0f);
    }
    curve.UpdateIfNeeded(b);
    EXPECT_NE(curve.KeyFrame(), first);
    EXPECT_EQ(curve.Interpolation(0.0, 0.0), 4.0f);

    EXPECT_THROW(curve.UpdateIfNeeded("not json"), std::invalid_argument);
    // The new text stays recorded although parsing it threw. After a failure CurrentCurveJson and
    // the curve in use therefore no longer belong together.
    EXPECT_EQ(curve.CurrentCurveJson(), "not json");
    EXPECT_EQ(curve.Interpolation(0.0, 0.0), 4.0f);   // the previous curve stays
}

// ---- Joining and engine-curve conversion ---------------------------------------------------------

TEST(CombineCurves, JoinsOnTheUnionOfKeyTimes) {
    ZRKeyFrameArray<float> a{Key(0.0f, 0.0f), Key(1.0f, 2.0f)};
    // Slope 2 with weights of 1/3 makes curve a a straight line from (0, 0) to (1, 2), so its
    // value at 0.5 is about 1 and its slope there about 2.
    a[0].outSlope = 2;
    a[1].inSlope = 2;
    a[0].outWeight = a[1].inWeight = 1.0f / 3.0f;
    const ZRKeyFrameArray<float> b{Key(0.5f, 7.0f)};
    // Two float curves become one Vector2 array, with a in x and b in y. The result is a variant,
    // and std::get throws if it holds another type.
    const auto joined = std::get<ZRKeyFrameArray<orvik::Vector2>>(ZRAnimationCurveHelper::CombineCurves({a, b}));
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(joined[0].time, 0.0f);
    EXPECT_EQ(joined[1].time, 0.5f);
    EXPECT_EQ(joined[2].time, 1.0f);
    EXPECT_EQ(joined[2].value.x, 2.0f);   // a's own key kept
    // a's inserted key at 0.5: on the curve, with weights 0.33333 and the central-difference slope.
    ZRAnimationCurve<float> typedA(WrapMode::Once, WrapMode::Once);
    typedA.UpdateKeyFrames(a);
    const float v = typedA.Evaluate(0.5f);
    // The mean of the forward and backward differences is formed with the step 0.001 in float.
    // Such small differences carry visible rounding errors, so the same expression is needed here
    // to agree within EXPECT_FLOAT_EQ.
    const float slope = ((typedA.Evaluate(0.501f) - v) / 0.001f + (v - typedA.Evaluate(0.499f)) / 0.001f) * 0.5f;
    EXPECT_FLOAT_EQ(joined[1].value.x, v);
    EXPECT_FLOAT_EQ(joined[1].inSlope.x, slope);
    EXPECT_FLOAT_EQ(joined[1].outWeight.x, 0.33333f);
    // b has one key: its inserted keys hold its value with zero slope.
    EXPECT_EQ(joined[0].value.y, 7.0f);
    EXPECT_EQ(joined[2].value.y, 7.0f);
    EXPECT_EQ(joined[0].outSlope.y, 0.0f);

    const auto close = std::get<ZRKeyFrameArray<orvik::Vector2>>(
        ZRAnimationCurveHelper::CombineCurves({{Key(0.5f, 1.0f)}, {Key(0.5000001f, 1.0f)}}));
    // The two times are different floats, although only just. They stay separate keys, so times
    // are not merged within a tolerance.
    EXPECT_EQ(close.size(), 2u);

    // A single curve comes back as a float array with its own slopes, not resampled.
    const auto same = std::get<ZRKeyFrameArray<float>>(ZRAnimationCurveHelper::CombineCurves({a}));
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0].outSlope, 2.0f);
    EXPECT_EQ(same[1].value, 2.0f);

    // Five curves come back as a float array instead of a vector one, yet it still covers the
    // union of the key times 0, 0.5 and 1.
    const auto five = std::get<ZRKeyFrameArray<float>>(ZRAnimationCurveHelper::CombineCurves({a, b, b, b, b}));
    EXPECT_EQ(five.size(), 3u);
    EXPECT_EQ(five[1].time, 0.5f);
    EXPECT_THROW((void)ZRAnimationCurveHelper::CombineCurves({}), ZRIndexError);
}

TEST(EngineCurveConversion, BothDirections) {
    // The six numbers of a key are time, value, in and out tangent, in and out weight. The
    // tangents and weights are different throughout, so a swapped field would be noticed.
    const orvik::AnimationCurve engine({orvik::Keyframe(0, 1, 0.5f, 1.5f, 0.2f, 0.3f), orvik::Keyframe(1, 2, 2.5f, 3.5f, 0.4f, 0.6f),
                                        orvik::Keyframe(2, 0, 4.5f, 5.5f, 0.7f, 0.8f)});
    const auto keys = ZRAnimationCurveHelper::CreateFromAnimationCurve(engine);
    ASSERT_EQ(keys.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(keys[i].time, engine[i].time);
        EXPECT_EQ(keys[i].inSlope, engine[i].inTangent);
        EXPECT_EQ(keys[i].outSlope, engine[i].outTangent);
        EXPECT_EQ(keys[i].inWeight, engine[i].inWeight);
        EXPECT_EQ(keys[i].outWeight, engine[i].outWeight);
    }
    // The entry says that the segment starting at key 0 runs twice. Each pass gets half of the
    // one-second gap, and the extra pass adds two keys, making 3 + 2 = 5.
    const std::map<int, int> repeat{{0, 2}};
    const auto repeated = ZRAnimationCurveHelper::CreateFromAnimationCurve(engine, &repeat);
    ASSERT_EQ(repeated.size(), 5u);   // key 0, (key 1 at 0.5, key 0 at 0.50001, key 1 at 1), key 2
    EXPECT_FLOAT_EQ(repeated[1].time, 0.5f);
    EXPECT_EQ(repeated[1].value, 2.0f);
    // The restart sits 0.00001 after the end of the first pass, so the jump from value 2 back to 1
    // happens between two distinct times.
    EXPECT_FLOAT_EQ(repeated[2].time, 0.50001f);
    EXPECT_EQ(repeated[2].value, 1.0f);
    EXPECT_FLOAT_EQ(repeated[3].time, 1.0f);

    // The texts take only the key times from the engine curve, one text per key in order. Too few
    // texts raise an index error, as checked below.
    const auto texts = ZRAnimationCurveHelper::CreateFromAnimationCurve_String({"a", "b", "c"}, engine);
    EXPECT_EQ(texts[2].value, "c");
    EXPECT_EQ(texts[2].time, 2.0f);
    EXPECT_THROW((void)ZRAnimationCurveHelper::CreateFromAnimationCurve_String({"a"}, engine), ZRIndexError);

    const auto colourCurves = AnimationCurveConvertHelper<orvik::Color>::StringToAnimationCurve("[]");
    // One curve per component is returned even when there are no keys, here for the four colour
    // channels.
    EXPECT_EQ(colourCurves.size(), 4u);
    EXPECT_EQ(colourCurves[0].postWrapMode(), WrapMode::Loop);
    // A text has no number to put into an engine curve, so the key is left out and an empty curve
    // is returned.
    EXPECT_EQ(AnimationCurveConvertHelper<std::string>::StringToAnimationCurve(R"([{"time":0,"value":"x"}])")[0].length(), 0);
    const auto ints = AnimationCurveConvertHelper<std::int32_t>::StringToAnimationCurve(
        R"([{"time":0.5,"value":3,"inSlope":1,"outSlope":2,"inWeight":0,"outWeight":0}])");
    ASSERT_EQ(ints[0].length(), 1);
    EXPECT_EQ(ints[0][0].value, 3.0f);
    EXPECT_EQ(ints[0][0].outTangent, 2.0f);
    // The JSON gives no out slope and no weights, and the key is still accepted. Index 2 is the z
    // component.
    const auto v3 = AnimationCurveConvertHelper<orvik::Vector3>::StringToAnimationCurve(
        R"([{"time":1,"value":{"x":1,"y":2,"z":3},"inSlope":{"x":0,"y":0,"z":0}}])");
    EXPECT_EQ(v3[2][0].value, 3.0f);
    EXPECT_THROW((void)AnimationCurveConvertHelper<float>::StringToAnimationCurve(""), std::invalid_argument);
}

// ---- Control-point triples -----------------------------------------------------------------------

TEST(TripleCurves, KeysFromTriples) {
    const float inf = std::numeric_limits<float>::infinity();
    // Points are read in groups of in-handle, anchor and out-handle. Four or five points hold one
    // full group, and the leftover points are ignored. A lone key has no neighbour, so its slopes
    // and weights are 0.
    for (const std::size_t n : {4u, 5u}) {
        std::vector<orvik::Vector2> pts(n, orvik::Vector2(0.3f, 0.7f));
        const auto keys = ZRAnimationCurveHelper::BezierToKeyFrames(pts);
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].inSlope, 0.0f);
        EXPECT_EQ(keys[0].outSlope, 0.0f);
        EXPECT_EQ(keys[0].inWeight, 0.0f);
        EXPECT_EQ(keys[0].outWeight, 0.0f);
    }
    EXPECT_TRUE(ZRAnimationCurveHelper::BezierToKeyFrames(std::vector<orvik::Vector2>(2)).empty());

    // The anchors are (0, 0) and (2, 2). The first out-handle gives slope 1 / 0.5 = 2 and weight
    // 0.5 / 2 = 0.25, and the second in-handle mirrors it. The final (9, 9) has no following key
    // and leaves the out weight at 0.
    const std::vector<orvik::Vector2> six{{0, 0}, {0, 0}, {0.5f, 1}, {1.5f, 1}, {2, 2}, {9, 9}};
    const auto keys = ZRAnimationCurveHelper::BezierToKeyFrames(six);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].time, 0.0f);
    EXPECT_FLOAT_EQ(keys[0].outSlope, 2.0f);
    EXPECT_FLOAT_EQ(keys[0].outWeight, 0.25f);
    EXPECT_FLOAT_EQ(keys[1].inSlope, 2.0f);
    EXPECT_FLOAT_EQ(keys[1].inWeight, 0.25f);
    EXPECT_EQ(keys[1].outWeight, 0.0f);
    // The typed curve through the triples is their Bezier.
    const auto curve = ZRAnimationCurveHelper::BezierToAnimationCurve(six);
    EXPECT_NEAR(curve->Evaluate(1.0f), 1.0f, 1e-5f);   // symmetric segment: the middle point

    // Both anchors lie at time 1, so the gap is zero and the weights take the same fixed 0.01 as
    // in the host conversion.
    const std::vector<orvik::Vector2> shared{{0, 0}, {1, 0}, {1, 1}, {1, 5}, {1, 2}, {1, 2}};
    const auto sharedKeys = ZRAnimationCurveHelper::BezierToKeyFrames(shared);
    EXPECT_FLOAT_EQ(sharedKeys[0].outWeight, 0.01f);
    EXPECT_FLOAT_EQ(sharedKeys[1].inWeight, 0.01f);
    EXPECT_EQ(sharedKeys[0].outSlope, inf);    // out-handle straight above
    EXPECT_EQ(sharedKeys[1].inSlope, -inf);    // in-handle straight above
    // With the handles straight below their anchors both signs turn round: leaving downwards is
    // minus infinity, and arriving from below is plus infinity.
    const std::vector<orvik::Vector2> below{{0, 0}, {1, 0}, {1, -1}, {2, -5}, {2, 2}, {1, 2}};
    const auto belowKeys = ZRAnimationCurveHelper::BezierToKeyFrames(below);
    EXPECT_EQ(belowKeys[0].outSlope, -inf);
    EXPECT_EQ(belowKeys[1].inSlope, inf);
    EXPECT_EQ(ZRAnimationCurveHelper::Tangent({1, 1}, {1, 1}), -inf);   // a handle on its anchor
    // The handle is 1 away from its anchor and the gap is -4. The gap's sign is kept, so the
    // weight is 1 / -4.
    EXPECT_FLOAT_EQ(ZRAnimationCurveHelper::Weight({0, 0}, {-1, 0}, -4.0f), -0.25f);
}

}  // namespace typed_curve_test
