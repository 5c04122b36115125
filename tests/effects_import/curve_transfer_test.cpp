// Package parameters to host curves, and the blend-mode and value-type tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "curves/ZRAnimationNativeHelper.h"
#include "effects/framework/import/NuvrelDataConverterHelper.h"
#include "support/ErrorLogCapture.h"

namespace curve_transfer_test {
namespace {

using NuvrelDataModule::NuvrelDataConverterHelper;
using nlohmann::json;
using Helper = NuvrelDataConverterHelper;

// ORVIK_TEST_DATA_DIR has to be defined as a string literal by the build, since it is wrapped in
// std::string before the folder and file name are appended.
std::string DataPath(const std::string& name) { return std::string(ORVIK_TEST_DATA_DIR) + "/effects/import/" + name; }

// A segment between two keyframes takes its easing text from the keyframe it starts at, but its
// mode from the keyframe it ends at. So the mode of the first keyframe and the easing text of the
// last one have no effect on the tests below. The list of curve values stays empty, because these
// tests describe easing by text alone.
json Keyframe(double time, const std::string& value, const std::string& curve, int mode) {
    return json{{"pkgTime", time}, {"pkgValue", value}, {"pkgCurve", curve}, {"pkgCurveMode", mode},
                {"pkgCurveValues", json::array()}};
}

// Builds one parameter as JSON text, the form CurveTransfer takes. The effect guid matters only
// for type 12, where the real type is looked up in a package by guid and key, so the other tests
// leave it at its default.
std::string Parameter(const std::string& key, int type, const std::vector<json>& keyframes,
                      const std::string& guid = "fx1") {
    return json{{"pkgEffectGuid", guid}, {"pkgParamKey", key}, {"pkgParamType", type}, {"pkgParamValue", ""},
                {"pkgParamKeyframeEnable", true}, {"pkgParamScaleType", 0}, {"pkgParamKeyframes", keyframes}}
        .dump();
}

// Searches the captured lines for a part of the text, so a message may have a prefix or suffix and
// stand at any position. With no lines the result is false.
bool AnyLineContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// Each pair is package number, then engine number. The two number ranges differ: package 60
// becomes 1001, while 1001 given as a package number is unknown and falls back to 0. Modes 4 and
// 20 also map to 0, the same result the fallback gives.
TEST(NuvrelBlendModeTransfer, MapsEveryPackageModeAndFallsBackToNormal) {
    const std::pair<int, int> table[] = {
        {0, 0},   {4, 0},   {10, 6},  {11, 2},  {13, 14}, {14, 15}, {20, 0},   {21, 10},   {22, 1},
        {24, 9},  {25, 16}, {30, 3},  {31, 8},  {32, 4},  {33, 5},  {34, 7},   {35, 18},   {36, 19},
        {40, 20}, {42, 21}, {43, 22}, {60, 1001}, {61, 1002}, {62, 1003}, {63, 1004},
        // numbers that are no package mode
        {5, 0},   {27, 0},  {-1, 0},  {1001, 0}, {64, 0}};
    for (const auto& [package, engine] : table)
        EXPECT_EQ(Helper::BlendModeTransfer(package), engine) << "package blend mode " << package;
}

// Types 8 and 12 share the engine number 200, so the mapping cannot be reversed from the engine
// side.
TEST(NuvrelDataTypeEnumTransfer, MapsValueTypesAndRejectsTheRest) {
    const std::pair<int, int> table[] = {{0, 1}, {1, 2}, {2, 106}, {3, 102}, {8, 200}, {12, 200}};
    for (const auto& [package, engine] : table)
        EXPECT_EQ(Helper::DataTypeEnumTransfer(package), engine) << "package type " << package;
    // Only std::invalid_argument is caught here. An exception of another class would leave the
    // loop and fail the whole test, so both the class and the exact message are part of what
    // callers may rely on.
    for (int unsupported : {4, 5, 9, 13, -1, 99}) {
        try {
            Helper::DataTypeEnumTransfer(unsupported);
            ADD_FAILURE() << "type " << unsupported << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "不支持的数据类型");
        }
    }
}

// This mapping differs from DataTypeEnumTransfer at two numbers: 4 gives Double here but is
// rejected there, and 12 is rejected here but gives 200 there. Type 12 has no value type of its
// own, as its type comes from the related parameter in the package.
TEST(NuvrelTypeToType, PackageTypesToValueTypes) {
    EXPECT_EQ(Helper::TypeToType(0), ZRValueType::Double);
    EXPECT_EQ(Helper::TypeToType(1), ZRValueType::Int);
    EXPECT_EQ(Helper::TypeToType(2), ZRValueType::Color);
    EXPECT_EQ(Helper::TypeToType(3), ZRValueType::Vector4);
    EXPECT_EQ(Helper::TypeToType(4), ZRValueType::Double);
    EXPECT_THROW(Helper::TypeToType(12), std::invalid_argument);
    EXPECT_THROW(Helper::TypeToType(-3), std::invalid_argument);
}

// The text holds two control points "x1,y1|x2,y2" of an easing from (0,0) to (1,1). The out side
// is slope y1/x1 with weight x1, the in side slope (1-y2)/(1-x2) with weight 1-x2. For
// "0.2,0.6|0.7,0.9" that is 0.6/0.2 = 3 with weight 0.2, and 0.1/0.3 with weight 0.3.
TEST(NuvrelStringToKeyframe, EasingControlPointsToSlopesAndWeights) {
    struct Case {
        const char* curve;
        float outSlope, outWeight, inSlope, inWeight;
    };
    // "0,0|1,1" would divide zero by zero, so it gives the linear default of slope 1 and weight
    // 0.33333. A weight below 0.015 is raised to 0.015 before the division, so "0.001,0.5" gives
    // 0.5/0.015, about 33.3, and not 500. For "0.3" the second point is (0,0), which makes the in
    // side 1/1 with weight 1.
    const Case cases[] = {
        {"", 1.0f, 0.33333f, 1.0f, 0.33333f},                       // linear default
        {"0,0|1,1", 1.0f, 0.33333f, 1.0f, 0.33333f},
        {"0.42,0|0.58,1", 0.0f, 0.42f, 0.0f, 0.42f},                 // ease in-out
        {"0.2,0.6|0.7,0.9", 3.0f, 0.2f, 0.1f / 0.3f, 0.3f},
        {"0.001,0.5|0.999,0.5", 0.5f / 0.015f, 0.015f, 0.5f / 0.015f, 0.015f},  // weights clamped
        {"0.3", 0.0f, 0.3f, 1.0f, 1.0f},                             // missing points are 0
        {"0.25,0.5|0.75,0.5|9,9", 2.0f, 0.25f, 2.0f, 0.25f},         // extra points ignored
    };
    for (const Case& c : cases) {
        const auto e = Helper::StringToKeyframe(c.curve);
        // The tolerance grows with slopes above 1, since a float near 33.3 cannot be held to the
        // same absolute error as one near 1. Below 1 it stays at 1e-5.
        EXPECT_NEAR(e.outSlope, c.outSlope, 1e-5 * std::max(1.0f, std::fabs(c.outSlope))) << c.curve;
        EXPECT_NEAR(e.outWeight, c.outWeight, 1e-6) << c.curve;
        EXPECT_NEAR(e.inSlope, c.inSlope, 1e-5 * std::max(1.0f, std::fabs(c.inSlope))) << c.curve;
        EXPECT_NEAR(e.inWeight, c.inWeight, 1e-6) << c.curve;
    }
}

// A normalized easing slope becomes a tangent when multiplied by the value change per second. Here
// it is 1 * (10 - 0) / (1 - 0) = 10. The mode 0 on the first keyframe does not stop the
// conversion, because the segment ends at a keyframe of mode 1.
TEST(NuvrelCurveTransfer, LinearDoubleSegmentGivesTangentsOfTheValueRate) {
    const std::string param = Parameter("_Amount", 0, {Keyframe(0, "0", "", 0), Keyframe(1, "10", "", 1)});

    const json typed = json::parse(Helper::ProcessParameter(
        NuvrelDataModule::ParameterFromJsonText(param), 0, orvik::Vector2(1, 1)));
    ASSERT_EQ(typed.size(), 2u);
    // Both sides can be checked on both keyframes because the outer sides have no segment of their
    // own: the first keyframe copies its out side to its in side, and the last copies its in side
    // to its out side.
    for (const auto& k : typed) {
        EXPECT_FLOAT_EQ(k.at("inSlope").get<float>(), 10.0f);
        EXPECT_FLOAT_EQ(k.at("outSlope").get<float>(), 10.0f);
        EXPECT_FLOAT_EQ(k.at("inWeight").get<float>(), 0.33333f);
        EXPECT_FLOAT_EQ(k.at("outWeight").get<float>(), 0.33333f);
    }
    EXPECT_FLOAT_EQ(typed[0].at("value").get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(typed[1].at("value").get<float>(), 10.0f);
    EXPECT_FLOAT_EQ(typed[1].at("time").get<float>(), 1.0f);

    // The host curve reads back as the same straight segment.
    const std::string host = Helper::CurveTransfer(param, "", "1,1");
    // Empty text is how CurveTransfer reports a failure, so it is ruled out before the text is
    // decoded.
    ASSERT_FALSE(host.empty());
    const auto keys = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<float>(host);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FLOAT_EQ(keys[0].time, 0.0f);
    EXPECT_FLOAT_EQ(keys[1].time, 1.0f);
    EXPECT_FLOAT_EQ(keys[0].value, 0.0f);
    EXPECT_FLOAT_EQ(keys[1].value, 10.0f);
    // Only the out side of the first key and the in side of the second shape this segment. The
    // tolerances are wider than for the typed keyframes, as these numbers have also gone through
    // the host curve text.
    EXPECT_NEAR(keys[0].outSlope, 10.0f, 1e-3);
    EXPECT_NEAR(keys[1].inSlope, 10.0f, 1e-3);
    EXPECT_NEAR(keys[0].outWeight, 0.33333f, 1e-4);
    EXPECT_NEAR(keys[1].inWeight, 0.33333f, 1e-4);
}

// The values are whole numbers but the weights are not, so the curve is read back as float. The
// easing "0.42,0|0.58,1" gives weight 0.42 on the out side and 1 - 0.58 = 0.42 on the in side. The
// start slope is 0 times the rate (6 - 2) / 2 = 2, hence 0.
TEST(NuvrelCurveTransfer, IntegerParameterConvertsWithFractionalWeights) {
    const std::string param = Parameter("_Steps", 1, {Keyframe(0, "2", "0.42,0|0.58,1", 1), Keyframe(2, "6", "", 1)});
    const std::string host = Helper::CurveTransfer(param, "", "1,1");
    ASSERT_FALSE(host.empty());
    const auto keys = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<float>(host);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FLOAT_EQ(keys[0].value, 2.0f);
    EXPECT_FLOAT_EQ(keys[1].value, 6.0f);
    EXPECT_NEAR(keys[0].outWeight, 0.42f, 1e-4);
    EXPECT_NEAR(keys[1].inWeight, 0.42f, 1e-4);
    EXPECT_NEAR(keys[0].outSlope, 0.0f, 1e-4);
}

// For "_Position" x is multiplied by the texture width and y by its height, so 0.5,0.25 at 1080 by
// 1920 becomes 540,480. The z and w components keep their package values.
TEST(NuvrelCurveTransfer, PositionScalesByTextureSizeAndColoursKeepFourChannels) {
    const std::string position = Parameter(
        "_Position", 3, {Keyframe(0, "0.5,0.25,0,0", "", 1), Keyframe(0.5, "1,0.5,2,1", "", 1)});
    const auto pos = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<orvik::Vector4>(
        Helper::CurveTransfer(position, "", "1080,1920"));
    ASSERT_EQ(pos.size(), 2u);
    EXPECT_EQ(pos[0].value, orvik::Vector4(540, 480, 0, 0));
    EXPECT_EQ(pos[1].value, orvik::Vector4(1080, 960, 2, 1));
    // The tangents are taken from the values after scaling. Using the package values would give (1
    // - 0.5) / 0.5 = 1 for x. The unscaled z runs from 0 to 2 in half a second, which gives 4.
    EXPECT_NEAR(pos[0].outSlope.x, 1080.0f, 0.1f);  // (1080 - 540) / 0.5 s
    EXPECT_NEAR(pos[0].outSlope.z, 4.0f, 1e-3);

    // Another key is not scaled.
    const std::string offset = Parameter("_Offset", 3, {Keyframe(0, "0.5,0.25,0,0", "", 1), Keyframe(1, "1,1,1,1", "", 1)});
    // The same type, first value and texture size are used as above, so the unchanged 0.5,0.25
    // shows that the scaling depends on the key and not on the vector type.
    const auto off = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<orvik::Vector4>(
        Helper::CurveTransfer(offset, "", "1080,1920"));
    ASSERT_EQ(off.size(), 2u);
    EXPECT_EQ(off[0].value, orvik::Vector4(0.5f, 0.25f, 0, 0));

    const std::string tint = Parameter("_Tint", 2, {Keyframe(0, "1,0,0,1", "", 1), Keyframe(1, "0,0.5,1,0.5", "", 1)});
    const auto colours = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<orvik::Color>(
        Helper::CurveTransfer(tint, "", "1,1"));
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].value, orvik::Color(1, 0, 0, 1));
    EXPECT_EQ(colours[1].value, orvik::Color(0, 0.5f, 1, 0.5f));
    // Each channel has its own tangent over the one second: red goes from 1 to 0, alpha from 1 to
    // 0.5.
    EXPECT_NEAR(colours[0].outSlope.r, -1.0f, 1e-3);
    EXPECT_NEAR(colours[0].outSlope.a, -0.5f, 1e-3);
}

