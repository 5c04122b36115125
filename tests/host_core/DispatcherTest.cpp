// The dispatcher's messages and their argument and reply records.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "HostCoreSupport.h"
#include "common/ExtensionMethold.h"
#include "host/OrvikEngineSeams.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "render/ZRTempRTManager.h"

namespace hostcore::dispatcher_test {
namespace {

using DispatcherTest = BootedEngineTest;

// Sends protocol messages through the dispatcher and checks the completion, the logged error texts
// and the engine state they leave behind. Trouble shows in two ways: as a completion flagged with
// hasException, which Failed reads, or as a normal completion with an empty or "false" result
// beside a logged error. Each test fixes which of the two a case takes. Some tests swap in a fake
// text service or render engine before sending, so that the dispatcher's own part can be seen
// alone.
bool Failed(const HostEvent& e) { return e.args["hasException"].get<bool>(); }

// The messages of the host protocol in the order in which the dispatcher knows them, and
// whether each needs arguments (null or empty args make such a message do nothing).
struct ExpectedMessage {
    std::string_view name;
    // Decides which rows the test without arguments sends; the others are skipped there because
    // they may do real work without any.
    bool needsArgs;
};
// Rows are compared with the engine's list index by index, so a new message belongs at the same
// position here as in the dispatcher.
constexpr ExpectedMessage kExpectedMessages[] = {
    {"InsertEntity", true},
    {"MoveEntity", true},
    {"Cleanup", false},
    {"CaptureEffectsTemp", false},
    {"BindEntity", true},
    {"SetMdEffectDebug", false},
    {"StartCollectEnginePerformanceData", false},
    {"PreloadFrame", true},
    {"GetEngineCachedEntityData", false},
    {"RenderFrame", true},
    {"GetTextSizeFunc", true},
    {"UpdateProjectSizeAndRenderSize", true},
    {"PreCleanup", false},
    {"CreateBounceCurveFunc", false},
    {"UpdateEffectVersion", false},
    {"ConvertPointsToCurveFunc", false},
    {"UpdateProjectFrameRate", true},
    {"LoadEntity", true},
    {"FetchProjectAuxiliaryData", true},
    {"UpdateProjectBackgroundColor", true},
    {"UpdateEntityRecursively", true},
    {"UpdateEngineTargetFrameRate", true},
    {"SetLayerTempRTMemorySizeLimited", true},
    {"SetDefaultEffectResourcesPath", true},
    {"CalCurveValueByTimeFunc", false},
    {"UpdateEntity", true},
    {"SetLogEnable", false},
    {"SetDynamicsFrameRateEnable", false},
    {"DeleteEntity", true},
    {"UpdateRootEntityForWork", false},
    {"CombineCurveFunc", false},
    {"GetScreenColorByOffset", false},
    {"StopCollectEnginePerformanceData", false},
    {"SetPreviewBackground", false},
};

TEST_F(DispatcherTest, KnowsExactlyTheThirtyFourMessages) {
    const auto known = ZR_OrvikAE_Engine::KnownMessages();
    // The literal count guards the table itself: a row dropped here and in the dispatcher alike
    // would otherwise pass unnoticed.
    ASSERT_EQ(std::size(kExpectedMessages), 34u);
    // Has to stop the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(known.size(), std::size(kExpectedMessages));
    for (std::size_t i = 0; i < known.size(); ++i) {
        SCOPED_TRACE(kExpectedMessages[i].name);
        EXPECT_EQ(known[i].name, kExpectedMessages[i].name);
        EXPECT_EQ(known[i].needsArgs, kExpectedMessages[i].needsArgs);
    }
}

TEST_F(DispatcherTest, MessagesThatNeedArgumentsAnswerEmptyWithoutThem) {
    for (const auto& m : kExpectedMessages) {
        if (!m.needsArgs) continue;
        // Two different cases: the first has no value at all, the second holds an empty text. Both
        // must count as "no arguments".
        for (const HostString& args : {HostString(), HostString(std::string())}) {
            // The condition asks whether a value is present, not whether it has characters, so the
            // empty text is labelled as with "".
            SCOPED_TRACE(std::string(m.name) + (args ? " with \"\"" : " without args"));
            const auto done = Run(std::string(m.name), args);
            EXPECT_FALSE(Failed(done));
            // RenderFrame is the exception: its answer tells whether a frame was rendered, so it
            // says "false" and not an empty text.
            EXPECT_EQ(done.Text("result"), m.name == "RenderFrame" ? "false" : "");
        }
    }
    // Checked once after the loop, so it covers every message sent above: doing nothing is no
    // error.
    EXPECT_EQ(host->CountOf("onEngineError"), 0u);
}

TEST_F(DispatcherTest, SimpleMessagesAnswerAsSpecified) {
    struct Case {
        const char* method;
        HostString args;
        const char* result;
    };
    // The rows run in order on one engine with no project loaded. Empty arrays and null leave
    // nothing to apply, so they succeed even so. GetEngineCachedEntityData answers "null" as no
    // collecting was started. The auxiliary query returns one record per request, with an empty
    // result for the types 9 and -1. Cleanup appears twice to show that it can be repeated.
    const Case cases[] = {
        {"UpdateEffectVersion", std::nullopt, "20231227"},
        {"GetEngineCachedEntityData", std::nullopt, "null"},
        {"StopCollectEnginePerformanceData", std::nullopt, ""},
        {"UpdateRootEntityForWork", std::string(), "false"},
        {"MoveEntity", std::string("[]"), "[]"},
        {"BindEntity", std::string("[]"), "[]"},
        {"UpdateEntity", std::string("[]"), ""},
        {"UpdateEntityRecursively", std::string("null"), ""},
        {"InsertEntity", std::string("[]"), ""},
        {"FetchProjectAuxiliaryData", std::string("[{\"dataType\":9,\"renderTime\":1.5,\"args\":\"x\"},{\"dataType\":-1}]"),
         "[{\"dataType\":9,\"result\":\"\"},{\"dataType\":-1,\"result\":\"\"}]"},
        {"PreloadFrame", std::string("2.5"), ""},
        {"Cleanup", std::nullopt, ""},
        {"Cleanup", std::nullopt, ""},
        {"PreCleanup", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const auto done = Run(c.method, c.args);
        EXPECT_FALSE(Failed(done));
        EXPECT_EQ(done.Text("result"), c.result);
    }
    EXPECT_EQ(host->CountOf("onEngineError"), 0u);
}

TEST_F(DispatcherTest, OperationsOnTheProjectFailWithoutALoadedProject) {
    const char* entity = "{\"entity\":{\"guid\":\"a\"},\"updateType\":4}";
    struct Case {
        const char* method;
        std::string args;
    };
    // The first seven rows are well-formed but need a loaded project; the other six fail on their
    // arguments. Compare the rows of the test above: MoveEntity with "[]" succeeds, while one real
    // move fails, and the auxiliary type 0 needs the project where type 9 did not.
    const Case cases[] = {
        {"UpdateEntity", std::string("[") + entity + "]"},
        {"InsertEntity", "[{\"parentEntity\":\"p\",\"entity\":{},\"insertIndex\":0}]"},
        {"DeleteEntity", "[\"a\"]"},
        {"MoveEntity", "[{\"sourceEntity\":\"a\",\"targetEntity\":\"b\"}]"},
        {"BindEntity", "[{\"sourceEntity\":\"a\",\"targetEntity\":\"b\"}]"},
        {"UpdateRootEntityForWork", "guid"},
        {"FetchProjectAuxiliaryData", "[{\"dataType\":0,\"renderTime\":0,\"args\":\"[]\"}]"},
        {"LoadEntity", "{\"preloadAllLayer\":false}"},          // no entityData
        {"LoadEntity", "{\"entityData\":\"not json\"}"},       // entityData is no entity JSON
        {"MoveEntity", "{\"sourceEntity\":\"a\"}"},              // not an array
        {"UpdateEntity", "[{\"updateType\":\"4\"}]"},            // wrong field type
        {"CreateBounceCurveFunc", "{\"mode\":\"bounce\"}"},      // missing keys
        {"CalCurveValueByTimeFunc", "{\"curve\":\"[]\",\"valueType\":null,\"time\":1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.args);
        // Clearing for each row makes sure that the error text found below belongs to this message
        // and not to the one before.
        host->ClearEvents();
        const auto done = Run(c.method, c.args);
        EXPECT_TRUE(Failed(done));
        EXPECT_EQ(done.Text("result"), "");
        // An assertion and not an expectation, because back() on an empty list is undefined.
        ASSERT_GE(ErrorTexts().size(), 1u);
        // The text names the method and the token, so a failure in the host's log can be traced to
        // its message.
        EXPECT_NE(ErrorTexts().back().find(std::string("处理消息异常->[") + c.method + ":tok]"), std::string::npos);
    }
    // The preview view and its background board are part of the booted engine: their messages
    // and failures are covered in tests/host_view.
}

TEST_F(DispatcherTest, RenderFrameWithoutAProjectLogsTheRenderEngineErrorAndFails) {
    const auto done = Run("RenderFrame", std::string("{\"time\":1.5}"));
    // Without an output texture the frame texts cannot be formed: the message fails.
    EXPECT_TRUE(Failed(done));
    const auto errors = ErrorTexts();
    // Two errors in a fixed order: first the render step's own text with the time 1.5, then the
    // dispatcher's report that the message failed.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "渲染帧[1.5]失败，EntityResolver / LayerRender未初始化成功。");
    EXPECT_NE(errors[1].find("处理消息异常->[RenderFrame:tok]"), std::string::npos);
}

TEST_F(DispatcherTest, SettingsMessagesChangeTheirState) {
    Run("SetMdEffectDebug", std::string("true"));
    EXPECT_TRUE(orvik::gpu::Shader::IsKeywordEnabled("_DEBUG_ON"));
    // Only the exact text "true" switches the keyword on. "True" counts as off, and as the keyword
    // is on at this point, the check shows a real change.
    Run("SetMdEffectDebug", std::string("True"));
    EXPECT_FALSE(orvik::gpu::Shader::IsKeywordEnabled("_DEBUG_ON"));

    Run("StartCollectEnginePerformanceData", std::nullopt);
    EXPECT_TRUE(engine->collectData());
    // Stopping leaves the flag set; it is fetching the data that clears it. A host that stops but
    // does not fetch leaves collectData on.
    Run("StopCollectEnginePerformanceData", std::nullopt);
    EXPECT_TRUE(engine->collectData());
    Run("GetEngineCachedEntityData", std::nullopt);
    EXPECT_FALSE(engine->collectData());

    Run("UpdateProjectFrameRate", std::string("29.97"));
    EXPECT_DOUBLE_EQ(engine->renderEngine().FrameRate(), 29.97);
    // Missing channels become 0 and unknown keys are ignored: r and g are taken, b and a end up 0,
    // and x has no effect.
    Run("UpdateProjectBackgroundColor", std::string("{\"r\":1,\"g\":0.5,\"x\":3}"));
    EXPECT_EQ(engine->renderEngine().BackgroundColor(), orvik::Color(1.0f, 0.5f, 0.0f, 0.0f));
    Run("SetLayerTempRTMemorySizeLimited", std::string("300.5"));
    EXPECT_FLOAT_EQ(ZRTempRTManager::Instance().TempRTMemorySizeLimited(), 300.5f);
    // A text that is no number fails the message and leaves the earlier 29.97 in place.
    EXPECT_TRUE(Failed(Run("UpdateProjectFrameRate", std::string("fast"))));
    EXPECT_DOUBLE_EQ(engine->renderEngine().FrameRate(), 29.97);
    // After a clean-up the version and the project settings stay.
    Run("Cleanup", std::nullopt);
    EXPECT_EQ(Run("UpdateEffectVersion", std::nullopt).Text("result"), "20231227");
    EXPECT_DOUBLE_EQ(engine->renderEngine().FrameRate(), 29.97);
}

// A frame rate that is not a positive number and an empty project canvas are refused with an
// error naming the value, and nothing changes.
TEST_F(DispatcherTest, NonPositiveFrameRatesAndAnEmptyProjectSizeAreRefusedAndChangeNothing) {
    // Sets a known rate first, so that "unchanged" can be told apart from a reset to some default.
    ASSERT_FALSE(Failed(Run("UpdateProjectFrameRate", std::string("25"))));
    // NaN needs its own care: each ordered comparison with it is false, so a test for "rate <= 0"
    // would let it through. "-0" compares equal to 0 and is refused with it.
    for (const char* rate : {"NaN", "0", "-0", "-24"}) {
        EXPECT_TRUE(Failed(Run("UpdateProjectFrameRate", std::string(rate)))) << rate;
        ASSERT_FALSE(ErrorTexts().empty());
        EXPECT_NE(ErrorTexts().back().find("UpdateProjectFrameRate: the frame rate"), std::string::npos)
            << ErrorTexts().back();
        EXPECT_EQ(engine->renderEngine().FrameRate(), 25.0) << rate;
    }
    // Other rates stay as they were: a fraction is taken as it is.
    ASSERT_FALSE(Failed(Run("UpdateProjectFrameRate", std::string("0.5"))));
    EXPECT_EQ(engine->renderEngine().FrameRate(), 0.5);

    // The two sizes differ on purpose: 40 by 30 is the project canvas, while the output texture
    // takes its width 20 from the render size.
    const std::string valid = R"({"projectSize":{"x":40,"y":30},"renderSize":{"x":20,"y":16}})";
    ASSERT_FALSE(Failed(Run("UpdateProjectSizeAndRenderSize", valid)));
    // Holding this reference keeps the texture alive, so an equal pointer later means the same
    // texture and not a new one at a reused address.
    const auto output = engine->renderEngine().OutputTexture();
    ASSERT_NE(output, nullptr);
    // Both sides zero, one side zero, one negative, and no project size at all. The render size is
    // valid in each record, so only the project size can be the reason for the refusal.
    const char* empty[] = {R"({"projectSize":{"x":0,"y":0},"renderSize":{"x":20,"y":16}})",
                           R"({"projectSize":{"x":0,"y":30},"renderSize":{"x":20,"y":16}})",
                           R"({"projectSize":{"x":40,"y":-2},"renderSize":{"x":20,"y":16}})",
                           R"({"renderSize":{"x":20,"y":16}})"};
    for (const char* record : empty) {
        EXPECT_TRUE(Failed(Run("UpdateProjectSizeAndRenderSize", std::string(record)))) << record;
        EXPECT_NE(ErrorTexts().back().find("the project size"), std::string::npos) << ErrorTexts().back();
        EXPECT_EQ(engine->renderEngine().projectSize(), orvik::Vector2(40, 30)) << record;
        EXPECT_EQ(engine->renderEngine().OutputTexture(), output) << record;
        // The same texture could still have been resized in place; its width shows that it was
        // not.
        EXPECT_EQ(output->width(), 20) << record;
    }
}

TEST_F(DispatcherTest, TextSizeWithoutTextMeasuringTakesItsFailurePath) {
    // Boot installs a text service, so it has to be taken out to reach the path without one.
    OrvikEngineServices::InstallTextService(nullptr);
    const auto done = Run("GetTextSizeFunc", std::string("{\"TextContent\":\"a\"}"));
    // The message completes normally with an empty result; the trouble is visible only in the
    // logged error.
    EXPECT_FALSE(Failed(done));
    EXPECT_EQ(done.Text("result"), "");
    ASSERT_EQ(ErrorTexts().size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test; the rest
    // of the text is left open.
    EXPECT_EQ(ErrorTexts()[0].rfind("GetTextSize 计算发生错误", 0), 0u);
}

TEST_F(DispatcherTest, TheBootedTextServiceReportsItsOwnFailureOnce) {
    // Boot installs the text service: a request that is no JSON fails inside the query, which
    // logs once; the dispatcher adds nothing.
    ASSERT_NE(OrvikEngineServices::TextService(), nullptr);
    const auto done = Run("GetTextSizeFunc", std::string("{\"parameters\":["));
    EXPECT_FALSE(Failed(done));
    EXPECT_EQ(done.Text("result"), "");
    // The prefix is the same as without a service, so the count is what shows that the failure is
    // not logged a second time by the dispatcher.
    ASSERT_EQ(ErrorTexts().size(), 1u);
    EXPECT_EQ(ErrorTexts()[0].rfind("GetTextSize 计算发生错误", 0), 0u);
}

// Stands in for text measuring: it keeps the argument it was given and returns a fixed answer, so
// both directions can be compared exactly.
class FakeTextService : public IOrvikTextService {
public:
    void Initialize() override {}
    std::string GetZRTextSize(const std::string& json) override {
        seen = json;
        return "12,34";
    }
    std::string seen;
};

TEST_F(DispatcherTest, TextSizePassesItsArgumentUnchanged) {
    // The test keeps its own reference, so seen can be read after the call.
    auto service = std::make_shared<FakeTextService>();
    OrvikEngineServices::InstallTextService(service);
    // The é is there to reveal a rewrite on the way: parsing and writing the JSON again could turn
    // it into an escape sequence, and the comparison below would fail.
    const auto done = Run("GetTextSizeFunc", std::string("{\"TextContent\":\"é\"}"));
    EXPECT_EQ(done.Text("result"), "12,34");
    EXPECT_EQ(service->seen, "{\"TextContent\":\"é\"}");
}

TEST_F(DispatcherTest, CurveMessagesReadTheirKeysAsTextsAndCallTheCurveServices) {
    // Bounce with smooth 8 over x = 0 .. 1: 3*8 - 3 = 21 steps of 1/21, the first and last sample
    // doubled, so the anchors are the samples 0, 3, ..., 21: 8 keys at x = k/7 with
    // y = 1 - |(1 - 0.5 x) cos(2*2 pi x)|. Each inner handle lies on the neighbouring sample.
    const std::string bounce =
        "{\"mode\":\"bounce\",\"startX\":0,\"startY\":\"0\",\"endX\":1,\"endY\":1.0,\"a\":0.5,\"b\":2,\"smooth\":8,"
        "\"clamp\":true,\"extra\":1}";
    // The arguments mix forms on purpose: startY is the text "0", smooth a number and clamp a
    // boolean. All must be accepted, and the unknown key extra must not disturb them.
    const auto done = Run("CreateBounceCurveFunc", bounce);
    EXPECT_FALSE(Failed(done));
    const std::string bounceText = done.Text("result").value_or("");
    // The first key is (0, 1 - |1 * cos 0|) = (0, 0), with no in-handle.
    EXPECT_EQ(bounceText.rfind(R"([{"time":0,"value":[0],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":)", 0), 0u)
        << bounceText;
    // Parsing an empty text would throw; "null" in its place lets the array check below fail with
    // a readable message.
    const auto bounceKeys = nlohmann::json::parse(bounceText.empty() ? "null" : bounceText);
    ASSERT_TRUE(bounceKeys.is_array()) << bounceText;
    ASSERT_EQ(bounceKeys.size(), 8u);
    const double pi = 3.14159265358979323846;
    // The expected height at x, with a = 0.5 as the loss of amplitude and b = 2 as the number of
    // full turns. At x = 0.25 the cosine is -1, so the height is 1 - 0.875 = 0.125.
    auto bounceAt = [pi](double x) { return 1.0 - std::fabs((1.0 - 0.5 * x) * std::cos(4.0 * pi * x)); };
    for (std::size_t k = 0; k < 8; ++k) {
        const double x = static_cast<double>(k) / 7.0;
        EXPECT_NEAR(bounceKeys[k]["time"].get<double>(), x, 1e-6) << k;
        ASSERT_EQ(bounceKeys[k]["value"].size(), 1u) << k;
        EXPECT_NEAR(bounceKeys[k]["value"][0].get<double>(), bounceAt(x), 1e-5) << k;
    }
    EXPECT_NEAR(bounceKeys[7]["value"][0].get<double>(), 0.5, 1e-5);   // h = 0.5, cos 4 pi = 1
    // Key k sits on sample 3k of 21. The neighbour of key 0 is sample 1, at x = 1/21; key 7 sits
    // on sample 21 and its inner neighbour is sample 20.
    EXPECT_NEAR(bounceKeys[0]["outControlPoint"][0]["x"].get<double>(), 1.0 / 21.0, 1e-6);
    EXPECT_NEAR(bounceKeys[0]["outControlPoint"][0]["y"].get<double>(), bounceAt(1.0 / 21.0), 1e-5);
    EXPECT_NEAR(bounceKeys[7]["inControlPoint"][0]["x"].get<double>(), 20.0 / 21.0, 1e-6);
    EXPECT_NEAR(bounceKeys[7]["inControlPoint"][0]["y"].get<double>(), bounceAt(20.0 / 21.0), 1e-5);
    // The last key has nothing after it, so its out-handle is written as (0, 0), like the
    // in-handle of the first key.
    EXPECT_EQ(bounceKeys[7]["outControlPoint"][0], nlohmann::json({{"x", 0}, {"y", 0}}));

    // Two triples on the line y = x: keys (0, 0) and (1, 1), each with slope 1 and weight 0.25 towards
    // the other, which come back as the same handles; the outer handles are written (0, 0).
    const std::string line =
        R"([{"time":0,"value":[0],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":0.25,"y":0.25}]},)"
        R"({"time":1,"value":[1],"inControlPoint":[{"x":0.75,"y":0.75}],"outControlPoint":[{"x":0,"y":0}]}])";
    const std::string points =
        R"([{"x":0,"y":0},{"x":0,"y":0},{"x":0.25,"y":0.25},{"x":0.75,"y":0.75},{"x":1,"y":1},{"x":1,"y":1}])";
    // The point list travels as a text inside the JSON object, not as a nested array; dump()
    // escapes its quotes.
    nlohmann::json args = {{"curveListJson", points}};
    const auto converted = Run("ConvertPointsToCurveFunc", args.dump());
    EXPECT_FALSE(Failed(converted));
    // Compared as text, so the order of the keys and the form of the numbers count too: 0.25 stays
    // "0.25" and a whole value is written "0" or "1".
    EXPECT_EQ(converted.Text("result"), line);

    // A straight float line 0 -> 1 over [0, 1]: at 0.4 the value is 0.4. The value type comes as a
    // number and is read through its text form.
    const auto evaluated = Run("CalCurveValueByTimeFunc",
                               std::string(R"({"curve":)") + nlohmann::json(line).dump() + R"(,"valueType":0,"time":0.4})");
    EXPECT_FALSE(Failed(evaluated));
    const auto reply = nlohmann::json::parse(evaluated.Text("result").value_or("null"));
    ASSERT_TRUE(reply.is_object()) << evaluated.Text("result").value_or("");
    EXPECT_FLOAT_EQ(reply["time"].get<float>(), 0.4f);
    ASSERT_EQ(reply["value"].size(), 1u);
    // The value comes from evaluating a curve in floating point, so it is allowed a small error;
    // the time above is simply handed back.
    EXPECT_NEAR(reply["value"][0].get<float>(), 0.4f, 1e-5f);

    // Two flat curves at 2 and at 3 keyed at the same times join key for key into one Vector2 curve:
    // component x from the first, y from the second; slopes 0 and weights 0.5 give handles at
    // x = 0.5 on the key's own height.
    const std::string two =
        R"([{"time":0,"value":[2],"inControlPoint":[{"x":-0.5,"y":2}],"outControlPoint":[{"x":0.5,"y":2}]},)"
        R"({"time":1,"value":[2],"inControlPoint":[{"x":0.5,"y":2}],"outControlPoint":[{"x":1.5,"y":2}]}])";
    const std::string three =
        R"([{"time":0,"value":[3],"inControlPoint":[{"x":-0.5,"y":3}],"outControlPoint":[{"x":0.5,"y":3}]},)"
        R"({"time":1,"value":[3],"inControlPoint":[{"x":0.5,"y":3}],"outControlPoint":[{"x":1.5,"y":3}]}])";
    // The list is one text that holds an array of both curves; their order decides which one
    // becomes x and which becomes y.
    nlohmann::json combine = {{"curveListJson", "[" + two + "," + three + "]"}};
    const auto combined = Run("CombineCurveFunc", combine.dump());
    EXPECT_FALSE(Failed(combined));
    // Each component keeps a handle of its own: at time 0 the out-handles are (0.5, 2) and (0.5,
    // 3). The outer handles of the inputs, at x = -0.5 and 1.5, are not kept and come back as (0,
    // 0).
    EXPECT_EQ(combined.Text("result"),
              R"([{"time":0,"value":[2,3],"inControlPoint":[{"x":0,"y":0},{"x":0,"y":0}],)"
              R"("outControlPoint":[{"x":0.5,"y":2},{"x":0.5,"y":3}]},)"
              R"({"time":1,"value":[2,3],"inControlPoint":[{"x":0.5,"y":2},{"x":0.5,"y":3}],)"
              R"("outControlPoint":[{"x":0,"y":0},{"x":0,"y":0}]}])");
}

// A render engine whose frame road answers as told, into a small output texture.
class FakeRenderEngine : public OrvikRenderEngine {
public:
    // The texture is created at once, so that an export frame has real pixels to read back: 4 wide
    // and 2 high.
    FakeRenderEngine() : output_(orvik::gpu::RenderTexture::Make(4, 2)) { output_->Create(); }
    std::shared_ptr<orvik::gpu::RenderTexture> OutputTexture() const override { return output_; }
    orvik::Task<bool> RenderFrame(double time, std::optional<double> previous, std::optional<double> next,
                                  bool) override {
        // Passes the times on to the base class, so that CurrentTime() reports the frame even
        // though nothing is drawn.
        SetFrameTimes(time, previous, next);
        ++renders;
        // The task is already finished when it is returned, so a frame needs no further waiting on
        // the render engine.
        return orvik::Task<bool>::FromResult(answer);
    }
    // Set to false by a test to play a frame that could not be rendered.
    bool answer = true;
    int renders = 0;

private:
    std::shared_ptr<orvik::gpu::RenderTexture> output_;
};

TEST_F(DispatcherTest, ExportFramesReadBackIntoOneReusedBufferAndPreviewFreesIt) {
    auto fake = std::make_unique<FakeRenderEngine>();
    // Ownership moves into the engine on the next line; this plain pointer stays usable only as
    // long as the engine keeps the fake.
    FakeRenderEngine* render = fake.get();
    engine->ReplaceRenderEngine(std::move(fake));
    int collections = 0;
    const auto hook = orvik::Runtime::AddGCCollectHook([&] { ++collections; });

    EXPECT_EQ(Run("RenderFrame", std::string("{\"time\":0.5,\"export\":true,\"newExport\":true}")).Text("result"), "true");
    ASSERT_TRUE(engine->engineOutputBuffer().has_value());
    // The address is kept to prove reuse: a buffer of equal size but newly allocated would satisfy
    // the size check alone.
    const auto* first = engine->engineOutputBuffer()->data();
    // Width 4 times height 2 times 4 bytes per pixel gives 32, the length that the host must be
    // told below.
    EXPECT_EQ(engine->engineOutputBuffer()->size(), 4u * 2u * 4u);
    // newExport is set again although an export is already running; that must neither replace the
    // buffer nor count as entering the export anew.
    EXPECT_EQ(Run("RenderFrame", std::string("{\"time\":1.0,\"export\":true,\"newExport\":true}")).Text("result"), "true");
    EXPECT_EQ(engine->engineOutputBuffer()->data(), first) << "the buffer is reused";
    EXPECT_EQ(collections, 12) << "entering the export collects once";
    const auto frames = host->EventsOf("OnFrameBufferAvailable");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].args.at("length").get<int>(), 32);
    // Exported frames reach the host as bytes, so no texture is handed over for them.
    EXPECT_EQ(host->CountOf("onTextureRenderEnd"), 0u);
    EXPECT_TRUE(engine->exportStatus());
    EXPECT_DOUBLE_EQ(render->CurrentTime(), 1.0);

