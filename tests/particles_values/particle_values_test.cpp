// The JSON value records of particle keys: reading, writing, failures, and their conversion into
// the simulation's curves, gradients and keys. Expected keys and values are worked out by hand
// from the host curve handles (slope = handle rise / run, weight = run / neighbour distance).
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "particles/ZRParticleValue.h"
#include "particles/ZRParticleValueParameters.h"
#include "project/parameters/OrvikParameter.h"
#include "support/ParameterBuild.h"

namespace particle_values_test {
namespace {

namespace ps = orvik::particles;

// Tolerance for times, values and colour parts. Slopes and weights are quotients of small
// differences and get the wider 1e-4.
constexpr float kEps = 1e-5f;

// One host keyframe of a one-component curve: time, value and the two absolute handles.
std::string HostKey(float t, float v, float inX, float inY, float outX, float outY) {
    // std::to_string writes a float with six decimals, so 0.1f becomes 0.100000 and its rounding
    // error does not reach the JSON. Handles that need more than six decimals would lose precision
    // here.
    auto n = [](float f) { return std::to_string(f); };
    return R"({"time":)" + n(t) + R"(,"value":[)" + n(v) + R"(],"inControlPoint":[{"x":)" + n(inX) + R"(,"y":)" +
           n(inY) + R"(}],"outControlPoint":[{"x":)" + n(outX) + R"(,"y":)" + n(outY) + "}]}";
}

// Keys at 0 (value 1) and 0.5 (value 3); the handles give key 0 out slope 4, out weight 0.5 and
// key 0.5 in slope 4, in weight 0.5, out slope 4.
const std::string kCurveZeroToHalf =
    "[" + HostKey(0.0f, 1.0f, -0.1f, 1.0f, 0.25f, 2.0f) + "," + HostKey(0.5f, 3.0f, 0.25f, 2.0f, 0.75f, 4.0f) + "]";
// Keys at 0.2 (value 2) and 0.8 (value 5); key 0.2: in slope 10, out slope 0, out weight 0.2 / 0.6;
// key 0.8: in slope 0, in weight 0.2 / 0.6, out slope 10.
const std::string kCurveFifthToFourFifths =
    "[" + HostKey(0.2f, 2.0f, 0.1f, 1.0f, 0.4f, 2.0f) + "," + HostKey(0.8f, 5.0f, 0.6f, 5.0f, 0.9f, 6.0f) + "]";
// Keys at 0 (value 1) and 1 (value 2), straight.
const std::string kCurveFull =
    "[" + HostKey(0.0f, 1.0f, -0.1f, 0.9f, 0.25f, 1.25f) + "," + HostKey(1.0f, 2.0f, 0.75f, 1.75f, 1.1f, 2.1f) + "]";

// The text as a JSON string literal.
std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// The arguments after the key follow the order of the float rows in the padding test: time, value,
// both tangents, both weights. The checks are not fatal, so one wrong key reports all its
// differing fields.
void ExpectKey(const ps::Keyframe& k, float t, float v, float inT, float outT, float inW, float outW) {
    EXPECT_NEAR(k.time, t, kEps);
    EXPECT_NEAR(k.value, v, kEps);
    EXPECT_NEAR(k.inTangent, inT, 1e-4f);
    EXPECT_NEAR(k.outTangent, outT, 1e-4f);
    // 1e-4 is tight enough to tell 0.33, expected on a side without a measured handle, from 1/3,
    // the result of 0.2 / 0.6. The two differ by about 0.0033.
    EXPECT_NEAR(k.inWeight, inW, 1e-4f);
    EXPECT_NEAR(k.outWeight, outW, 1e-4f);
    // Every key must have both weights switched on, padded keys included.
    EXPECT_EQ(k.weightedMode, ps::WeightedMode::Both);
}

// Runs f and returns the text of the E it throws. E cannot be deduced from the argument, so each
// call names it. An empty result is ambiguous by itself, since an E may carry no message; the
// recorded failure is what sets the other outcomes apart.
template <class E>
std::string MessageOf(const std::function<void()>& f) {
    // The handler for E has to come first. The failures looked for here are also std::exceptions,
    // and the general handler would otherwise take them and report the wrong type.
    try {
        f();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "unexpected failure type: " << e.what();
        return {};
    }
    // Reached only when f returned normally, which is a failure for every caller.
    ADD_FAILURE() << "no failure";
    return {};
}

}  // namespace

// ---- lifetime curves ----------------------------------------------------------------------------

TEST(ParticleCurve, PaddingAddsOneFlatKeyAtTheOpenEndOnly) {
    // Padding looks at the front first: a first key after 0 gets a flat key at 0, and then nothing
    // is added at 1 even if the curve stops early. Only a curve that starts at 0 and ends before 1
    // gets a key at 1. The side of the old key that faces the pad loses its slope: the 0.5 key has
    // a handle slope of (4 - 3) / (0.75 - 0.5) = 4 going out, yet 0 is expected.
    struct Case {
        const char* what;
        std::string curve;
        std::vector<std::vector<float>> keys;  // time, value, in/out tangent, in/out weight
    };
    const Case cases[] = {
        {"keys at 0 and 0.5: a key at 1 with the 0.5 value; the 0.5 key flat on its way out", kCurveZeroToHalf,
         {{0.0f, 1.0f, 0.0f, 4.0f, 0.33f, 0.5f}, {0.5f, 3.0f, 4.0f, 0.0f, 0.5f, 0.33f}, {1.0f, 3.0f, 0.0f, 0.0f, 0.33f, 0.33f}}},
        {"keys at 0.2 and 0.8: a key at 0 in front, none behind", kCurveFifthToFourFifths,
         {{0.0f, 2.0f, 0.0f, 0.0f, 0.33f, 0.33f}, {0.2f, 2.0f, 0.0f, 0.0f, 0.33f, 1.0f / 3.0f},
          {0.8f, 5.0f, 0.0f, 10.0f, 1.0f / 3.0f, 0.33f}}},
        {"keys at 0 and 1: nothing added", kCurveFull,
         {{0.0f, 1.0f, 1.0f, 1.0f, 0.33f, 0.25f}, {1.0f, 2.0f, 1.0f, 1.0f, 0.25f, 0.33f}}},
        {"one key at 0.3: padded in front only", "[" + HostKey(0.3f, 7.0f, 0.2f, 6.0f, 0.4f, 8.0f) + "]",
         {{0.0f, 7.0f, 0.0f, 0.0f, 0.33f, 0.33f}, {0.3f, 7.0f, 0.0f, 10.0f, 0.33f, 0.33f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto curve = ZRParticleMinMaxValue::ToAnimationCurve(c.curve);
        ASSERT_TRUE(curve.has_value());
        // Fatal because the loop indexes the converted keys by the expected count.
        ASSERT_EQ(curve->keys().size(), c.keys.size());
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            const auto& e = c.keys[i];
            ExpectKey(curve->keys()[i], e[0], e[1], e[2], e[3], e[4], e[5]);
        }
    }
    // The two kinds of empty differ: an empty text gives no curve at all, while an empty array
    // gives a curve with no keys. Padding must leave the latter alone, as there is no value to
    // repeat.
    EXPECT_FALSE(ZRParticleMinMaxValue::ToAnimationCurve("").has_value());
    const auto none = ZRParticleMinMaxValue::ToAnimationCurve("[]");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->keys().empty());
}

// A curve padded in front only keeps its last value to the end of life instead of starting over.
TEST(ParticleCurve, ACurveStoppingBeforeTheEndHoldsItsLastValue) {
    const auto curve = ZRParticleMinMaxValue::ToAnimationCurve(kCurveFifthToFourFifths);
    ASSERT_TRUE(curve.has_value());
    // Clamping is what holds the value after 0.8, because no key is added at 1. The last key still
    // leaves with slope 10, so extending the curve along its tangent would give 6 at 0.9 instead
    // of 5.
    EXPECT_EQ(curve->preWrapMode(), ps::WrapMode::Clamp);
    EXPECT_EQ(curve->postWrapMode(), ps::WrapMode::Clamp);
    struct Case {
        float t;
        float expected;
    };
    // 0..0.2: the flat pad at value 2; 0.2..0.8: flat at both ends with equal weights, so the
    // middle is halfway (3.5); from 0.8 on: 5.
    const Case cases[] = {{0.0f, 2.0f}, {0.1f, 2.0f}, {0.5f, 3.5f}, {0.8f, 5.0f}, {0.9f, 5.0f}, {1.0f, 5.0f}};
    for (const auto& c : cases) EXPECT_NEAR(curve->Evaluate(c.t), c.expected, 1e-4f) << "t = " << c.t;
}

// ---- min-max values -----------------------------------------------------------------------------

TEST(ParticleMinMaxValue, ToMinMaxCurveByMode) {
    // One record holds different data for each field, and only the mode changes between the steps.
    // Picking the wrong constant shows up as 1, 2.5 or 4.
    ZRParticleMinMaxValue v;
    v.value = "2.5";
    v.valueMin = "1";
    v.valueMax = "4";
    v.curve = kCurveZeroToHalf;
    v.curveMin = kCurveFull;
    v.curveMax = kCurveFifthToFourFifths;
    v.curveMultiplier = 2.0f;

    // Modes 0 to 3 mean constant, curve, two curves and two constants, in that order. The two
    // constant forms are not neighbours.
    v.mode = 0;
    auto c = v.ToMinMaxCurve();
    EXPECT_EQ(c.mode, ps::MinMaxCurveMode::Constant);
    EXPECT_EQ(c.constant, 2.5f);

    v.mode = 1;
    c = v.ToMinMaxCurve();
    EXPECT_EQ(c.mode, ps::MinMaxCurveMode::Curve);
    EXPECT_EQ(c.curveMultiplier, 2.0f);
    EXPECT_EQ(c.curve.keys().size(), 3u);  // padded at 1

    v.mode = 2;
    c = v.ToMinMaxCurve();
    EXPECT_EQ(c.mode, ps::MinMaxCurveMode::TwoCurves);
    EXPECT_EQ(c.curveMultiplier, 2.0f);
    // This curve already has keys at 0 and 1, so it keeps its two keys while the maximum grows to
    // three.
    EXPECT_EQ(c.curveMin.keys().size(), 2u);
    ASSERT_EQ(c.curveMax.keys().size(), 3u);  // padded at 0
    EXPECT_EQ(c.curveMax.keys()[0].time, 0.0f);

    v.mode = 3;
    c = v.ToMinMaxCurve();
    EXPECT_EQ(c.mode, ps::MinMaxCurveMode::TwoConstants);
    EXPECT_EQ(c.constantMin, 1.0f);
    EXPECT_EQ(c.constantMax, 4.0f);

    // Values on both sides of 0..3 are tried, so the range check must also refuse a negative mode.
    for (const int mode : {4, 5, -1}) {
        v.mode = mode;
        EXPECT_THROW((void)v.ToMinMaxCurve(), std::out_of_range) << "mode " << mode;
    }
    // The curve texts are converted whatever the mode: a broken one fails a constant too.
    v.mode = 0;
    // Going back to mode 0 matters for this check: the loop leaves mode at -1, which throws by
    // itself and would let the check pass without the broken text being read.
    v.curveMin = "not a curve";
    EXPECT_ANY_THROW((void)v.ToMinMaxCurve());
}

// Plain values become mode 0 records whose number is kept as text. The curve texts stay unset, and
// converting such a record must still work.
TEST(ParticleMinMaxValue, FromPlainValues) {
    const auto fromFloat = ZRParticleMinMaxValue::FromFloat(0.25f);
    EXPECT_EQ(fromFloat.mode, 0);
    // The text is the short form, not the 0.250000 that std::to_string would give.
    EXPECT_EQ(fromFloat.value, "0.25");
    EXPECT_EQ(fromFloat.ToMinMaxCurve().constant, 0.25f);

    const auto fromText = ZRParticleMinMaxValue::FromText("-1.5");
    EXPECT_EQ(fromText.mode, 0);
    EXPECT_EQ(fromText.value, "-1.5");

    // The message is the rejected text itself. "1.5x" shows that a leading number is not enough;
    // the whole text must be one. For the empty text the expected message is empty too, and
    // MessageOf still records a failure if nothing is thrown.
    for (const char* text : {"abc", "1.5x", ""}) {
        EXPECT_EQ(MessageOf<ZRParticleInvalidCastError>([&] { (void)ZRParticleMinMaxValue::FromText(text); }), text);
    }
}

TEST(ParticleMinMaxValue, ParseReadsEveryFieldAndKeepsDefaultsForMissingOnes) {
    const auto v = ZRParticleMinMaxValue::Parse(
        R"({"valueMax":"4","valueMin":"1","curveMax":"[]","curveMin":"","value":"2","curve":"[]",)"
        R"("curveMultiplier":1.5,"mode":3})",
        "PARTICLE_LIFE_START");
    EXPECT_EQ(v.valueMax, "4");
    EXPECT_EQ(v.valueMin, "1");
    EXPECT_EQ(v.curveMax, "[]");
    EXPECT_EQ(v.curveMin, "");
    EXPECT_EQ(v.value, "2");
    EXPECT_EQ(v.curve, "[]");
    EXPECT_EQ(v.curveMultiplier, 1.5f);
    EXPECT_EQ(v.mode, 3);

    // A JSON number is accepted where text is expected and becomes "3". The missing multiplier
    // turns into 0, not 1, so a sparse record in a curve mode carries a multiplier of 0.
    const auto sparse = ZRParticleMinMaxValue::Parse(R"({"value":3})", "k");
    EXPECT_EQ(sparse.value, "3");
    EXPECT_EQ(sparse.mode, 0);
    EXPECT_EQ(sparse.curveMultiplier, 0.0f);
    EXPECT_EQ(sparse.curve, "");

    const auto message = MessageOf<ZRParticleInvalidCastError>(
        [] { (void)ZRParticleMinMaxValue::Parse(R"({"mode":"x"})", "PARTICLE_SIZE_LIFE"); });
    // rfind with position 0 can match only at the start, so this is a prefix test. The middle of
    // the message is left open, and only the head with the key and the tail with the raw text are
    // fixed.
    EXPECT_EQ(message.rfind("PARTICLE_SIZE_LIFE ZRParticleMinMaxValue类型转换错误 \n ", 0), 0u) << message;
    const std::string tail = " \n 原始字符串{\"mode\":\"x\"} \n";
    // Keeps the subtraction below from wrapping around when the message is shorter than the tail.
    ASSERT_GE(message.size(), tail.size());
    EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
}

TEST(ParticleMinMaxValue, ToJsonWritesTheFieldsInOrderAndReadsBack) {
    ZRParticleMinMaxValue v;
    v.valueMax = "4";
    v.curve = "[]";
    v.curveMultiplier = 2.0f;
    v.mode = 1;
    // The exact text fixes the field order. A default nlohmann::json object sorts its names and
    // would put curve first. It also fixes the number forms: the float is written 2.0, the integer
    // mode 1.
    EXPECT_EQ(v.ToJson(), R"({"valueMax":"4","valueMin":"","curveMax":"","curveMin":"","value":"","curve":"[]",)"
                          R"("curveMultiplier":2.0,"mode":1})");
    const auto back = ZRParticleMinMaxValue::Parse(v.ToJson(), "k");
    EXPECT_EQ(back.ToJson(), v.ToJson());
}

// ---- the record of a particle key ---------------------------------------------------------------

TEST(ParticleValue, ParseAndFailureMessage) {
    const ZRParticleMinMaxValue axis = ZRParticleMinMaxValue::FromFloat(3.0f);
    // The inner record is a JSON string within JSON, so Quoted must escape its quotes. Parse
    // undoes one layer, and value is again the plain text of the inner record.
    const std::string text = R"({"valueType":2,"value":)" + Quoted(axis.ToJson()) + "}";
    const auto v = ZRParticleValue::Parse(text, "PARTICLE_EMIT_RATE");
    EXPECT_EQ(v.valueType, ZRParticleValueType::Int);
    EXPECT_EQ(v.value, axis.ToJson());
    EXPECT_EQ(v.ToJson(), text);

    const auto empty = ZRParticleValue::Parse("{}", "k");
    EXPECT_EQ(empty.valueType, ZRParticleValueType::Float);
    EXPECT_EQ(empty.value, "");

    // Three ways to fail share one message form: text that is not JSON, JSON that is not an
    // object, and a field of the wrong type.
    for (const std::string bad : {"not json", "[1]", R"({"valueType":"Float"})"}) {
        const auto message =
            MessageOf<ZRParticleInvalidCastError>([&] { (void)ZRParticleValue::Parse(bad, "PARTICLE_SIZE_LIFE"); });
        EXPECT_EQ(message.rfind("PARTICLE_SIZE_LIFE ZRParticleValue类型转换错误 \n ", 0), 0u) << message;
        const std::string tail = " \n 原始字符串" + bad + " \n";
        ASSERT_GE(message.size(), tail.size());
        EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
    }
}

// A scalar type holds one record and gives one result. Vector3 holds an array of records, not
// quoted ones, and always gives three: a short array repeats its last entry, so [1, 2] becomes 1,
// 2, 2, and entries past the third are dropped.
TEST(ParticleValue, GetMinMaxValuesByValueType) {
    auto axis = [](float f) { return ZRParticleMinMaxValue::FromFloat(f).ToJson(); };
    struct Case {
        const char* what;
        ZRParticleValueType type;
        std::string value;
        std::vector<std::string> expected;  // the "value" text of each result
    };
    const Case cases[] = {
        {"float", ZRParticleValueType::Float, axis(1.0f), {"1"}},
        {"double", ZRParticleValueType::Double, axis(2.0f), {"2"}},
        {"int", ZRParticleValueType::Int, axis(3.0f), {"3"}},
        {"vector3 of one: every axis", ZRParticleValueType::Vector3, "[" + axis(4.0f) + "]", {"4", "4", "4"}},
        {"vector3 of two: the last repeated", ZRParticleValueType::Vector3, "[" + axis(1.0f) + "," + axis(2.0f) + "]",
         {"1", "2", "2"}},
        {"vector3 of four: the first three", ZRParticleValueType::Vector3,
         "[" + axis(1.0f) + "," + axis(2.0f) + "," + axis(3.0f) + "," + axis(9.0f) + "]", {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZRParticleValue v;
        v.valueType = c.type;
        v.value = c.value;
        const auto values = v.GetMinMaxValues();
        ASSERT_EQ(values.size(), c.expected.size());
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].value, c.expected[i]);
    }

    struct Bad {
        ZRParticleValueType type;
        const char* message;
    };
    // The message names the type, and a number outside the enum is printed as a number. The value
    // below is a well-formed array, so only the type can cause the failure.
    const Bad unhandled[] = {{ZRParticleValueType::Color, "未处理的数据类型: Color"},
                             {ZRParticleValueType::ColorKey, "未处理的数据类型: ColorKey"},
                             {ZRParticleValueType::Vector2, "未处理的数据类型: Vector2"},
                             {static_cast<ZRParticleValueType>(77), "未处理的数据类型: 77"}};
    for (const auto& b : unhandled) {
        ZRParticleValue v;
        v.valueType = b.type;
        v.value = "[" + axis(1.0f) + "]";
        EXPECT_EQ(MessageOf<ZRParticleNotImplementedError>([&] { (void)v.GetMinMaxValues(); }), b.message);
    }
    // With no entry there is nothing to repeat for the three axes, so an empty array throws
    // instead of giving an empty result.
    ZRParticleValue emptyVector;
    emptyVector.valueType = ZRParticleValueType::Vector3;
    emptyVector.value = "[]";
    EXPECT_ANY_THROW((void)emptyVector.GetMinMaxValues());
}

TEST(ParticleValue, ColourAndAlphaKeys) {
    ZRParticleValue colours;
    colours.valueType = ZRParticleValueType::ColorKey;
    // Each colour is a quoted JSON object inside the key, while time is a plain number beside it.
    // The colour's own alpha is kept: 0.25 in the first key.
    colours.value = R"([{"color":)" + Quoted(R"({"r":1,"g":0.5,"b":0,"a":0.25})") + R"(,"time":0.25},)" +
                    R"({"color":)" + Quoted(R"({"r":0,"g":0,"b":1,"a":1})") + R"(,"time":1}])";
    const auto keys = colours.GetColorKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].color, orvik::Color(1.0f, 0.5f, 0.0f, 0.25f));
    EXPECT_EQ(keys[0].time, 0.25f);
    EXPECT_EQ(keys[1].color, orvik::Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(keys[1].time, 1.0f);

    ZRParticleValue alphas;
    alphas.valueType = ZRParticleValueType::AlhpaKey;
    alphas.value = R"([{"alpha":0.5,"time":0},{"alpha":1,"time":0.5},{"alpha":0,"time":1}])";
    const auto a = alphas.GetAlphaKeys();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].alpha, 0.5f);
    EXPECT_EQ(a[1].time, 0.5f);
    EXPECT_EQ(a[2].alpha, 0.0f);

    // The other reading of each is an invalid cast without a message.
    EXPECT_EQ(MessageOf<ZRParticleInvalidCastError>([&] { (void)colours.GetAlphaKeys(); }), "");
    EXPECT_EQ(MessageOf<ZRParticleInvalidCastError>([&] { (void)alphas.GetColorKeys(); }), "");
    // The copy keeps the ColorKey type, so the type check passes and the failure has to come from
    // "red", which is not a JSON object.
    ZRParticleValue badColour = colours;
    badColour.value = R"([{"color":"red","time":0}])";
    EXPECT_ANY_THROW((void)badColour.GetColorKeys());
}

