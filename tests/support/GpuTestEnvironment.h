#pragma once
// One GPU device for a whole test binary. Exactly one .cpp of the binary registers it:
//
//   #include "support/GpuTestEnvironment.h"
//   ORVIK_GPU_TEST_ENVIRONMENT({});                                 // device only
//   ORVIK_GPU_TEST_ENVIRONMENT({.bindMainThread = true});           // the test thread runs the frame loop
//   ORVIK_GPU_TEST_ENVIRONMENT({.hostReportsContextExtensions = true});
//
// Shaders are read from the source tree's resources/shaders.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Shader.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/tasks/MainThread.h"

namespace orvik::testing_support {

struct GpuTestOptions {
    // Binds the test thread as the main thread (tasks resume there, the frame loop may run).
    bool bindMainThread = false;
    // Installs a recording host that answers "getGLExtensionString" with the context's extensions.
    bool hostReportsContextExtensions = false;
};

class GpuTestEnvironment : public ::testing::Environment {
public:
    explicit GpuTestEnvironment(GpuTestOptions options) : options_(options) {}

    void SetUp() override {
        if (options_.bindMainThread) orvik::MainThread::Bind();
        orvik::gpu::GpuDevice::Instance().Initialize();
        orvik::gpu::SetShaderRoot(std::string(ORVIK_SOURCE_DIR) + "/resources/shaders");
        if (options_.hostReportsContextExtensions) {
            host_ = std::make_shared<orvik::host::RecordingHost>();
            host_->SetGLExtensionString(orvik::gpu::GpuDevice::Instance().GetExtensionString());
            orvik::host::HostEnvironment::InstallAll(host_);
        }
    }
    void TearDown() override {
        orvik::gpu::GpuDevice::Instance().Shutdown();
        if (options_.bindMainThread) orvik::MainThread::Unbind();
    }

private:
    GpuTestOptions options_;
    std::shared_ptr<orvik::host::RecordingHost> host_;
};

}  // namespace orvik::testing_support

#define ORVIK_GPU_TEST_ENVIRONMENT(...)                                              \
    [[maybe_unused]] static ::testing::Environment* const kOrvikGpuTestEnvironment = \
        ::testing::AddGlobalTestEnvironment(                                        \
            new ::orvik::testing_support::GpuTestEnvironment(::orvik::testing_support::GpuTestOptions __VA_ARGS__))
