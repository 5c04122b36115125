#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ErrorLogCapture.h"
#include "common/ExtensionMethold.h"
#include "common/ZRLogger.h"
#include "project/parameters/OrvikParameter.h"

namespace orvik_parameter_test {
namespace {

using ErrorLog = orvik::testing_support::ErrorLogCapture;

OrvikParameter<> Wire(std::string name, ZRValueType type, std::optional<std::string> value,
                      std::optional<std::string> curve = std::nullopt) {
    OrvikParameter<> w;
    w.name = std::move(name);
    w.valueType = type;
    w.value = std::move(value);
    w.curve = std::move(curve);
    return w;
}

std::shared_ptr<IOrvikParameter> Build(const OrvikParameter<>& w) { return w.Deconstruction().GetResult(); }

template <class T>
T ValueAt(IOrvikParameter& p, double time) {
    const auto boxed = p.ReInterpolationIfNeeded(time, 0.0);
    const auto* typed = dynamic_cast<const ZROrvikParameterValue<T>*>(boxed.get());
    if (typed == nullptr) throw std::logic_error(std::string("boxed value is not ") + typeid(T).name());
    return typed->value;
}

// A Vector3 curve from (0 s, (0,0,0)) to (2 s, (2,4,6)), straight.
const std::string kVector3Curve =
    R"([{"time":0,"value":[0,0,0],"inControlPoint":[{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0}],)"
    R"("outControlPoint":[{"x":0.5,"y":0.5},{"x":0.5,"y":1},{"x":0.5,"y":1.5}]},)"
    R"({"time":2,"value":[2,4,6],"inControlPoint":[{"x":1.5,"y":1.5},{"x":1.5,"y":3},{"x":1.5,"y":4.5}],)"
    R"("outControlPoint":[{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0}]}])";

}  // namespace

// Every value type: the typed parameter it becomes, its value from the text, and its text written
// back, which must read back to the same value.
TEST(OrvikParameter, EveryValueType) {
    struct Case {
        ZRValueType type;
        std::string text;
        const std::type_info& typed;
        std::string serialized;   // expected text written back
    };
    const Case cases[] = {
        {ZRValueType::Float, "0.5", typeid(OrvikParameter<float>), "0.5"},
        {ZRValueType::Double, " 2.25 ", typeid(OrvikParameter<double>), "2.25"},
        {ZRValueType::Int, "-7", typeid(OrvikParameter<std::int32_t>), "-7"},
        {ZRValueType::Bool, "TRUE", typeid(OrvikParameter<bool>), "True"},
        {ZRValueType::Vector2, R"({"x":1,"y":-2})", typeid(OrvikParameter<orvik::Vector2>), R"({"x":1,"y":-2})"},
        {ZRValueType::Vector3, R"({"x":1,"y":2,"z":3})", typeid(OrvikParameter<orvik::Vector3>), R"({"x":1,"y":2,"z":3})"},
        {ZRValueType::Vector4, R"({"x":1,"y":2,"z":3,"w":0.25})", typeid(OrvikParameter<orvik::Vector4>), R"({"x":1,"y":2,"z":3,"w":0.25})"},
        {ZRValueType::Vector2Int, R"("3,4")", typeid(OrvikParameter<std::string>), R"("3,4")"},
        {ZRValueType::Vector3Int, R"("1,2,3")", typeid(OrvikParameter<std::string>), R"("1,2,3")"},
        {ZRValueType::Color, R"({"r":1,"g":0.5,"b":0,"a":1})", typeid(OrvikParameter<orvik::Color>), R"({"r":1,"g":0.5,"b":0,"a":1})"},
        {ZRValueType::Matrix4x4, R"({"m00":1,"m11":1,"m22":1,"m33":1,"m03":5})", typeid(OrvikParameter<orvik::Matrix4x4>), ""},
        {ZRValueType::String, "plain text, unquoted", typeid(OrvikParameter<std::string>), "plain text, unquoted"},
        {ZRValueType::Image, R"("assets/a \"b\".png")", typeid(OrvikParameter<std::string>), R"("assets/a \"b\".png")"},
        {ZRValueType::Video, R"("v.mp4")", typeid(OrvikParameter<std::string>), R"("v.mp4")"},
        {ZRValueType::ColorKey, R"("k")", typeid(OrvikParameter<std::string>), R"("k")"},
        {ZRValueType::AlphaKey, R"("a")", typeid(OrvikParameter<std::string>), R"("a")"},
        {static_cast<ZRValueType>(105), R"("x")", typeid(OrvikParameter<std::string>), R"("x")"},
        {static_cast<ZRValueType>(999), R"("y")", typeid(OrvikParameter<std::string>), R"("y")"},
    };
    ErrorLog log;
    for (const auto& c : cases) {
        SCOPED_TRACE(ZRValueTypeText(c.type) + " " + c.text);
        const auto p = Build(Wire("p", c.type, c.text));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(typeid(*p), c.typed);
        EXPECT_EQ(p->name(), "p");
        EXPECT_EQ(p->valueType(), c.type);
        auto* serializable = dynamic_cast<IOrvikParameterObserverSerializable*>(p.get());
        ASSERT_NE(serializable, nullptr);
        const OrvikParameter<> out = serializable->Serialize();
        EXPECT_EQ(out.name, "p");
        EXPECT_EQ(out.valueType, c.type);
        EXPECT_FALSE(out.curve.has_value());
        if (!c.serialized.empty()) { EXPECT_EQ(out.value, c.serialized); }
        // The written text is read back to the same value, so a second write gives the same text.
        const auto again = Build(out);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(dynamic_cast<IOrvikParameterObserverSerializable&>(*again).Serialize().value, out.value);
    }
    EXPECT_TRUE(log.lines.empty());

    // Typed values.
    EXPECT_EQ(ValueAt<float>(*Build(Wire("f", ZRValueType::Float, "0.5")), 123.0), 0.5f);
    EXPECT_EQ(ValueAt<std::int32_t>(*Build(Wire("i", ZRValueType::Int, "-7")), 0.0), -7);
    EXPECT_TRUE(ValueAt<bool>(*Build(Wire("b", ZRValueType::Bool, "TRUE")), 0.0));
    EXPECT_TRUE(ValueAt<orvik::Color>(*Build(Wire("c", ZRValueType::Color, R"({"r":1,"g":0.5,"b":0,"a":1})")), 0.0)
                    .Equals(orvik::Color(1, 0.5f, 0, 1)));
    const auto m = ValueAt<orvik::Matrix4x4>(*Build(Wire("m", ZRValueType::Matrix4x4, R"({"m00":1,"m03":5,"m33":1})")), 0.0);
    EXPECT_EQ(m(0, 3), 5.0f);   // row digit first
    EXPECT_EQ(m(3, 0), 0.0f);
    EXPECT_EQ(ValueAt<std::string>(*Build(Wire("s", ZRValueType::Image, R"("assets/a \"b\".png")")), 0.0), "assets/a \"b\".png");
    EXPECT_EQ(ValueAt<std::string>(*Build(Wire("s", ZRValueType::String, R"("quoted")")), 0.0), R"("quoted")");
}

TEST(OrvikParameter, EmptyValueTextGivesTheZeroValue) {
    EXPECT_EQ(ValueAt<float>(*Build(Wire("f", ZRValueType::Float, "")), 0.0), 0.0f);
    EXPECT_EQ(ValueAt<double>(*Build(Wire("d", ZRValueType::Double, std::nullopt)), 0.0), 0.0);
    EXPECT_FALSE(ValueAt<bool>(*Build(Wire("b", ZRValueType::Bool, "")), 0.0));
    EXPECT_TRUE(ValueAt<orvik::Vector3>(*Build(Wire("v", ZRValueType::Vector3, "")), 0.0).Equals(orvik::Vector3()));
    EXPECT_TRUE(ValueAt<orvik::Color>(*Build(Wire("c", ZRValueType::Color, "")), 0.0).Equals(orvik::Color(0, 0, 0, 0)));
    const auto m = ValueAt<orvik::Matrix4x4>(*Build(Wire("m", ZRValueType::Matrix4x4, "")), 0.0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], 0.0f);
    EXPECT_EQ(ValueAt<std::string>(*Build(Wire("s", ZRValueType::Image, "")), 0.0), "");
}

TEST(OrvikParameter, UpdatesSkipUnchangedTexts) {
    const auto wire = Wire("Opacity", ZRValueType::Float, "0.5");
    auto p = std::dynamic_pointer_cast<OrvikParameter<float>>(Build(wire));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->UpdateNow(&wire));                                  // same wire form
    EXPECT_FALSE(p->UpdateNow(nullptr));                                // null: skipped
    EXPECT_EQ(ValueAt<float>(*p, 0.0), 0.5f);

    const std::string curve =
        R"([{"time":0,"value":[1],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":0.25,"y":1.25}]},)"
        R"({"time":1,"value":[2],"inControlPoint":[{"x":0.75,"y":1.75}],"outControlPoint":[{"x":0,"y":0}]}])";
    const auto animated = Wire("Opacity", ZRValueType::Float, "0.5", curve);
    p->wrappedValue.value = 42.0f;                                      // proves the value is read again
    EXPECT_TRUE(p->UpdateNow(&animated));                               // new curve: value re-read too
    EXPECT_EQ(p->wrappedValue.value, 0.5f);
    ASSERT_NE(p->curve, nullptr);
    EXPECT_FALSE(p->UpdateNow(&animated));
    EXPECT_NEAR(ValueAt<float>(*p, 0.5), 1.5f, 1e-5f);
    EXPECT_EQ(ValueAt<float>(*p, 7.0), 2.0f);

    const auto newValue = Wire("Opacity", ZRValueType::Float, "0.75", curve);
    EXPECT_TRUE(p->UpdateNow(&newValue));
    const auto plain = Wire("Opacity", ZRValueType::Float, "0.75");
    EXPECT_TRUE(p->UpdateNow(&plain));                                  // curve dropped
    EXPECT_EQ(p->curve, nullptr);
    EXPECT_EQ(ValueAt<float>(*p, 0.5), 0.75f);

    ErrorLog log;
    const auto otherType = Wire("Opacity", ZRValueType::Vector3, R"({"x":1})");
    EXPECT_FALSE(p->UpdateNow(&otherType));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "尝试用Vector3的数据更新参数Opacity->Float的数据，类型错误！");
    EXPECT_EQ(ValueAt<float>(*p, 0.0), 0.75f);
}

