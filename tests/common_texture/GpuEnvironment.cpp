/*
 * Registers a global test environment that initializes the GPU device before the first test and
 * shuts it down after the last.
 */
#include <gtest/gtest.h>

#include "platform/gpu/GpuDevice.h"

namespace {

// One GPU device for the whole binary.
class GpuEnvironment : public ::testing::Environment {
public:
    void SetUp() override { orvik::gpu::GpuDevice::Instance().Initialize(); }
    void TearDown() override { orvik::gpu::GpuDevice::Instance().Shutdown(); }
};

// GoogleTest takes ownership of the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const kGpuEnvironment =
    ::testing::AddGlobalTestEnvironment(new GpuEnvironment);

}  // namespace
