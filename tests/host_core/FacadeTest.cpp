// Start-up of the engine facade and the dynamic frame rate, frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "HostCoreSupport.h"
#include "common/ZRLogger.h"
#include "platform/gpu/Shader.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/GameObject.h"
#include "render/ZRTempRTManager.h"

namespace hostcore::facade_test {
namespace {

using orvik::Runtime;

// Puts one released texture into the pool, so that a clean of released textures is visible.
void AddReleasedPoolTexture() {
    // The released texture stays in the pool and still counts, which is what the tests read
    // through Count(). An ASSERT failing in here leaves only this helper, so the calling test goes
    // on.
    auto& pool = ZRTempRTManager::Instance();
    auto rt = pool.GetTempRT({8, 8}, "probe", 0, 1, orvik::gpu::RenderTextureFormat::Default);
    ASSERT_TRUE(pool.ReleaseTempRT(rt));
}

class StartUpTest : public BootedEngineTest {
protected:
    // SetUp calls this after the host is installed and before the boot, so the object already
    // exists when the engine starts. The test then checks that start-up switched it off.
    void BeforeBoot() override { timeline_ = orvik::GameObject::Create("TimeLineController"); }
    orvik::GameObject* timeline_ = nullptr;
};

// SetUp has already booted the engine and run one frame, so the whole sequence is recorded by now
// and the test reads it back from the host's events.
TEST_F(StartUpTest, RegistersThenNotifiesThenInitialisesTheSharedContext) {
    const auto events = host->Events();
    // Gives the index of the first event of that kind, or -1 if there is none. A negative eventId
    // matches every event of the kind; otherwise an event without that argument counts as -1 and
    // is passed over.
    auto indexOf = [&](const std::string& kind, int eventId = -1) -> long {
        for (const auto& e : events)
            if (e.kind == kind && (eventId < 0 || e.args.value("eventId", -1) == eventId)) return static_cast<long>(e.index);
        return -1;
    };
    const long registered = indexOf("OnZRMessageHandlerInitialized");
    const long initialised = indexOf("onEngineInitialized");
    const long sharedContext = indexOf("renderEvent", 10002);
    const long curves = indexOf("ZRAnimationNativeHelperFunc");
    // Checking the first index is enough: each later one must be greater than the one before, so a
    // missing event, at -1, breaks the chain.
    ASSERT_GE(registered, 0);
    EXPECT_LT(registered, initialised);
    EXPECT_LT(initialised, sharedContext);
    EXPECT_LT(sharedContext, curves);
    EXPECT_EQ(host->CountOf("onEngineInitialized"), 1u);
    EXPECT_NE(host->NativeHelpers().calCurveValueByTime, nullptr);

    EXPECT_TRUE(orvik::gpu::Shader::IsKeywordEnabled("PLAYER_GRAPHICS_API_GLES"));
    EXPECT_FALSE(Runtime::IsDebugLogEnabled());
    EXPECT_EQ(orvik::Culture::Current(), "en-US");
    EXPECT_EQ(orvik::Culture::DefaultThread(), "en-US");
    EXPECT_EQ(orvik::Culture::DefaultUI(), "en-US");
    const auto* camera = engine->gameObject().GetComponent<orvik::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->backgroundColor, orvik::Color(1, 1, 1, 1));
    EXPECT_FALSE(timeline_->activeSelf());