TEST(OrvikParameter, Vector3WithCurveSerialisesTheInterpolatedValue) {
    auto p = Build(Wire("Translate", ZRValueType::Vector3, R"({"x":1,"y":2,"z":3})", kVector3Curve));
    ASSERT_NE(p, nullptr);
    for (const double t : {0.0, 0.5, 1.0, 2.0, 3.0}) {
        const auto v = ValueAt<orvik::Vector3>(*p, t);
        const float e = static_cast<float>(std::min(t, 2.0));
        EXPECT_NEAR(v.x, e, 1e-5f) << t;
        EXPECT_NEAR(v.y, 2 * e, 1e-5f) << t;
        EXPECT_NEAR(v.z, 3 * e, 1e-5f) << t;
    }
    (void)p->ReInterpolationIfNeeded(0.5, 0.0);
    auto& serializable = dynamic_cast<IOrvikParameterObserverSerializable&>(*p);
    const auto out = serializable.Serialize();
    ASSERT_TRUE(out.value.has_value());
    const auto back = ZRCoreRender::Curve::JsonToVector3(nlohmann::json::parse(*out.value), "test");
    EXPECT_NEAR(back.x, 0.5f, 1e-5f);
    EXPECT_NEAR(back.z, 1.5f, 1e-5f);

    EXPECT_FALSE(serializable.SerializeIfNewer().has_value());   // unchanged since the write-back
    (void)p->ReInterpolationIfNeeded(1.0, 0.0);
    EXPECT_TRUE(serializable.SerializeIfNewer().has_value());
    EXPECT_FALSE(serializable.SerializeIfNewer().has_value());
}

