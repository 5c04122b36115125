#include "support/GpuTestEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Shader.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/tasks/MainThread.h"

namespace orvik::testing_support {

void GpuTestEnvironment::SetUp() {
    if (options_.bindMainThread) orvik::MainThread::Bind();
    orvik::gpu::GpuDevice::Instance().Initialize();
    orvik::gpu::SetShaderRoot(std::string(ORVIK_SOURCE_DIR) + "/resources/shaders");
    if (options_.hostReportsContextExtensions) {
        host_ = std::make_shared<orvik::host::RecordingHost>();
        host_->SetGLExtensionString(orvik::gpu::GpuDevice::Instance().GetExtensionString());
        orvik::host::HostEnvironment::InstallAll(host_);
    }
}

void GpuTestEnvironment::RenewForNextTest() {
    auto& device = orvik::gpu::GpuDevice::Instance();
    device.Shutdown();
    if (options_.bindMainThread && !orvik::MainThread::IsBound()) orvik::MainThread::Bind();
    device.Initialize();
    if (options_.hostReportsContextExtensions) {
        host_ = std::make_shared<orvik::host::RecordingHost>();
        host_->SetGLExtensionString(device.GetExtensionString());
        orvik::host::HostEnvironment::InstallAll(host_);
    }
}

void GpuTestEnvironment::TearDown() {
    orvik::gpu::GpuDevice::Instance().Shutdown();
    if (options_.bindMainThread) orvik::MainThread::Unbind();
}

namespace {

// Function-local, so a registration from another source's static initialiser finds it set up.
GpuTestEnvironment*& InstalledEnvironment() {
    static GpuTestEnvironment* installed = nullptr;
    return installed;
}

class FreshDevicePerTest : public ::testing::EmptyTestEventListener {
public:
    // Called after the test's fixture is destroyed, before the next fixture is made.
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (GpuTestEnvironment* environment = InstalledEnvironment()) {
            environment->RenewForNextTest();
            return;
        }
        auto& device = orvik::gpu::GpuDevice::Instance();
        if (!device.IsInitialized()) return;
        device.Shutdown();
        device.Initialize();
    }
};

}  // namespace

void InstallFreshDevicePerTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDevicePerTest);  // GoogleTest owns it
}

GpuTestEnvironment* InstallGpuTestEnvironment(GpuTestOptions options) {
    GpuTestEnvironment*& installed = InstalledEnvironment();
    if (installed == nullptr) {
        installed = new GpuTestEnvironment(options);
        ::testing::AddGlobalTestEnvironment(installed);  // GoogleTest owns it
    } else if (installed->options().bindMainThread != options.bindMainThread ||
               installed->options().hostReportsContextExtensions != options.hostReportsContextExtensions) {
        // Two registrations that disagree (a source's own and the binary's GPU option): one of
        // them is wrong, and running either set-up would hide it.
        std::fprintf(stderr, "two GPU test environments with different options in one binary\n");
        std::abort();
    }
    return installed;
}

}  // namespace orvik::testing_support