// ---- gradients ----------------------------------------------------------------------------------

TEST(ParticleGradient, ToGradientKeepsEveryKeyAndTheBlendMode) {
    const std::string red = R"({"r":1,"g":0,"b":0,"a":1})";
    const std::string blue = R"({"r":0,"g":0,"b":1,"a":1})";
    // Two modes are in play: the 1 inside gradient selects Fixed blending, the outer 2 selects
    // TwoColors. The three colour texts cover no prefix, # and 0x, and the middle one has two
    // extra digits for alpha.
    const auto g = ZRParticleMinMaxGradientValue::Parse(
        R"({"gradient":{"colorKeys":[{"color":)" + Quoted(red) + R"(,"time":0},{"color":)" + Quoted(blue) +
        R"(,"time":1}],"alphaKeys":[{"alpha":1,"time":0},{"alpha":0.5,"time":0.5},{"alpha":0,"time":1}],"mode":1},)"
        R"("gradientMin":{"colorKeys":[],"alphaKeys":[]},"gradientMax":{"colorKeys":[],"alphaKeys":[]},)"
        R"("colorMin":"FF0000","colorMax":"#0000FF80","color":"0x00FF00","mode":2})");
    ASSERT_TRUE(g.gradient.has_value());
    const auto gradient = g.gradient->ToGradient();
    ASSERT_EQ(gradient.colorKeys().size(), 2u);
    EXPECT_EQ(gradient.colorKeys()[0].color, orvik::Color(1, 0, 0, 1));
    EXPECT_EQ(gradient.colorKeys()[1].color, orvik::Color(0, 0, 1, 1));
    ASSERT_EQ(gradient.alphaKeys().size(), 3u);
    EXPECT_EQ(gradient.alphaKeys()[1].alpha, 0.5f);
    EXPECT_EQ(gradient.alphaKeys()[1].time, 0.5f);
    EXPECT_EQ(gradient.mode(), ps::GradientMode::Fixed);

    const auto minMax = g.ToMinMaxGradient();
    EXPECT_EQ(minMax.mode, ps::MinMaxGradientMode::TwoColors);
    EXPECT_EQ(minMax.colorMin, orvik::Color(1, 0, 0, 1));
    EXPECT_NEAR(minMax.colorMax.b, 1.0f, kEps);
    // Hex 80 is 128, so alpha is 128 / 255, about 0.502. The six-digit colours get an alpha of 1.
    EXPECT_NEAR(minMax.colorMax.a, 128.0f / 255.0f, kEps);
    EXPECT_EQ(minMax.color, orvik::Color(0, 1, 0, 1));
    // The gradient is filled in although mode 2 uses the two colours, so a caller cannot tell the
    // mode from which members hold data.
    EXPECT_EQ(minMax.gradient, gradient);

    // Every gradient must be there with both key arrays, whatever the mode.
    auto withoutMax = g;
    // Mode 2 needs no gradient, yet the conversion must fail. The changes are made on copies, so g
    // stays whole for the round trip below.
    withoutMax.gradientMax.reset();
    EXPECT_ANY_THROW((void)withoutMax.ToMinMaxGradient());
    auto withoutAlpha = g;
    withoutAlpha.gradient->alphaKeys.reset();
    EXPECT_ANY_THROW((void)withoutAlpha.ToMinMaxGradient());
    EXPECT_ANY_THROW((void)withoutAlpha.gradient->ToGradient());

    // Written and read back unchanged.
    EXPECT_EQ(ZRParticleMinMaxGradientValue::Parse(g.ToJson()).ToJson(), g.ToJson());
    // Writing follows its own order, not the input's: gradientMin comes first although the input
    // began with gradient. The mode missing from the input is written as 0.
    EXPECT_EQ(g.ToJson().rfind(R"({"gradientMin":{"colorKeys":[],"alphaKeys":[],"mode":0},"gradientMax":)", 0), 0u)
        << g.ToJson();
}

// ---- parameter adapters -------------------------------------------------------------------------

namespace {

using orvik::testing_support::BuildParameter;

}  // namespace

TEST(ParticleParameters, ParticleKeysReadTheirTextGeneralKeysTheirValueAtATime) {
    const std::string record = R"({"valueType":0,"value":"{}"})";
    ZRParticleParamter particle("PARTICLE_SIZE_LIFE", BuildParameter(ZRValueType::String, "PARTICLE_SIZE_LIFE", record));
    const auto text = particle.ToParticleCurveParameter();
    EXPECT_EQ(text.name, "PARTICLE_SIZE_LIFE");
    // The record comes back as raw text and is not parsed at this point.
    EXPECT_EQ(text.value(), record);
    ZRParticleParamter emptyText("k", BuildParameter(ZRValueType::String, "k", ""));
    EXPECT_EQ(emptyText.ToParticleCurveParameter().value(), "");

    // A general key: straight from 1 at 0 s to 2 at 1 s.
    const std::string curve =
        R"([{"time":0,"value":[1],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":0.25,"y":1.25}]},)"
        R"({"time":1,"value":[2],"inControlPoint":[{"x":0.75,"y":1.75}],"outControlPoint":[{"x":0,"y":0}]}])";
    // The parameter has both a plain value of 0.5 and a curve. Both inner handles give slope 1, so
    // the curve is a straight line and reads 1.5 at 0.5 s; a result of 0.5 would mean the plain
    // value was used.
    ZRParticleParamter general("PARTICLE_FORCE_GRAVITY", BuildParameter(ZRValueType::Float, "PARTICLE_FORCE_GRAVITY", "0.5", curve),
                               2.5f);
    const auto reader = general.ToGeneralCurveParameter();
    EXPECT_EQ(reader->name, "PARTICLE_FORCE_GRAVITY");
    EXPECT_EQ(reader->parameter, general.parameter);
    EXPECT_EQ(reader->renderDuration, 2.5);
    // The duration can be changed after the reader is made, and the reads below run with 0 in
    // place of 2.5.
    reader->renderDuration = 0.0;
    EXPECT_NEAR(reader->GetValue<float>(0.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(reader->GetValue<float>(0.0f), 1.0f, 1e-5f);

    // A String key read as a general value of its own type works; the particle reading of a
    // non-text parameter is a type failure.
    ZRParticleParamter styleUrl("PARTICLE_STYLE_TEXTURE", BuildParameter(ZRValueType::String, "PARTICLE_STYLE_TEXTURE", "a.png"));
    EXPECT_EQ(styleUrl.ToGeneralCurveParameter()->GetValue<std::string>(0.0f), "a.png");
    EXPECT_THROW((void)general.ToParticleCurveParameter(), ZRParticleInvalidCastError);
}

TEST(ParticleParameters, AGeneralValueOfAnotherTypeFailsNamingTheKeyAndTheType) {
    ZRParticleParamter p("PARTICLE_MAX_COUNT", BuildParameter(ZRValueType::Int, "PARTICLE_MAX_COUNT", "7"));
    const auto reader = p.ToGeneralCurveParameter();
    EXPECT_EQ(reader->GetValue<std::int32_t>(0.0f), 7);
    // Caught by hand and not through MessageOf, because the exception object itself is examined as
    // well as its text.
    try {
        (void)reader->GetValue<float>(0.0f);
        ADD_FAILURE() << "no failure";
    } catch (const ZRParticleInvalidCastError& e) {
        // The requested type appears as Single, not float, so the text must be kept as it is.
        EXPECT_STREQ(e.what(), "GetValue<T>(float time)发生错误 PARTICLE_MAX_COUNT type=Single;");
        // The cast works only because the exception is caught by reference; catching by value
        // would slice off the nested part. A set nested pointer shows that the original cause
        // travels with the error.
        const auto* nested = dynamic_cast<const std::nested_exception*>(&e);
        ASSERT_NE(nested, nullptr);
        EXPECT_NE(nested->nested_ptr(), nullptr);
    }
    // A reader can be built without a parameter. The failure comes on reading, and as the same
    // exception type as a wrong value type.
    ZRGeneralCurveParameter noParameter("k", nullptr, 0.0);
    EXPECT_THROW((void)noParameter.GetValue<float>(0.0f), ZRParticleInvalidCastError);
}

}  // namespace particle_values_test