TEST(OrvikParameter, BooleanWrittenBackReadsAgain) {
    for (const char* text : {"true", "False", " TRUE "}) {
        auto p = Build(Wire("b", ZRValueType::Bool, text));
        const auto out = dynamic_cast<IOrvikParameterObserverSerializable&>(*p).Serialize();
        EXPECT_TRUE(*out.value == "True" || *out.value == "False");
        EXPECT_EQ(ExtensionMethold::boolValue(*out.value), ExtensionMethold::boolValue(text));
    }
}

TEST(OrvikParameter, FailuresAreLoggedAndBuildNothing) {
    struct Case {
        ZRValueType type;
        std::string value;
        std::optional<std::string> curve;
    } cases[] = {
        {ZRValueType::Float, "abc", std::nullopt},
        {ZRValueType::Int, "3.5", std::nullopt},
        {ZRValueType::Vector3, "bare", std::nullopt},
        {ZRValueType::Image, "assets/unquoted.png", std::nullopt},
        {static_cast<ZRValueType>(300), "{\"x\":1}", std::nullopt},
        {ZRValueType::Bool, "true", kVector3Curve},      // booleans cannot be animated
        {ZRValueType::Float, "1", std::string("[{")},    // a curve that does not convert
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ZRValueTypeText(c.type) + " " + c.value);
        ErrorLog log;
        EXPECT_EQ(Build(Wire("bad", c.type, c.value, c.curve)), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        const std::string prefix = "Entity参数解构发生异常！name:bad value:" + c.value + " type:" + ZRValueTypeText(c.type) + ". 错误信息：";
        EXPECT_EQ(log.lines[0].rfind(prefix, 0), 0u) << log.lines[0];
        EXPECT_GT(log.lines[0].size(), prefix.size() + 4);
    }

    // On an existing parameter the failure goes to the caller, and a failed curve is tried again.
    auto p = std::dynamic_pointer_cast<OrvikParameter<float>>(Build(Wire("f", ZRValueType::Float, "1")));
    const auto badCurve = Wire("f", ZRValueType::Float, "1", std::string("[{"));
    EXPECT_THROW(p->UpdateNow(&badCurve), std::invalid_argument);
    EXPECT_THROW(p->UpdateNow(&badCurve), std::invalid_argument);
    const auto faulted = p->Update(&badCurve);
    EXPECT_TRUE(faulted.IsFaulted());
    const auto badValue = Wire("f", ZRValueType::Float, "nope");
    EXPECT_THROW(p->UpdateNow(&badValue), std::exception);
    EXPECT_EQ(ValueAt<float>(*p, 0.0), 1.0f);
}

