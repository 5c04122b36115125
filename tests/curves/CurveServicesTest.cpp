/*
 * Exercises services that take curves as JSON text and answer with JSON text, first through the
 * C++ helper and at the end through the C entry points. Replies are parsed back and compared with
 * numbers worked out from simple inputs such as the straight line in kLine. The failure cases
 * expect an empty reply and one new line in the error log, so they check both. The last test also
 * changes the process-wide host environment, which it resets before and after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ErrorLogCapture.h"
#include "common/ZRLogger.h"
#include "curves/ZRAnimationNativeHelper.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"

namespace curve_services_test {
namespace {

using nlohmann::json;

using ErrorLog = orvik::testing_support::ErrorLogCapture;

// A two-key float curve 0 -> 1 over [0, 1], straight line.
const std::string kLine =
    R"([{"time":0,"value":[0],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":0.25,"y":0.25}]},)"
    R"({"time":1,"value":[1],"inControlPoint":[{"x":0.75,"y":0.75}],"outControlPoint":[{"x":0,"y":0}]}])";

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

// The reply is one key: the curve's value at the time asked for, with handles placed 0.001 before
// and after it. On the line y = x, time 0.4 gives value 0.4 and handles at (0.399, 0.399) and
// (0.401, 0.401).
TEST(CurveServices, CalCurveValueByTime) {
    ErrorLog log;
    for (const char* type : {"", "0"}) {
        const json reply = json::parse(ZRAnimationNativeHelper::CalCurveValueByTime(kLine, type, 0.4f));
        ASSERT_TRUE(reply.is_object()) << type;
        EXPECT_FLOAT_EQ(reply["time"].get<float>(), 0.4f);
        ASSERT_EQ(reply["value"].size(), 1u);
        EXPECT_NEAR(reply["value"][0].get<float>(), 0.4f, 1e-5f);
        ASSERT_EQ(reply["inControlPoint"].size(), 1u);
        ASSERT_EQ(reply["outControlPoint"].size(), 1u);
        EXPECT_NEAR(reply["inControlPoint"][0]["x"].get<float>(), 0.399f, 1e-6f);
        EXPECT_NEAR(reply["inControlPoint"][0]["y"].get<float>(), 0.399f, 1e-5f);
        EXPECT_NEAR(reply["outControlPoint"][0]["x"].get<float>(), 0.401f, 1e-6f);
        EXPECT_NEAR(reply["outControlPoint"][0]["y"].get<float>(), 0.401f, 1e-5f);
    }
    // Outside the keys the handle heights are held at the end keys' times.
    const json before = json::parse(ZRAnimationNativeHelper::CalCurveValueByTime(kLine, "0", -1.0f));
    // The handle's time still moves, -1 - 0.001 = -1.001, while its height stays the 0 of the
    // first key.
    EXPECT_NEAR(before["inControlPoint"][0]["x"].get<float>(), -1.001f, 1e-6f);
    EXPECT_EQ(before["inControlPoint"][0]["y"].get<float>(), 0.0f);
    const json after = json::parse(ZRAnimationNativeHelper::CalCurveValueByTime(kLine, "0", 1.0f));
    EXPECT_EQ(after["outControlPoint"][0]["y"].get<float>(), 1.0f);

    // Three components, each with the same value and handle heights at both keys, so each stays
    // flat and component 2 must read 3 halfway. The reply carries one handle per component.
    const std::string v3 =
        R"([{"time":0,"value":[1,2,3],"inControlPoint":[{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0}],"outControlPoint":[{"x":0.5,"y":1},{"x":0.5,"y":2},{"x":0.5,"y":3}]},)"
        R"({"time":1,"value":[1,2,3],"inControlPoint":[{"x":0.5,"y":1},{"x":0.5,"y":2},{"x":0.5,"y":3}],"outControlPoint":[{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0}]}])";
    const json vector = json::parse(ZRAnimationNativeHelper::CalCurveValueByTime(v3, "101", 0.5f));
    ASSERT_EQ(vector["value"].size(), 3u);
    EXPECT_FLOAT_EQ(vector["value"][2].get<float>(), 3.0f);
    ASSERT_EQ(vector["outControlPoint"].size(), 3u);

    // An empty reply alone does not prove an error: this type gives one too, and the log is what
    // tells them apart.
    EXPECT_EQ(ZRAnimationNativeHelper::CalCurveValueByTime(kLine, "103", 0.5f), "");
    EXPECT_TRUE(log.lines.empty());   // another valid type: no log line

    struct Failure {
        std::string curve, type;
    } failures[] = {{kLine, "abc"}, {"[]", "0"}, {"nonsense", "0"}, {kLine, "3.5"}};
    for (const auto& f : failures) {
        // Captured lines pile up across calls, so they are cleared for the count of one to belong
        // to this case.
        log.lines.clear();
        EXPECT_EQ(ZRAnimationNativeHelper::CalCurveValueByTime(f.curve, f.type, 0.5f), "") << f.curve << " / " << f.type;
        ASSERT_EQ(log.lines.size(), 1u) << f.curve << " / " << f.type;
        EXPECT_TRUE(StartsWith(log.lines[0], "CalCurveValueByTime 计算发生错误")) << log.lines[0];
        EXPECT_GT(log.lines[0].size(), std::string("CalCurveValueByTime 计算发生错误").size());
    }
}

// Combining samples the input curves at the union of their key times and puts the results side by
// side in value, in input order. Keys at 0 and 1 in one curve and at 0.5 in another give keys at
// 0, 0.5 and 1, with two values each.
TEST(CurveServices, CombineCurve) {
    ErrorLog log;
    const json single = json::parse(ZRAnimationNativeHelper::CombineCurve("[" + kLine + "]"));
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single[1]["time"].get<float>(), 1.0f);
    EXPECT_EQ(single[1]["value"].size(), 1u);

    // A curve with one key holds its value at all times, so the second channel reads 7 throughout.
    // Dumping it as a JSON string adds the quotes and escapes that make it a text entry inside the
    // array.
    const std::string mid =
        R"([{"time":0.5,"value":[7],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":0,"y":0}]}])";
    // Entries may be curves or texts carrying curves.
    const json pair = json::parse(ZRAnimationNativeHelper::CombineCurve("[" + kLine + "," + json(mid).dump() + "]"));
    ASSERT_EQ(pair.size(), 3u);
    const float times[] = {0.0f, 0.5f, 1.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pair[i]["time"].get<float>(), times[i]);
        ASSERT_EQ(pair[i]["value"].size(), 2u);
        EXPECT_EQ(pair[i]["value"][1].get<float>(), 7.0f);
    }
    EXPECT_NEAR(pair[1]["value"][0].get<float>(), 0.5f, 1e-5f);
    EXPECT_TRUE(log.lines.empty());

    const json three = json::parse(ZRAnimationNativeHelper::CombineCurve("[" + kLine + "," + kLine + "," + mid + "]"));
    EXPECT_EQ(three[0]["value"].size(), 3u);

    for (const char* bad : {"[]", "{}", "[5]"}) {
        log.lines.clear();
        EXPECT_EQ(ZRAnimationNativeHelper::CombineCurve(bad), "") << bad;
        ASSERT_EQ(log.lines.size(), 1u) << bad;
        EXPECT_TRUE(StartsWith(log.lines[0], "CombineCurve 计算发生错误")) << log.lines[0];
    }
}

// Points come in threes: in handle, key, out handle. Three points thus make one key at the middle
// one, (1, 2).
TEST(CurveServices, ConvertPointsToCurve) {
    ErrorLog log;
    const json one = json::parse(ZRAnimationNativeHelper::ConvertPointsToCurve(R"([{"x":0,"y":0},{"x":1,"y":2},{"x":2,"y":3}])"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["time"].get<float>(), 1.0f);
    EXPECT_EQ(one[0]["value"][0].get<float>(), 2.0f);
    // A lone key has no segment on either side, and its handles come back as zero, not as the
    // points (0, 0) and (2, 3). The json comparison goes by numeric value, so an integer 0 equals
    // a floating 0.
    EXPECT_EQ(one[0]["inControlPoint"][0], json({{"x", 0}, {"y", 0}}));
    EXPECT_EQ(one[0]["outControlPoint"][0], json({{"x", 0}, {"y", 0}}));

    const std::string six = R"([{"x":0,"y":0},{"x":0,"y":0},{"x":0.5,"y":1},{"x":1.5,"y":1},{"x":2,"y":2},{"x":3,"y":3}])";
    const json two = json::parse(ZRAnimationNativeHelper::ConvertPointsToCurve(six));
    ASSERT_EQ(two.size(), 2u);
    // The handles come back where the points put them.
    EXPECT_NEAR(two[0]["outControlPoint"][0]["x"].get<float>(), 0.5f, 1e-6f);
    EXPECT_NEAR(two[0]["outControlPoint"][0]["y"].get<float>(), 1.0f, 1e-6f);
    EXPECT_NEAR(two[1]["inControlPoint"][0]["x"].get<float>(), 1.5f, 1e-6f);
    EXPECT_NEAR(two[1]["inControlPoint"][0]["y"].get<float>(), 1.0f, 1e-6f);
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(ZRAnimationNativeHelper::ConvertPointsToCurve("not json"), "");
    ASSERT_EQ(log.lines.size(), 1u);   // logged once, by the level that failed
    EXPECT_TRUE(StartsWith(log.lines[0], "ConvertPointsToCurve 计算发生错误")) << log.lines[0];
}

// Samples a formula at even steps and makes a key of every third sample. Count 4 over 0 to 2 takes
// ten samples, nine steps of 2/9, so key 1 is sample 3 at 2/3 and key 3 is sample 9 at 2.
TEST(CurveServices, CreateBounceCurve) {
    ErrorLog log;
    const json bounce = json::parse(ZRAnimationNativeHelper::CreateBounceCurveToString("bounce", 0, 0, 2, 1, 0, 1, 4, true));
    ASSERT_EQ(bounce.size(), 4u);
    EXPECT_EQ(bounce[0]["time"].get<float>(), 0.0f);
    EXPECT_NEAR(bounce[3]["time"].get<float>(), 2.0f, 1e-6f);   // 10 samples over startX .. endX
    EXPECT_NEAR(bounce[1]["time"].get<float>(), 2.0f / 3.0f, 1e-6f);
    // y = 1 - |h cos(2 b pi x)| with h = 1 at the sampled x.
    for (std::size_t i = 0; i < 4; ++i) {
        const float x = bounce[i]["time"].get<float>();
        // At x = 2/3 the cosine of 4 pi / 3 is -0.5, so the expected value is 0.5; at x = 0 it is
        // 0.
        EXPECT_NEAR(bounce[i]["value"][0].get<float>(), 1.0f - std::fabs(std::cos(2.0f * 3.1415927f * x)), 1e-5f) << i;
    }

    const json partial = json::parse(ZRAnimationNativeHelper::CreateBounceCurveToString("cyclic", 1, 0, 2, 1, 0, 1, 2.5f, true));
    ASSERT_EQ(partial.size(), 3u);
    EXPECT_NEAR(partial[2]["time"].get<float>(), 1.0f + 1.2f, 1e-5f);   // 1.2 times the x range

    const json single = json::parse(ZRAnimationNativeHelper::CreateBounceCurveToString("bounce", 0, 0, 1, 1, 0, 1, 1, true));
    EXPECT_EQ(single.size(), 1u);

    // The type name is case-sensitive: this one matches no formula, which is not logged as an
    // error but gives zeros.
    const json capital = json::parse(ZRAnimationNativeHelper::CreateBounceCurveToString("Bounce", 0, 0, 2, 1, 0, 1, 4, true));
    for (const auto& k : capital) EXPECT_EQ(k["value"][0].get<float>(), 0.0f);

    // Clamping: the elastic form exceeds 2 left of x = 0 unless clamped.
    auto maxValue = [](const json& curve) {
        float m = -1e9f;
        for (const auto& k : curve) m = std::max(m, k["value"][0].get<float>());
        return m;
    };
    const json free = json::parse(ZRAnimationNativeHelper::CreateBounceCurveToString("elastic", -1, 0, 1, 1, 0, 1, 4, false));
    const json clamped = json::parse(ZRAnimationNativeHelper::CreateBounceCurveToString("elastic", -1, 0, 1, 1, 0, 1, 4, true));
    EXPECT_GT(maxValue(free), 2.0f);
    EXPECT_LE(maxValue(clamped), 2.0f);
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(ZRAnimationNativeHelper::CreateBounceCurveToString("bounce", 0, 0, 1, 1, 0, 1, NAN, true), "");
    EXPECT_EQ(ZRAnimationNativeHelper::CreateBounceCurveToString("bounce", 0, 0, 1, 1, 0, 1, 1e9f, true), "");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(StartsWith(log.lines[0], "CreateBounceCurveToString 计算发生错误")) << log.lines[0];
}

// The C entries hand back a heap copy that the caller must free, even when the text is empty.
TEST(CurveServices, NativeEntriesAnswerOwnedCopiesAndRegisterWithTheHost) {
    char* text = ZRCurve_CalCurveValueByTime(kLine.c_str(), "0", 0.4f);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), ZRAnimationNativeHelper::CalCurveValueByTime(kLine, "0", 0.4f));
    ZRCurve_FreeText(text);

    ErrorLog log;
    char* empty = ZRCurve_CombineCurve(nullptr);   // a null text reads as ""; the service fails cleanly
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");
    // Plain free must work as well as ZRCurve_FreeText, so the copies have to come from malloc or
    // its kin.
    std::free(empty);
    EXPECT_EQ(log.lines.size(), 1u);

    char* bounce = ZRCurve_CreateBounceCurve("bounce", 0, 0, 2, 1, 0, 1, 4, 1);
    EXPECT_EQ(json::parse(bounce).size(), 4u);
    ZRCurve_FreeText(bounce);

    // Start without a host, whatever ran before: registration must then throw. A host has to be
    // installed before the second call can succeed.
    orvik::host::HostEnvironment::Reset();
    EXPECT_THROW(RegisterCurveNativeCallbacks(), orvik::host::HostError);
    auto host = std::make_shared<orvik::host::RecordingHost>();
    orvik::host::HostEnvironment::InstallAll(host);
    RegisterCurveNativeCallbacks();
    const auto helpers = host->NativeHelpers();
    EXPECT_EQ(helpers.calCurveValueByTime, &ZRCurve_CalCurveValueByTime);
    EXPECT_EQ(helpers.combineCurve, &ZRCurve_CombineCurve);
    EXPECT_EQ(helpers.convertPointsToCurve, &ZRCurve_ConvertPointsToCurve);
    EXPECT_EQ(helpers.createBounceCurve, &ZRCurve_CreateBounceCurve);
    // The environment is static, so the recording host is removed to keep it out of later tests.
    orvik::host::HostEnvironment::Reset();
}

}  // namespace curve_services_test