TEST(NuvrelProcessKeyframes, ChainsSegmentsAndSkipsThoseNotInCurveMode) {
    // 0 -> 1 eased, 1 -> 2 linear: the middle keyframe takes its in side from the first segment
    // and its out side from the second; the last keyframe mirrors its in side.
    auto param = NuvrelDataModule::ParameterFromJsonText(Parameter(
        "_Amount", 0, {Keyframe(0, "0", "0.2,0.6|0.7,0.9", 1), Keyframe(1, "4", "", 1), Keyframe(3, "0", "", 1)}));
    // The outer list holds one keyframe list per value component, so a double fills exactly one.
    std::vector<std::vector<NuvrelDataModule::Keyframe_Transfer>> lists;
    Helper::ProcessKeyframes(lists, param, ZRValueType::Double, orvik::Vector2(1, 1));
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), 3u);
    const auto& k = lists[0];
    // The easing slope 0.6/0.2 = 3 is multiplied by the segment's rate (4 - 0) / 1 = 4. The weight
    // is a share of the segment's length and is not multiplied.
    EXPECT_FLOAT_EQ(k[0].outTangent, 3.0f * 4.0f);
    EXPECT_FLOAT_EQ(k[0].inTangent, k[0].outTangent);
    EXPECT_FLOAT_EQ(k[0].inWeight, 0.2f);
    EXPECT_NEAR(k[1].inTangent, (0.1f / 0.3f) * 4.0f, 1e-5);
    EXPECT_NEAR(k[1].inWeight, 0.3f, 1e-6);
    // The second segment lasts two seconds and falls from 4 to 0, so its rate is -2. The middle
    // keyframe therefore has different tangents on its two sides, and copying one side to the
    // other would change the curve.
    EXPECT_FLOAT_EQ(k[1].outTangent, -2.0f);
    EXPECT_FLOAT_EQ(k[1].outWeight, 0.33333f);
    EXPECT_FLOAT_EQ(k[2].inTangent, -2.0f);
    EXPECT_FLOAT_EQ(k[2].outTangent, -2.0f);
    EXPECT_FLOAT_EQ(k[2].outWeight, 0.33333f);
    EXPECT_EQ(k[2].orderIndex, 2);

    // Segment 1 -> 2 is skipped (mode 0 at its end): the next converted segment starts from the
    // last keyframe built and moves it to its own start.
    param = NuvrelDataModule::ParameterFromJsonText(Parameter(
        "_Amount", 0,
        {Keyframe(0, "0", "", 0), Keyframe(1, "1", "", 1), Keyframe(2, "5", "", 0), Keyframe(3, "7", "", 1)}));
    // Emptied so that the second case starts from no lists, as the first one did.
    lists.clear();
    Helper::ProcessKeyframes(lists, param, ZRValueType::Double, orvik::Vector2(1, 1));
    // Four package keyframes leave three, since one is added at the start and one for each
    // converted segment. The middle one is first built at time 1 with value 1, then moved to time
    // 2 with value 5, so the package keyframe at time 1 no longer appears. Its in tangent stays at
    // 1, while its out tangent becomes (7 - 5) / (3 - 2) = 2.
    ASSERT_EQ(lists[0].size(), 3u);
    EXPECT_FLOAT_EQ(lists[0][0].time, 0.0f);
    EXPECT_FLOAT_EQ(lists[0][1].time, 2.0f);
    EXPECT_FLOAT_EQ(lists[0][1].value, 5.0f);
    EXPECT_FLOAT_EQ(lists[0][1].inTangent, 1.0f);   // from the first segment
    EXPECT_FLOAT_EQ(lists[0][1].outTangent, 2.0f);  // from the last
    EXPECT_FLOAT_EQ(lists[0][2].time, 3.0f);
    EXPECT_FLOAT_EQ(lists[0][2].value, 7.0f);
}

