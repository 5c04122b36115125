/*
 * Initializes the GPU device and sets the shader folder before the tests run, and shuts the device
 * down after them, through a global environment that gtest owns and deletes.
 */
#include <gtest/gtest.h>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Shader.h"

namespace {

class GpuEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        orvik::gpu::GpuDevice::Instance().Initialize();
        orvik::gpu::SetShaderRoot(std::string(ORVIK_SOURCE_DIR) + "/resources/shaders");
    }
    void TearDown() override { orvik::gpu::GpuDevice::Instance().Shutdown(); }
};

[[maybe_unused]] ::testing::Environment* const kGpuEnvironment =
    ::testing::AddGlobalTestEnvironment(new GpuEnvironment);

}  // namespace
