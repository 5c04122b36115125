// Booting and stopping the engine, through the C++ and the C interfaces.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "host/EngineBoot.h"
#include "host/ZR_OrvikAE_Engine.h"
#include "host/orvik_engine_c_api.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace boot_test {
namespace {

// Takes the engine through whole boot and shutdown cycles against a recording host and judges them
// by the events that host collected. The fixture installs the host but does not boot, so each test
// picks the C++ or the C interface and can also look at the unbooted state. Messages enter through
// the C entry point, from the booting thread or another one, and come back as onMethodCompleted
// events after a frame or a shutdown. Events pile up over a test, so later counts include earlier
// messages.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_shared<orvik::host::RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host);
    }
    // The engine goes down while the host is still installed, because a shutdown may answer
    // waiting messages through it. Tests that already shut down come through here again, so a
    // repeated shutdown has to be harmless.
    void TearDown() override {
        orvik::OrvikEngineShutdown();
        orvik::Runtime::ResetForTests();
        host.reset();
        orvik::host::HostEnvironment::Reset();
    }
    std::shared_ptr<orvik::host::RecordingHost> host;
};

TEST_F(BootTest, BootCreatesTheEngineAndShutdownReleasesEverything) {
    orvik::OrvikEngineBoot({.screenWidth = 720, .screenHeight = 1280});
    EXPECT_TRUE(orvik::OrvikEngineIsBooted());
    EXPECT_TRUE(orvik::gpu::GpuDevice::Instance().IsInitialized());
    EXPECT_EQ(orvik::Screen::width(), 720);
    EXPECT_EQ(orvik::Screen::height(), 1280);
    ASSERT_NE(orvik::OrvikEngineFacade(), nullptr);
    // A second boot is refused while the engine runs; it needs a shutdown first.
    EXPECT_THROW(orvik::OrvikEngineBoot({}), std::logic_error);

    orvik::OrvikEngineShutdown();
    EXPECT_FALSE(orvik::OrvikEngineIsBooted());
    EXPECT_FALSE(orvik::gpu::GpuDevice::Instance().IsInitialized());
    EXPECT_EQ(orvik::OrvikEngineFacade(), nullptr);
    EXPECT_EQ(ZRMessageHandler::sharedMessageHandler(), nullptr);
    EXPECT_NO_THROW(orvik::OrvikEngineShutdown());
    // A message after shutdown is answered as failed and the host hears why.
    OnOrvikEngineMessageReceived(R"({"method":"UpdateEffectVersion","completed":"late"})");
    // The reply still carries the sender's token, so the host can match the failure to its
    // request.
    const auto done = host->EventsOf("onMethodCompleted");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].Text("completed"), "late");
    EXPECT_EQ(done[0].Text("result"), "");
    EXPECT_TRUE(done[0].args["hasException"].get<bool>());
    const auto errors = host->EventsOf("onEngineError");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Text("text").value_or("").find("the engine is not running"), std::string::npos)
        << errors[0].Text("text").value_or("");
}

// Messages entered between boot and the first frame wait for the start-up step and then run in
// entry order; those still waiting or queued at a shutdown are each answered as failed.
TEST_F(BootTest, NoMessageIsLostBeforeTheFirstFrameOrAtShutdown) {
    // The token numbers the message: envelope(2) carries "m2", which lets the checks below prove
    // order as well as count.
    auto envelope = [](int i) {
        return R"({"method":"UpdateEffectVersion","completed":"m)" + std::to_string(i) + R"("})";
    };
    char error[256] = "";
    ASSERT_EQ(OrvikEngineBootC(nullptr, error, sizeof error), 0) << error;
    OnOrvikEngineMessageReceived(envelope(0).c_str());
    // Joining before the first frame fixes the entry order: m0 from this thread, then m1 to m3
    // from the other.
    std::thread([&] {
        for (int i = 1; i < 4; ++i) OnOrvikEngineMessageReceived(envelope(i).c_str());
    }).join();
    // The start-up step has to run before the messages, so up to three frames are allowed; the
    // loop ends as soon as four completions are in.
    for (int i = 0; i < 3 && host->CountOf("onMethodCompleted") < 4; ++i) ASSERT_EQ(OrvikEngineRunFrame(), 0);
    auto done = host->EventsOf("onMethodCompleted");
    ASSERT_EQ(done.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(done[i].Text("completed"), "m" + std::to_string(i));
        EXPECT_EQ(done[i].Text("result"), "20231227");
        EXPECT_FALSE(done[i].args["hasException"].get<bool>());
    }

    // Queued from a host thread, no frame ran: the shutdown answers them.
    std::thread([&] {
        for (int i = 4; i < 7; ++i) OnOrvikEngineMessageReceived(envelope(i).c_str());
    }).join();
    ASSERT_EQ(OrvikEngineShutdownC(), 0);
    // Waiting for a start-up step that never came: the shutdown answers them too.
    ASSERT_EQ(OrvikEngineBootC(nullptr, error, sizeof error), 0) << error;
    OnOrvikEngineMessageReceived(envelope(7).c_str());
    ASSERT_EQ(OrvikEngineShutdownC(), 0);

    // The events were not cleared, so the list holds m0 to m3 from the frames, m4 to m6 from the
    // first shutdown and m7 from the second: 8 in all.
    done = host->EventsOf("onMethodCompleted");
    ASSERT_EQ(done.size(), 8u);
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(done[i].Text("completed"), "m" + std::to_string(i));
        EXPECT_EQ(done[i].Text("result"), "");
        EXPECT_TRUE(done[i].args["hasException"].get<bool>()) << i;
    }
    // Each match adds 1, so m4 to m7 must give exactly 4 errors with this reason; other engine
    // errors would not disturb the count.
    std::size_t shutDownErrors = 0;
    for (const auto& e : host->EventsOf("onEngineError"))
        shutDownErrors += e.Text("text").value_or("").find("shut down before the message was processed") != std::string::npos;
    EXPECT_EQ(shutDownErrors, 4u);
}