// CurveTransfer lets no exception out in these cases: the caller sees only empty text, and the
// reason is found in the log alone.
TEST(NuvrelCurveTransfer, FailuresAreLoggedAndGiveEmptyText) {
    struct Case {
        const char* what;
        std::string paramJson;
        const char* logged;
    };
    // Equal times count as out of order, as a segment of length zero has no rate. Type 4 is
    // refused here although TypeToType maps it to Double. A null message means that only the
    // general error line is checked for that case.
    const Case cases[] = {
        {"single keyframe", Parameter("_Amount", 0, {Keyframe(0, "1", "", 1)}), "曲线json为空"},
        {"no segment in curve mode", Parameter("_Amount", 0, {Keyframe(0, "1", "", 0), Keyframe(1, "2", "", 0)}),
         "曲线json为空"},
        {"not JSON", "{\"pkgParamKey\": ", "not a JSON text"},
        {"wrong field kind", "{\"pkgParamType\": \"zero\"}", "field pkgParamType must be an integer"},
        {"texture input has no curve",
         Parameter("_Image", 4, {Keyframe(0, "0", "", 1), Keyframe(1, "1", "", 1)}), "has no keyframe curve"},
        {"unknown type", Parameter("_Thing", 9, {Keyframe(0, "0", "", 1), Keyframe(1, "1", "", 1)}),
         "has no keyframe value type"},
        {"keyframes out of order", Parameter("_Amount", 0, {Keyframe(1, "0", "", 1), Keyframe(1, "1", "", 1)}),
         "does not follow keyframe"},
        {"short colour", Parameter("_Tint", 2, {Keyframe(0, "1,0", "", 1), Keyframe(1, "1,1,1,1", "", 1)}), nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the lines of an earlier failure from satisfying the
        // checks of a later one.
        orvik::testing_support::ErrorLogCapture log;
        EXPECT_EQ(Helper::CurveTransfer(c.paramJson, "", "1,1"), "") << c.what;
        ASSERT_FALSE(log.lines.empty()) << c.what;
        // The line must repeat the parameter text unchanged, even when it is not valid JSON, so
        // that the failing input can be found from the log.
        EXPECT_TRUE(AnyLineContains(log.lines, "转换参数时发生了错误 paramJson: " + c.paramJson + ", Error: "))
            << c.what;
        if (c.logged) {
            EXPECT_TRUE(AnyLineContains(log.lines, c.logged)) << c.what << ": " << log.lines.back();
        }
    }
}

// Type 12 says nothing about the number of components, so it has to be read from the package
// before the values can be split. The lookup needs the guid as well as the key, because two
// effects in the package use "_Drive" with different types.
TEST(NuvrelCurveTransfer, RelatedParameterTakesItsTypeFromThePackage) {
    const std::string package = DataPath("related_parameters.json");
    const std::vector<json> vectorKeys = {Keyframe(0, "0,0,0,0", "", 1), Keyframe(1, "1,2,3,4", "", 1)};

    // rel1's "_Drive" is a vector root.
    const std::string vec = Helper::CurveTransfer(Parameter("_Drive", 12, vectorKeys, "rel1"), package, "1,1");
    ASSERT_FALSE(vec.empty());
    const auto keys = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<orvik::Vector4>(vec);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].value, orvik::Vector4(1, 2, 3, 4));

    // rel2's parameter of the same key is a double root: one component.
    const std::string dbl = Helper::CurveTransfer(
        Parameter("_Drive", 12, {Keyframe(0, "0", "", 1), Keyframe(1, "3", "", 1)}, "rel2"), package, "1,1");
    // Had the lookup matched on the key alone, this parameter could have been taken for the vector
    // of rel1, and its one-number values would not fill four components.
    ASSERT_FALSE(dbl.empty());
    const auto scalar = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<float>(dbl);
    ASSERT_EQ(scalar.size(), 2u);
    EXPECT_FLOAT_EQ(scalar[1].value, 3.0f);

    // No effect of that guid in the package: the type stays unresolved.
    {
        // The package can be read here, but no effect matches, so the conversion fails like the
        // other cases: empty text and at least one log line.
        orvik::testing_support::ErrorLogCapture log;
        EXPECT_EQ(Helper::CurveTransfer(Parameter("_Drive", 12, vectorKeys, "nobody"), package, "1,1"), "");
        EXPECT_FALSE(log.lines.empty());
    }
    // Without a package file the key is named in the log.
    {
        orvik::testing_support::ErrorLogCapture log;
        EXPECT_EQ(Helper::CurveTransfer(Parameter("_Drive", 12, vectorKeys, "rel1"), DataPath("no_such_file.json"),
                                        "1,1"),
                  "");
        // Two messages are expected: one names the key whose package could not be used, the other
        // is the general line of CurveTransfer.
        EXPECT_TRUE(AnyLineContains(log.lines, "关联参数必须提供效果地址 _Drive"));
        EXPECT_TRUE(AnyLineContains(log.lines, "转换参数时发生了错误"));
    }
}

