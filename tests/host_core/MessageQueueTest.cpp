// The message entry, the queue and the drain loop, driven through the exported C entry.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "HostCoreSupport.h"
#include "host/ZRMessageHandler.h"

namespace hostcore::message_queue_test {
namespace {

using MessageQueueTest = BootedEngineTest;

TEST_F(MessageQueueTest, TenMessagesFromAHostThreadCompleteOnceEachInEntryOrder) {
    std::vector<HostString> texts;
    for (int i = 0; i < 10; ++i) texts.push_back(Envelope("UpdateEffectVersion", std::nullopt, "t" + std::to_string(i)));
    Enter(texts);  // all ten are queued before the main thread runs
    // The host thread is idle by now, so this shows that entering a message only queues it;
    // handlers wait for a frame.
    ASSERT_EQ(host->CountOf("onMethodCompleted"), 0u);
    // A single frame drains the whole queue, not one message per frame.
    Step(1);
    auto done = Completions();
    ASSERT_EQ(done.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(done[i].Text("completed"), "t" + std::to_string(i));
        EXPECT_EQ(done[i].Text("result"), "20231227");
        EXPECT_FALSE(done[i].args["hasException"].get<bool>());
        // Frames are stepped on the test's own thread, so that thread plays the main thread here.
        EXPECT_EQ(done[i].thread, std::this_thread::get_id()) << "completions run on the main thread";
    }
    Step(5);  // the nine other scheduled tasks complete nothing
    EXPECT_EQ(host->CountOf("onMethodCompleted"), 10u);
    EXPECT_FALSE(engine->currentIsProcessingMsg());
}

TEST_F(MessageQueueTest, EmptyAndNullTextsAreDroppedWithoutCompletionOrError) {
    // An empty text and a null one are separate inputs, and neither is treated as a malformed
    // envelope, which would be answered with a failure.
    Enter({std::string(), std::nullopt});
    Step(3);
    EXPECT_EQ(host->CountOf("onMethodCompleted"), 0u);
    EXPECT_EQ(host->CountOf("onEngineError"), 0u);
    // The entry keeps working afterwards.
    EXPECT_EQ(Run("UpdateEffectVersion", std::nullopt).Text("result"), "20231227");
}

TEST_F(MessageQueueTest, EnvelopesThatAreNotMessageObjectsFailWithNullTokenAndTheNextRuns) {
    // The last two are valid JSON but still no message: one is a bare null, the other has an
    // object as its method. Its token "x" is not reported either, because the envelope fails as a
    // whole.
    const std::vector<std::string> bad = {
        "not json",
        "{\"method\":\"UpdateEffectVersion\",\"completed\":\"x\"",  // truncated
        "[1,2,3]",
        "null",
        "{\"method\":{\"a\":1},\"completed\":\"x\"}",
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        // StepUntilCompletions compares with the total count, so completions from the previous
        // text must be gone before waiting for two.
        host->ClearEvents();
        // Both are entered before a frame runs, so the good message is already waiting behind the
        // bad one when that fails.
        Enter({text, Envelope("UpdateEffectVersion", std::nullopt, "next")});
        StepUntilCompletions(2);
        const auto done = Completions();
        ASSERT_EQ(done.size(), 2u);
        EXPECT_FALSE(done[0].Text("completed").has_value()) << "the token is null";
        EXPECT_EQ(done[0].Text("result"), "");
        EXPECT_TRUE(done[0].args["hasException"].get<bool>());
        EXPECT_EQ(done[1].Text("completed"), "next");
        EXPECT_EQ(done[1].Text("result"), "20231227");
        const auto errors = ErrorTexts();
        ASSERT_EQ(errors.size(), 1u);
        // The brackets hold method and token, and both are empty because nothing was decoded.
        EXPECT_NE(errors[0].find(std::string(ZRMessageHandler::kLogTag) + "处理消息异常->[:],错误信息:"), std::string::npos)
            << errors[0];
    }
}

TEST_F(MessageQueueTest, AFailingHandlerCompletesWithExceptionAndAnErrorWithMessageAndStack) {
    const auto done = Run("UpdateEngineTargetFrameRate", std::string("abc"), "bad-rate");
    EXPECT_EQ(done.Text("completed"), "bad-rate");
    EXPECT_EQ(done.Text("result"), "");
    EXPECT_TRUE(done.args["hasException"].get<bool>());
    const auto errors = ErrorTexts();
    ASSERT_EQ(errors.size(), 1u);
    const std::string prefix =
        std::string(ZRMessageHandler::kLogTag) + "处理消息异常->[UpdateEngineTargetFrameRate:bad-rate],错误信息:";
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // check. What follows the prefix is the failure's message, a line feed and the stack trace.
    ASSERT_EQ(errors[0].rfind(prefix, 0), 0u) << errors[0];
    const std::string rest = errors[0].substr(prefix.size());
    const auto lineFeed = rest.find('\n');
    ASSERT_NE(lineFeed, std::string::npos);
    EXPECT_NE(rest.substr(0, lineFeed).find("abc"), std::string::npos) << "the failure's message names the text";
    EXPECT_EQ(rest.compare(lineFeed + 1, 6, "   at "), 0) << "a stack trace follows the line feed: " << rest;
    // The engine goes on.
    EXPECT_EQ(Run("UpdateEffectVersion", std::nullopt).Text("result"), "20231227");
}

TEST_F(MessageQueueTest, AMessageEnteredWhileAHandlerAwaitsAFrameIsDecodedAfterThatCompletion) {
    // Both callbacks append to the same timeline, and the lock keeps that sound whichever thread
    // calls them.
    std::mutex m;
    std::vector<std::string> timeline;
    // Keeps only the log written when a message is decoded; the completion log has further
    // characters before the arrow and does not match. The text after "->[" is kept with its
    // closing bracket, giving "decode PreCleanup:A]".
    ZRMessageHandler::SetPlainLogObserver([&](const std::string& text) {
        if (text.find("处理消息->[") == std::string::npos) return;
        std::lock_guard lock(m);
        timeline.push_back("decode " + text.substr(text.find("->[") + 3));
    });
    host->SetListener([&](const HostEvent& event, const uint8_t*, std::size_t) {
        if (event.kind != "onMethodCompleted") return;
        std::lock_guard lock(m);
        timeline.push_back("complete " + event.Text("completed").value_or(""));
    });

    Enter({Envelope("PreCleanup", std::nullopt, "A")});
    Step(1);  // PreCleanup is now waiting for the next frame
    ASSERT_EQ(host->CountOf("onMethodCompleted"), 0u);
    // The flag stays set across frames while a handler waits, which is what holds back the next
    // message.
    ASSERT_TRUE(engine->currentIsProcessingMsg());
    Enter({Envelope("UpdateEffectVersion", std::nullopt, "B")});
    StepUntilCompletions(2);
    // The observer and the listener refer to locals of this test, so they are removed before those
    // go out of scope.
    ZRMessageHandler::SetPlainLogObserver(nullptr);
    host->SetListener(nullptr);

    // B is entered while A is still waiting, yet it is not even decoded until A has completed:
    // messages never overlap.
    const std::vector<std::string> expected = {"decode PreCleanup:A]", "complete A", "decode UpdateEffectVersion:B]",
                                               "complete B"};
    EXPECT_EQ(timeline, expected);
}

TEST_F(MessageQueueTest, TimingLogsAreFormedForEveryMessage) {
    std::mutex m;
    std::vector<std::string> logs;
    ZRMessageHandler::SetPlainLogObserver([&](const std::string& text) {
        std::lock_guard lock(m);
        logs.push_back(text);
    });
    Run("UpdateEffectVersion", std::nullopt, "T1");
    ZRMessageHandler::SetPlainLogObserver(nullptr);
    const std::string tag(ZRMessageHandler::kLogTag);
    bool decodeLog = false, doneLog = false;
    for (const auto& text : logs) {
        // The flags gather over all logs, so other log lines and their order do not matter.
        decodeLog |= text == tag + "处理消息->[UpdateEffectVersion:T1]";
        // The elapsed time varies from run to run, so only the text before it and the unit after
        // it are compared.
        if (text.rfind(tag + "处理消息完成->[UpdateEffectVersion:T1],耗时 ", 0) == 0) {
            doneLog = true;
            EXPECT_NE(text.find("  ms. ["), std::string::npos) << text;
        }
    }
    EXPECT_TRUE(decodeLog);
    EXPECT_TRUE(doneLog);
}

TEST_F(MessageQueueTest, MalformedEnvelopesAreEachAnsweredAndTheEngineKeepsRunning) {
    // Each bracket opens one more level and none is closed, so the reader meets 100,000 levels of
    // nesting.
    const std::string deep(100000, '[');
    std::string huge = Envelope("UpdateEffectVersion", std::string(10 * 1024 * 1024, 'a'), "huge");
    const std::vector<std::string> inputs = {
        "{\"method\":\"Upd",                               // truncated
        deep,                                              // deeply nested
        "{\"method\":\"x\",\"args\":" + deep + "}",        // deeply nested field
        huge,                                              // 10 MB, valid
        std::string(10 * 1024 * 1024, '{'),               // 10 MB, invalid
        "{\"method\":\"UpdateEffectVersion\",\"completed\":\"\xff\xfe\"}",  // not UTF-8
        "\xc3\x28\xa0\xa1",                                // not UTF-8 at all
    };
    std::vector<HostString> texts(inputs.begin(), inputs.end());
    Enter(texts);
    StepUntilCompletions(inputs.size());
    const auto done = Completions();
    ASSERT_EQ(done.size(), inputs.size());
    for (std::size_t i = 0; i < done.size(); ++i) {
        SCOPED_TRACE(i);
        // Index 3 is the large but valid envelope in the list above. This relies on completions
        // arriving in entry order, and the index has to follow if the list is rearranged.
        if (i == 3) {
            EXPECT_EQ(done[i].Text("completed"), "huge");
            EXPECT_EQ(done[i].Text("result"), "20231227");
            EXPECT_FALSE(done[i].args["hasException"].get<bool>());
        } else {
            // This includes the envelope that is well formed except for the bytes in its token:
            // text that is not UTF-8 fails the whole message.
            EXPECT_TRUE(done[i].args["hasException"].get<bool>());
            EXPECT_EQ(done[i].Text("result"), "");
        }
    }
    // Every error text reaches the host as valid UTF-8.
    for (const auto& text : ErrorTexts()) EXPECT_NO_THROW((void)nlohmann::json(text).dump()) << "error text is not UTF-8";
    EXPECT_EQ(Run("UpdateEffectVersion", std::nullopt, "after").Text("result"), "20231227");
}

// A host whose completion callback fails for one token.
class FailingCompletionHost : public RecordingHost {
public:
    // The event is recorded before the throw, so the failing completion still counts and the test
    // can wait for two.
    void onMethodCompleted(const HostString& completed, const HostString& result, bool hasException) override {
        RecordingHost::onMethodCompleted(completed, result, hasException);
        if (completed == "boom") throw std::runtime_error("host completion failed");
    }
};

class FailingCompletionTest : public BootedEngineTest {
protected:
    // SetUp calls this before the boot, so the engine works with the failing host from its first
    // frame.
    std::shared_ptr<RecordingHost> MakeHost() override { return std::make_shared<FailingCompletionHost>(); }
};

// TearDown also fails on unobserved exceptions, so the callback's failure has to be caught and
// reported, not just survived.
TEST_F(FailingCompletionTest, AFailingCompletionCallbackDoesNotStallTheQueue) {
    Enter({Envelope("UpdateEffectVersion", std::nullopt, "boom"), Envelope("UpdateEffectVersion", std::nullopt, "ok")});
    StepUntilCompletions(2);
    const auto done = Completions();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[1].Text("completed"), "ok");
    // The processing flag is cleared even though a callback threw; left set, it would hold up
    // later messages.
    EXPECT_FALSE(engine->currentIsProcessingMsg());
    const auto errors = ErrorTexts();
    // The callback's failure is reported as one engine error and does not lead to a second
    // completion for "boom".
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("host completion failed"), std::string::npos);
    // Later messages still run.
    EXPECT_EQ(Run("UpdateEffectVersion", std::nullopt, "later").Text("result"), "20231227");
}

}  // namespace
}  // namespace hostcore::message_queue_test