TEST(OrvikParameter, CleanupResets) {
    auto p = std::dynamic_pointer_cast<OrvikParameter<orvik::Vector3>>(
        Build(Wire("Translate", ZRValueType::Vector3, R"({"x":1})", kVector3Curve)));
    ASSERT_NE(p, nullptr);
    p->Cleanup();
    EXPECT_EQ(p->name(), "");
    EXPECT_EQ(p->valueType(), ZRValueType::Float);
    EXPECT_EQ(p->curve, nullptr);
    EXPECT_TRUE(p->wrappedValue.value.Equals(orvik::Vector3()));
    EXPECT_EQ(p->_lastCurveStrHash, 0u);
    EXPECT_EQ(p->_lastValueStrHash, 0u);
}

TEST(OrvikParameterWire, JsonForm) {
    const auto w = OrvikParameter<>::FromJsonText(R"({"name":"Scale","valueType":101,"value":"{\"x\":2}","extra":1})");
    EXPECT_EQ(w.name, "Scale");
    EXPECT_EQ(w.valueType, ZRValueType::Vector3);
    EXPECT_EQ(w.value, R"({"x":2})");
    EXPECT_FALSE(w.curve.has_value());
    EXPECT_EQ(OrvikParameter<>::FromJsonText(w.ToJsonText()), w);
    const auto empty = OrvikParameter<>::FromJsonText(R"({"curve":null,"valueType":null})");
    EXPECT_EQ(empty.valueType, ZRValueType::Float);
    EXPECT_FALSE(empty.value.has_value());
    EXPECT_THROW((void)OrvikParameter<>::FromJsonText("[1]"), std::invalid_argument);
    EXPECT_THROW((void)OrvikParameter<>::FromJsonText(R"({"value":{"x":1}})"), std::invalid_argument);
    EXPECT_EQ(OrvikTextHash(std::nullopt), 0u);
    EXPECT_NE(OrvikTextHash(std::optional<std::string>("")), 0u);
}

}  // namespace orvik_parameter_test
