#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"

namespace host_environment_test {

using namespace orvik::host;

namespace {

class HostEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override { HostEnvironment::Reset(); }
    void TearDown() override { HostEnvironment::Reset(); }
};

struct LookupCase {
    HostPart part;
    std::function<void()> lookup;
    std::string message;
};

std::vector<LookupCase> lookupCases() {
    return {
        {HostPart::StatusCallback, [] { HostEnvironment::StatusCallback(); },
         "host status-callback class is not installed"},
        {HostPart::MethodCallback, [] { HostEnvironment::MethodCallback(); },
         "host method-callback class is not installed"},
        {HostPart::NativeCall, [] { HostEnvironment::NativeCall(); }, "host native-call class is not installed"},
        {HostPart::EngineInterface, [] { HostEnvironment::EngineInterface(); },
         "host library engine-interface is not installed"},
        {HostPart::NativeBridge, [] { HostEnvironment::NativeBridge(); },
         "host library EngineNativeBridge is not installed"},
        {HostPart::FrameAnalysis, [] { HostEnvironment::FrameAnalysis(); }, "host library xxxxxSO is not installed"},
    };
}

TEST_F(HostEnvironmentTest, LookupOfAPartNotInstalledThrowsNamingIt) {
    for (const LookupCase& c : lookupCases()) {
        SCOPED_TRACE(c.message);
        EXPECT_FALSE(HostEnvironment::IsInstalled(c.part));
        try {
            c.lookup();
            ADD_FAILURE() << "lookup did not throw";
        } catch (const HostError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(HostEnvironmentTest, InstallAllInstallsEveryInterfaceOfTheObject) {
    auto host = std::make_shared<RecordingHost>();
    HostEnvironment::InstallAll(host);
    for (const LookupCase& c : lookupCases()) {
        EXPECT_TRUE(HostEnvironment::IsInstalled(c.part)) << c.message;
        EXPECT_NO_THROW(c.lookup());
    }
    // The engine's call reaches the installed object.
    HostEnvironment::MethodCallback().onEngineError(std::string("boom"));
    ASSERT_EQ(host->CountOf("onEngineError"), 1u);
    EXPECT_EQ(&HostEnvironment::NativeBridge(), static_cast<EngineNativeBridge*>(host.get()));
}

TEST_F(HostEnvironmentTest, SinglePartInstallLeavesTheOthersMissing) {
    auto host = std::make_shared<RecordingHost>();
    HostEnvironment::InstallMethodCallback(host);
    EXPECT_TRUE(HostEnvironment::IsInstalled(HostPart::MethodCallback));
    EXPECT_FALSE(HostEnvironment::IsInstalled(HostPart::StatusCallback));
    EXPECT_THROW(HostEnvironment::StatusCallback(), HostError);
}

TEST_F(HostEnvironmentTest, LaterInstallReplacesAndKeepsTheOldObjectAliveUntilReset) {
    auto first = std::make_shared<RecordingHost>();
    std::weak_ptr<RecordingHost> weakFirst = first;
    HostEnvironment::InstallAll(first);
    EngineMethodCallback& old = HostEnvironment::MethodCallback();
    first.reset();
    auto second = std::make_shared<RecordingHost>();
    HostEnvironment::InstallAll(second);
    EXPECT_EQ(&HostEnvironment::MethodCallback(), static_cast<EngineMethodCallback*>(second.get()));
    // A reference taken before the replacement stays valid.
    EXPECT_FALSE(weakFirst.expired());
    old.onEngineError(std::nullopt);
    HostEnvironment::Reset();
    EXPECT_TRUE(weakFirst.expired());
    EXPECT_THROW(HostEnvironment::MethodCallback(), HostError);
}

TEST_F(HostEnvironmentTest, InstallingNullThrows) {
    EXPECT_THROW(HostEnvironment::InstallMethodCallback(nullptr), HostError);
    EXPECT_FALSE(HostEnvironment::IsInstalled(HostPart::MethodCallback));
}

}  // namespace
}  // namespace host_environment_test