    // From now on every logged error reaches the host.
    ZRLogger::LogError("probe error");
    // A size of exactly one also shows that start-up itself sent no error to the host.
    ASSERT_EQ(ErrorTexts().size(), 1u);
    EXPECT_EQ(ErrorTexts()[0], "probe error");
}

using DynamicFrameRateTest = BootedEngineTest;

TEST_F(DynamicFrameRateTest, AnIdleEngineDropsTo15AtItsEleventhStepAndCleansThePoolOnce) {
    // SetUp reads this rate between the boot and the first frame, so 60 is the rate before any
    // step has run.
    EXPECT_EQ(awakeFrameRate, 60);
    // SetUp ran step 1.
    Step(9);
    EXPECT_EQ(Runtime::targetFrameRate(), 60) << "after 10 steps";
    // The texture goes in just before the 11th step, so its removal can be tied to the very step
    // that lowers the rate.
    AddReleasedPoolTexture();
    ASSERT_EQ(ZRTempRTManager::Instance().Count(), 1u);
    Step(1);
    EXPECT_EQ(Runtime::targetFrameRate(), 15) << "at the 11th step";
    EXPECT_EQ(ZRTempRTManager::Instance().Count(), 0u) << "released textures are freed";
    // This second texture arrives after the drop. It survives 40 more idle steps, so the clean
    // belongs to the drop and not to every idle frame.
    AddReleasedPoolTexture();
    Step(40);
    EXPECT_EQ(Runtime::targetFrameRate(), 15);
    EXPECT_EQ(ZRTempRTManager::Instance().Count(), 1u) << "the pool is cleaned once";
    // The countdown rests at -1 after the drop instead of counting further down.
    EXPECT_EQ(engine->dyFrameIndex(), -1);
}

TEST_F(DynamicFrameRateTest, AfterAMessageTwentyFramesRunAtTheConfiguredRateThenItDrops) {
    // With the step in SetUp this makes 21, well past the drop at the 11th, so the test starts
    // from the idle rate.
    Step(20);
    ASSERT_EQ(Runtime::targetFrameRate(), 15);
    Enter({Envelope("UpdateEffectVersion", std::nullopt, "m")});
    Step(1);  // the message and the first of the twenty frames
    // Frame counting below is right only if the message was handled in this very step.
    ASSERT_EQ(host->CountOf("onMethodCompleted"), 1u);
    EXPECT_EQ(Runtime::targetFrameRate(), 30);
    EXPECT_EQ(engine->currentInterval(), 1);
    // Frames 2 to 20 plus the step above make twenty at 30; the next one drops to 15.
    for (int frame = 2; frame <= 20; ++frame) {
        Step(1);
        ASSERT_EQ(Runtime::targetFrameRate(), 30) << "frame " << frame;
    }
    Step(1);
    EXPECT_EQ(Runtime::targetFrameRate(), 15) << "the 21st frame";
    Step(10);
    EXPECT_EQ(Runtime::targetFrameRate(), 15);
}

TEST_F(DynamicFrameRateTest, OnlyTheExactTextTrueKeepsTheDynamicRateOn) {
    struct Case {
        const char* text;
        bool enabled;
    };
    // The cases share one engine, so each starts from the setting the last one left. "true" comes
    // last and has to switch the dynamic rate back on after "1" turned it off.
    for (const Case& c : {Case{"false", false}, Case{"TRUE", false}, Case{"True", false}, Case{"1", false},
                          Case{"true", true}}) {
        SCOPED_TRACE(c.text);
        Run("SetDynamicsFrameRateEnable", std::string(c.text));
        EXPECT_EQ(engine->enableDyFrameRate(), c.enabled);
        EXPECT_EQ(Runtime::targetFrameRate(), 30);
        AddReleasedPoolTexture();
        // Read rather than assumed, because the disabled cases leave their textures in the pool
        // for the next round.
        const std::size_t pooled = ZRTempRTManager::Instance().Count();
        // Twice the twenty frames a message grants, so an active countdown is sure to have run
        // out.
        Step(40);
        if (c.enabled) {
            EXPECT_EQ(Runtime::targetFrameRate(), 15);
            EXPECT_EQ(ZRTempRTManager::Instance().Count(), 0u);
        } else {
            EXPECT_EQ(Runtime::targetFrameRate(), 30) << "the configured rate stays";
            EXPECT_EQ(ZRTempRTManager::Instance().Count(), pooled) << "the countdown never cleans the pool";
        }
    }
}

TEST_F(DynamicFrameRateTest, TargetFrameRateTakesTheWholePartAndAppliesItAtOnce) {
    struct Case {
        const char* text;
        int rate;
    };
    // The fraction is cut, not rounded (7.99 gives 7), and spaces around the number are accepted.
    // The order matters: the last case leaves the rate at 7, which the loop below expects to find
    // unchanged.
    for (const Case& c : {Case{"24.9", 24}, Case{"60", 60}, Case{" 12.5 ", 12}, Case{"7.99", 7}}) {
        SCOPED_TRACE(c.text);
        const auto done = Run("UpdateEngineTargetFrameRate", std::string(c.text));
        EXPECT_FALSE(done.args["hasException"].get<bool>());
        EXPECT_EQ(engine->targetFrameRate(), c.rate);
        EXPECT_EQ(Runtime::targetFrameRate(), c.rate);
    }
    // Texts that are no number, or out of range, fail the message and keep the rate.
    for (const char* bad : {"abc", "1e12", "NaN"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(Run("UpdateEngineTargetFrameRate", std::string(bad)).args["hasException"].get<bool>());
        EXPECT_EQ(engine->targetFrameRate(), 7);
    }
}

TEST_F(DynamicFrameRateTest, UnknownAndCaseMismatchedNamesAnswerEmptyAndStillRestartTheCountdown) {
    // Two of these differ from a real name only in case or are empty, and they are treated just
    // like an unknown name: an empty result, no exception and no engine error.
    for (const char* name : {"NoSuchMessage", "renderFrame", "updateeffectversion", ""}) {
        SCOPED_TRACE(name);
        // Runs out the countdown left by start-up or by the previous name, so the return to 30
        // below must come from this message.
        Step(30);
        ASSERT_EQ(Runtime::targetFrameRate(), 15);
        const auto done = Run(name, std::string("{\"time\":1}"));
        EXPECT_EQ(done.Text("result"), "");
        EXPECT_FALSE(done.args["hasException"].get<bool>());
        EXPECT_EQ(Runtime::targetFrameRate(), 30);
        // A lower bound, since Run steps until the completion arrives and those frames already use
        // up part of the countdown.
        EXPECT_GE(engine->dyFrameIndex(), 18);
    }
    EXPECT_EQ(host->CountOf("onEngineError"), 0u);
}

}  // namespace
}  // namespace hostcore::facade_test
