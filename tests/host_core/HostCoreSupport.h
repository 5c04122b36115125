#pragma once
// A booted engine driven exactly as a host drives it: a recording host, messages entered through
// the exported C entry from the host's thread, frames stepped on the test thread.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/EngineBoot.h"
#include "host/ZR_OrvikAE_Engine.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Task.h"
#include "support/UnobservedExceptions.h"

namespace hostcore {

using orvik::host::HostEvent;
using orvik::host::HostString;
using orvik::host::RecordingHost;

inline std::string Envelope(const std::string& method, const HostString& args, const std::string& token) {
    nlohmann::json j = {{"method", method}, {"completed", token}};
    if (args) j["args"] = *args;
    return j.dump();
}

class BootedEngineTest : public ::testing::Test {
protected:
    // Hosts that override RecordingHost methods install themselves before SetUp runs.
    virtual std::shared_ptr<RecordingHost> MakeHost() { return std::make_shared<RecordingHost>(); }

    void SetUp() override {
        unobserved_.emplace();
        host = MakeHost();
        orvik::host::HostEnvironment::InstallAll(host);
        BeforeBoot();
        orvik::OrvikEngineBoot({});
        engine = orvik::OrvikEngineFacade();
        ASSERT_NE(engine, nullptr);
        awakeFrameRate = orvik::Runtime::targetFrameRate();
        Step(1);  // the start-up sequence registers the message entry
        ASSERT_NE(host->MessageEntry(), nullptr);
    }

    void TearDown() override {
        orvik::OrvikEngineShutdown();
        orvik::Runtime::ResetForTests();
        host.reset();
        orvik::host::HostEnvironment::Reset();
        const std::vector<std::string> unobserved = unobserved_->Take();
        unobserved_.reset();
        EXPECT_TRUE(unobserved.empty()) << "unobserved failure: " << unobserved.front();
    }

    virtual void BeforeBoot() {}

    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) orvik::FrameLoop::RunOneFrame();
    }

    // Enters texts from the host thread through the exported C entry and waits until entered.
    void Enter(const std::vector<HostString>& texts) {
        for (const auto& t : texts) host->SendFromHostThread(t);
        host->WaitForHostThreadIdle();
    }

    std::vector<HostEvent> Completions() const { return host->EventsOf("onMethodCompleted"); }

    // Steps frames until `count` completions have arrived (at most `maxFrames`).
    void StepUntilCompletions(std::size_t count, int maxFrames = 50) {
        for (int i = 0; i < maxFrames && host->CountOf("onMethodCompleted") < count; ++i) Step(1);
        ASSERT_GE(host->CountOf("onMethodCompleted"), count);
    }

    // One message from the host thread; its completion.
    HostEvent Run(const std::string& method, const HostString& args, const std::string& token = "tok") {
        const std::size_t before = host->CountOf("onMethodCompleted");
        Enter({Envelope(method, args, token)});
        StepUntilCompletions(before + 1);
        return Completions().back();
    }

    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> texts;
        for (const auto& e : host->EventsOf("onEngineError")) texts.push_back(e.Text("text").value_or("<null>"));
        return texts;
    }

    std::shared_ptr<RecordingHost> host;
    ZR_OrvikAE_Engine* engine = nullptr;
    int awakeFrameRate = 0;

private:
    std::optional<orvik::testing_support::UnobservedExceptionRecorder> unobserved_;
};

}  // namespace hostcore