// One list with two default keyframes is enough, as these checks concern the choice by type and
// the number of lists, not the values.
TEST(NuvrelKeyframesToString, TypesWithoutCurvesAndUnknownTypes) {
    std::vector<std::vector<NuvrelDataModule::Keyframe_Transfer>> lists(1, std::vector<NuvrelDataModule::Keyframe_Transfer>(2));
    EXPECT_EQ(Helper::KeyframesToString({}, ZRValueType::Double), "");
    // These types give empty text even though the lists hold keyframes, so an empty result does
    // not mean that there were no keyframes.
    for (ZRValueType vt : {ZRValueType::Bool, ZRValueType::String, ZRValueType::Image, ZRValueType::Matrix4x4})
        EXPECT_EQ(Helper::KeyframesToString(lists, vt), "") << static_cast<int>(vt);
    // A type the conversion does not know throws, unlike the types above that are known to have no
    // curve. Too few component lists lead to the same exception class.
    EXPECT_THROW(Helper::KeyframesToString(lists, ZRValueType::ColorKey), std::out_of_range);
    // Four components need four lists.
    EXPECT_THROW(Helper::KeyframesToString(lists, ZRValueType::Vector4), std::out_of_range);
    // A scalar needs one list, and the result is a JSON array with one entry per keyframe.
    EXPECT_EQ(json::parse(Helper::KeyframesToString(lists, ZRValueType::Float)).size(), 2u);
}

}  // namespace
}  // namespace curve_transfer_test
