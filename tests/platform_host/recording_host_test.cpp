/*
 * Checks that a RecordingHost logs the calls made on it as HostEvent entries, answers queries from
 * configured values, and passes messages and callbacks to the engine side. The tests mostly call
 * the host directly, then read the log through Events or EventsOf. The message test installs the
 * host in HostEnvironment and registers an entry function before it may send. Plain function
 * pointers cannot capture test state, so testEntry, facesDone and videoInitDone leave their
 * results in globals. Native requests queue up until AnswerPendingNativeRequests runs their
 * callbacks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"

namespace recording_host_test {

using namespace orvik::host;
using namespace std::chrono_literals;

namespace {

TEST(RecordingHost, RecordsEveryCallWithItsArgumentsAndThread) {
    RecordingHost host;
    struct Case {
        std::function<void()> call;
        // Serves as both the expected event kind and the trace label that names the failing row.
        std::string kind;
        nlohmann::ordered_json args;
    };
    // ordered_json keeps keys in insertion order and compares them in that order, so the key order
    // in each row is part of the expectation. The texture 1 << 40 would become 0 if cut to 32
    // bits.
    const std::vector<Case> cases = {
        {[&] { host.onEngineInitialized(); }, "onEngineInitialized", nlohmann::ordered_json::object()},
        {[&] { host.onEngineError(std::nullopt); }, "onEngineError", {{"text", nullptr}}},
        {[&] { host.onMethodCompleted(std::string("t1"), std::string("r"), true); }, "onMethodCompleted",
         {{"completed", "t1"}, {"result", "r"}, {"hasException", true}}},
        {[&] { host.onTextureRenderEnd(int64_t{1} << 40); }, "onTextureRenderEnd", {{"texture", int64_t{1} << 40}}},
        {[&] { host.reportVideoDecoderSeek(std::string("v:mask"), 1.5, -7, 64, 32); }, "reportVideoDecoderSeek",
         {{"videoPath", "v:mask"}, {"time", 1.5}, {"texture", -7}, {"width", 64}, {"height", 32}}},
        {[&] { host.getRenderLayerJsonData(std::string("g1"), 6); }, "getRenderLayerJsonData",
         {{"guid", "g1"}, {"type", 6}}},
        {[&] { host.getVideoSourceDescription(std::string("e"), std::nullopt, std::string("f")); },
         "getVideoSourceDescription", {{"effectID", "e"}, {"param", nullptr}, {"fileValue", "f"}}},
        {[&] { host.onParameterObserverCallback(std::string("{}")); }, "onParameterObserverCallback",
         {{"parasJson", "{}"}}},
        {[&] { host.SetInputTex(std::string("42")); }, "SetInputTex", {{"texture", "42"}}},
        {[&] { host.SetOutputTex(43); }, "SetOutputTex", {{"texture", 43}}},
        {[&] { host.NativeCornerDetect(9, 8, 4, 100, 0.5, 2.0, 3.0, nullptr, nullptr); }, "NativeCornerDetect",
         {{"texture", 9}, {"width", 8}, {"height", 4}, {"maxCount", 100}, {"quality", 0.5}, {"mindistance", 2.0},
          {"blockSize", 3.0}}},
        {[&] { host.NativeVideoDecoderCleanup(std::string("clip")); }, "NativeVideoDecoderCleanup",
         {{"videoPath", "clip"}}},
    };
    for (const Case& c : cases) c.call();
    // Joining before the log is read makes this the last of 13 events, after the 12 made on the
    // test thread.
    std::thread([&] { host.onEngineError(std::string("from another thread")); }).join();

    const std::vector<HostEvent> events = host.Events();
    ASSERT_EQ(events.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].kind);
        EXPECT_EQ(events[i].index, i);
        EXPECT_EQ(events[i].kind, cases[i].kind);
        EXPECT_EQ(events[i].args, cases[i].args);
        EXPECT_EQ(events[i].thread, std::this_thread::get_id());
    }
    // The id of a finished thread may be reused, but the test thread is still running, so the two
    // ids must differ.
    EXPECT_NE(events.back().thread, std::this_thread::get_id());
    EXPECT_EQ(events.back().Text("text"), std::string("from another thread"));
}

TEST(RecordingHost, AnswersQueriesFromItsConfiguration) {
    RecordingHost host;
    EXPECT_EQ(host.getRenderLayerJsonData(std::string("unknown"), 1), std::string());  // default: empty text
    host.SetLayerJson("a", std::string(R"({"imagePath":"x.png"})"));
    // A stored null is an answer of its own: it comes back as nullopt, while an unknown guid gives
    // an empty string.
    host.SetLayerJson("nul", std::nullopt);
    EXPECT_EQ(host.getRenderLayerJsonData(std::string("a"), 1), std::string(R"({"imagePath":"x.png"})"));
    EXPECT_EQ(host.getRenderLayerJsonData(std::string("nul"), 1), std::nullopt);
    EXPECT_EQ(host.getRenderLayerJsonData(std::nullopt, 1), std::string());
    host.SetLayerJsonProvider([](const HostString& guid, int32_t type) -> HostString {
        return guid.value_or("null") + ":" + std::to_string(type);
    });
    // "a" still has stored JSON, so "a:5" shows that a provider takes precedence over the table.
    EXPECT_EQ(host.getRenderLayerJsonData(std::string("a"), 5), std::string("a:5"));

    EXPECT_EQ(host.getGLExtensionString(), std::string());
    host.SetGLExtensionString(std::string("GL_EXT_a GL_EXT_b"));
    EXPECT_EQ(host.getGLExtensionString(), std::string("GL_EXT_a GL_EXT_b"));
    host.SetGLExtensionProvider([] { return HostString("live"); });
    // The same precedence holds here: the provider's text wins over the string set before it.
    EXPECT_EQ(host.getGLExtensionString(), std::string("live"));

    EXPECT_FALSE(host.reportVideoDecoderSeek(std::string("v"), 0, 1, 2, 2));
    host.SetVideoSeekAnswer(true);
    EXPECT_TRUE(host.reportVideoDecoderSeek(std::string("v"), 0, 1, 2, 2));
    host.SetVideoSourceDescription(std::string(R"({"videoID":"v"})"));
    EXPECT_EQ(host.getVideoSourceDescription(std::nullopt, std::nullopt, std::nullopt),
              std::string(R"({"videoID":"v"})"));
}

TEST(RecordingHost, CopiesFrameBytesBecauseTheEngineReusesItsBuffer) {
    RecordingHost host;
    std::vector<uint8_t> buffer = {1, 2, 3, 4, 5, 6, 7, 8};
    host.OnFrameBufferAvailable(buffer.data(), static_cast<int32_t>(buffer.size()));
    std::fill(buffer.begin(), buffer.end(), 0);  // the engine overwrites it with the next frame
    // Passes 4 of the 8 bytes, so the recorded copy must follow the length argument. The first
    // event must keep 1 to 8 although the buffer now holds zeros.
    host.OnFrameBufferAvailable(buffer.data(), 4);
    const auto frames = host.EventsOf("OnFrameBufferAvailable");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].args["length"], 8);
    ASSERT_TRUE(frames[0].bytes);
    EXPECT_EQ(*frames[0].bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(*frames[1].bytes, (std::vector<uint8_t>{0, 0, 0, 0}));

    // With keeping switched off the call is still logged but its bytes pointer stays empty. The
    // listener still receives the raw data and length, and seen starts at 0 so that 6 proves it
    // ran.
    host.SetKeepFrameBytes(false);
    std::size_t seen = 0;
    host.SetListener([&](const HostEvent& e, const uint8_t* data, std::size_t length) {
        if (e.kind == "OnFrameBufferAvailable" && data) seen = length;
    });
    host.OnFrameBufferAvailable(buffer.data(), 6);
    EXPECT_EQ(seen, 6u);
    EXPECT_FALSE(host.EventsOf("OnFrameBufferAvailable").back().bytes);
}

// ---- message entry round trip ----

std::mutex g_entryMutex;
// Guarded by g_entryMutex, because testEntry appends from the host thread as well as from the test
// thread.
std::vector<std::pair<std::string, std::thread::id>> g_entered;

void testEntry(const char* message) {
    // A null message is stored as "<null>", since building a std::string from a null pointer is
    // undefined.
    std::lock_guard lock(g_entryMutex);
    g_entered.emplace_back(message ? message : "<null>", std::this_thread::get_id());
}

TEST(RecordingHost, MessageEntryRoundTripFromTheHostThread) {
    {
        std::lock_guard lock(g_entryMutex);
        g_entered.clear();
    }
    HostEnvironment::Reset();
    auto host = std::make_shared<RecordingHost>();
    HostEnvironment::InstallAll(host);
    // No entry is registered yet, so sending has to throw instead of dropping the message.
    EXPECT_THROW(host->SendFromHostThread(std::string("too early")), HostError);

    // What the engine does at start-up: register its entry through engine-interface.
    HostEnvironment::EngineInterface().OnZRMessageHandlerInitialized(&testEntry);
    ASSERT_TRUE(host->WaitForMessageEntry(1s));
    EXPECT_EQ(host->MessageEntry(), &testEntry);

    for (int i = 0; i < 20; ++i) host->SendFromHostThread("m" + std::to_string(i));
    host->SendFromHostThread(std::nullopt);
    // The queue must drain before the direct send below. Otherwise "here" could overtake queued
    // messages and the fixed positions checked later would not hold.
    host->WaitForHostThreadIdle();
    host->SendFromCurrentThread(std::string("here"));

    const std::thread::id hostThread = host->HostThreadId();
    EXPECT_NE(hostThread, std::this_thread::get_id());
    std::lock_guard lock(g_entryMutex);
    // 20 numbered messages, one null and one direct send make 22.
    ASSERT_EQ(g_entered.size(), 22u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(g_entered[i].first, "m" + std::to_string(i));
        EXPECT_EQ(g_entered[i].second, hostThread);
    }
    EXPECT_EQ(g_entered[20].first, "<null>");
    EXPECT_EQ(g_entered[21].first, "here");
    EXPECT_EQ(g_entered[21].second, std::this_thread::get_id());
    HostEnvironment::Reset();
}

TEST(RecordingHost, WaitForSeesEventsFromOtherThreadsAndTimesOut) {
    RecordingHost host;
    auto hasTwo = [](const std::vector<HostEvent>& e) { return e.size() >= 2; };
    // Nothing has been recorded, so the predicate stays false and the wait runs out.
    EXPECT_FALSE(host.WaitFor(hasTwo, 20ms));
    std::thread t([&] {
        host.onEngineInitialized();
        std::this_thread::sleep_for(5ms);
        host.onMethodCompleted(std::string("c"), std::string(""), false);
    });
    // The first event leaves the size at 1, so the predicate has to be tested again when the
    // second arrives. The 5 s are an upper limit, not a delay. EXPECT lets a failure still reach
    // the join; returning with a joinable thread would terminate the process.
    EXPECT_TRUE(host.WaitFor(hasTwo, 5s));
    t.join();
}

TEST(RecordingHost, RenderEventFunctionRecordsEventIds) {
    RecordingHost host;
    // The function takes just an event id, yet its calls must show up in this host's log.
    RenderEventFunc f = host.GetRenderEventFunc();
    ASSERT_NE(f, nullptr);
    f(static_cast<int32_t>(NativeEvent::INIT_SHARED_CONTEXT));
    f(static_cast<int32_t>(NativeEvent::REPORT_FINAL_TEXTURE));
    const auto events = host.EventsOf("renderEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].args["eventId"], 10002);
    EXPECT_EQ(events[1].args["eventId"], 10001);
}

// ---- native requests ----

struct Answer {
    void* context = nullptr;
    // The -1 defaults tell "callback has not run" apart from a real status or count of 0.
    int32_t status = -1;
    int32_t faceCount = -1;
    std::string videoPath;
    int64_t frameCount = -1;
};
Answer g_answer;

void facesDone(void* context, NativeFacesData record, int32_t status) {
    g_answer.context = context;
    g_answer.status = status;
    g_answer.faceCount = record.faceCount;
}
void videoInitDone(void* context, NativeVideoSourceDescription d) {
    g_answer.context = context;
    // Copies the text, so the later check does not depend on how long the pointer stays valid.
    g_answer.videoPath = d.videoPath ? d.videoPath : "<null>";
    g_answer.frameCount = d.frameCount;
}

TEST(RecordingHost, NativeRequestsAreAnsweredLaterWithEmptyRecords) {
    RecordingHost host;
    int ctx = 0;
    host.NativeFaceDetect(5, 16, 16, &ctx, &facesDone);
    EXPECT_EQ(g_answer.status, -1) << "a request must return before its callback runs";
    EXPECT_EQ(host.PendingNativeRequestCount(), 1u);
    // The argument becomes the status handed to the callback, and the return value is the number
    // of requests answered.
    EXPECT_EQ(host.AnswerPendingNativeRequests(2), 1u);
    EXPECT_EQ(g_answer.context, &ctx);
    EXPECT_EQ(g_answer.status, 2);
    EXPECT_EQ(g_answer.faceCount, 0);
    EXPECT_EQ(host.PendingNativeRequestCount(), 0u);

    // The address of ctx is just a token to be handed back. The path is echoed in the answer,
    // while the frame count stays 0.
    host.NativeVideoDecoderInit(std::string("clip.mp4"), &ctx, &videoInitDone);
    EXPECT_EQ(host.AnswerPendingNativeRequests(), 1u);
    EXPECT_EQ(g_answer.videoPath, "clip.mp4");
    EXPECT_EQ(g_answer.frameCount, 0);
    // An answered request leaves the queue, so a second pass finds nothing to do.
    EXPECT_EQ(host.AnswerPendingNativeRequests(), 0u);
}

// Only its address matters to the test below, which compares pointers.
char* fakeCombine(const char*) { return nullptr; }

TEST(RecordingHost, KeepsTheNativeHelpersTheEngineRegisters) {
    RecordingHost host;
    host.ZRAnimationNativeHelperFunc(nullptr, &fakeCombine, nullptr, nullptr);
    const RegisteredNativeHelpers h = host.NativeHelpers();
    EXPECT_EQ(h.combineCurve, &fakeCombine);
    EXPECT_EQ(h.calCurveValueByTime, nullptr);
    const auto e = host.EventsOf("ZRAnimationNativeHelperFunc");
    ASSERT_EQ(e.size(), 1u);
    // The event notes whether each helper was supplied, as a boolean; the pointers themselves come
    // from NativeHelpers.
    EXPECT_EQ(e[0].args["combineCurve"], true);
    EXPECT_EQ(e[0].args["createBounceCurve"], false);
}

}  // namespace
}  // namespace recording_host_test
