#include <gtest/gtest.h>

#include "platform/gpu/GpuDevice.h"
#include "platform/tasks/MainThread.h"

namespace {

// One GPU device for the binary; the test thread is the main thread of the frame loop.
class GpuEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        orvik::MainThread::Bind();
        orvik::gpu::GpuDevice::Instance().Initialize();
    }
    void TearDown() override {
        orvik::gpu::GpuDevice::Instance().Shutdown();
        orvik::MainThread::Unbind();
    }
};

[[maybe_unused]] ::testing::Environment* const kGpuEnvironment =
    ::testing::AddGlobalTestEnvironment(new GpuEnvironment);

}  // namespace