TEST_F(BootTest, AnInvalidScreenSizeIsRefusedWithAClearError) {
    // A plain try block is used because the text of the exception is checked too, not just its
    // type.
    try {
        orvik::OrvikEngineBoot({.screenWidth = 0, .screenHeight = 100});
        FAIL() << "boot accepted a zero width";
    } catch (const std::invalid_argument& e) {
        // The size is written as width, x, height: 0 and 100 give "0x100", which is no hexadecimal
        // number here.
        EXPECT_NE(std::string(e.what()).find("screen size 0x100"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(orvik::OrvikEngineIsBooted());
}

TEST_F(BootTest, TheCInterfaceBootsRunsFramesAndShutsDown) {
    // The preset text shows whether a failing boot really writes its reason into the buffer.
    char error[256] = "untouched";
    OrvikEngineBootOptionsC bad{nullptr, nullptr, -5, 10};
    EXPECT_EQ(OrvikEngineBootC(&bad, error, sizeof error), -1);
    EXPECT_NE(std::string(error).find("not positive"), std::string::npos) << error;
    EXPECT_EQ(OrvikEngineRunFrame(), -1) << "not booted";

    ASSERT_EQ(OrvikEngineBootC(nullptr, error, sizeof error), 0) << error;
    EXPECT_EQ(OrvikEngineIsBootedC(), 1);
    // Starts at 0, the success value, so the -1 below can only come from the call.
    int offThread = 0;
    std::thread([&] { offThread = OrvikEngineRunFrame(); }).join();
    EXPECT_EQ(offThread, -1) << "only the booting thread runs frames";
    ASSERT_EQ(OrvikEngineRunFrame(), 0);
    ASSERT_NE(host->MessageEntry(), nullptr);
    EXPECT_EQ(host->MessageEntry(), &OnOrvikEngineMessageReceived);

    std::thread([] { OnOrvikEngineMessageReceived(R"({"method":"UpdateEffectVersion","completed":"c"})"); }).join();
    ASSERT_EQ(OrvikEngineRunFrame(), 0);
    const auto done = host->EventsOf("onMethodCompleted");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].Text("result"), "20231227");

    EXPECT_EQ(OrvikEngineShutdownC(), 0);
    EXPECT_EQ(OrvikEngineIsBootedC(), 0);
}

TEST_F(BootTest, AMessageAwaitingAFrameAtShutdownEndsWithoutLeakOrCrash) {
    orvik::OrvikEngineBoot({});
    // This frame gets the start-up step done, so that the next one can take up the message.
    orvik::FrameLoop::RunOneFrame();
    std::thread([] { OnOrvikEngineMessageReceived(R"({"method":"PreCleanup","completed":"p"})"); }).join();
    orvik::FrameLoop::RunOneFrame();  // PreCleanup starts and waits for the next frame
    // Proves that the message is still pending; had it completed already, the shutdown would have
    // nothing to answer.
    ASSERT_EQ(host->CountOf("onMethodCompleted"), 0u);
    orvik::OrvikEngineShutdown();
    const auto done = host->EventsOf("onMethodCompleted");
    ASSERT_EQ(done.size(), 1u) << "the waiting message is completed as failed";
    EXPECT_TRUE(done[0].args["hasException"].get<bool>());
}

}  // namespace
}  // namespace boot_test