    // Without the export keys this is a preview frame; it ends the export state and releases the
    // read-back buffer.
    EXPECT_EQ(Run("RenderFrame", std::string("{\"time\":2.0}")).Text("result"), "true");
    EXPECT_FALSE(engine->engineOutputBuffer().has_value());
    EXPECT_FALSE(engine->exportStatus());
    EXPECT_EQ(host->CountOf("OnFrameBufferAvailable"), 2u) << "a preview frame exports nothing";

    host->ClearEvents();
    // With export but without newExport the frame goes to the host as a texture: the hand-over
    // comes first, then render event 10001.
    EXPECT_EQ(Run("RenderFrame", std::string("{\"time\":3.0,\"export\":true}")).Text("result"), "true");
    std::vector<std::string> kinds;
    for (const auto& e : host->Events())
        if (e.kind == "onTextureRenderEnd" || e.kind == "renderEvent") kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"onTextureRenderEnd", "renderEvent"}));
    EXPECT_EQ(host->EventsOf("renderEvent").at(0).args.at("eventId").get<int>(), 10001);

    // From here the fake reports failure. A frame that could not be rendered is an ordinary
    // answer, "false", and not a failed message.
    render->answer = false;
    host->ClearEvents();
    const auto failed = Run("RenderFrame", std::string("{\"time\":4.25}"));
    EXPECT_FALSE(Failed(failed));
    EXPECT_EQ(failed.Text("result"), "false");
    ASSERT_EQ(ErrorTexts().size(), 1u);
    // The text names the time and the size of the output texture, here 4.25 and 4*2.
    EXPECT_EQ(ErrorTexts()[0], "渲染 帧 [4.25：4*2] 失败!");
    // The hook writes to the local counter, so it must be gone before the counter goes out of
    // scope.
    orvik::Runtime::RemoveGCCollectHook(hook);
}

}  // namespace
}  // namespace hostcore::dispatcher_test
