#pragma once
// One GPU device for a whole test binary. The binary's GPU option in tests/CMakeLists.txt
// (GPU none|device|main_thread|host_extensions) makes the shared test main install it; a test
// source of a binary without the option may still register one itself:
//
//   #include "support/GpuTestEnvironment.h"
//   ORVIK_GPU_TEST_ENVIRONMENT({});                                 // device only
//   ORVIK_GPU_TEST_ENVIRONMENT({.bindMainThread = true});           // the test thread runs the frame loop
//   ORVIK_GPU_TEST_ENVIRONMENT({.hostReportsContextExtensions = true});
//
// A binary gets at most one such environment: a second registration with the same options is
// the first one; one with other options aborts the binary. Shaders are read from the source tree's resources/shaders.
//
// Every test starts on a device of its own (InstallFreshDevicePerTest, from the test main): after
// each test the device is shut down, which frees every compiled program, temporary target and
// cached texture, and brought up again, so no test passes on what an earlier one in the same
// process compiled or left behind. The test runner runs many tests per process.
#include <gtest/gtest.h>

#include <memory>

// Kept for the sources that include this header for the device, shader, host and main-thread APIs.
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

    void SetUp() override;
    void TearDown() override;

    const GpuTestOptions& options() const { return options_; }

    // Between two tests: a new context (and, with hostReportsContextExtensions, a new recording
    // host); the main thread bound again if a test unbound it.
    void RenewForNextTest();

private:
    GpuTestOptions options_;
    std::shared_ptr<orvik::host::RecordingHost> host_;
};

// Registers the binary's GPU environment with GoogleTest unless one with the same options is
// registered already (then returns that one); aborts when one with other options is.
GpuTestEnvironment* InstallGpuTestEnvironment(GpuTestOptions options);

// Appends the listener that renews the GPU device after every test: the installed environment's
// (RenewForNextTest), or in a binary without one, the device a test suite brought up itself.
void InstallFreshDevicePerTest();

}  // namespace orvik::testing_support

#define ORVIK_GPU_TEST_ENVIRONMENT(...)                                              \
    [[maybe_unused]] static ::testing::Environment* const kOrvikGpuTestEnvironment = \
        ::orvik::testing_support::InstallGpuTestEnvironment(::orvik::testing_support::GpuTestOptions __VA_ARGS__)
