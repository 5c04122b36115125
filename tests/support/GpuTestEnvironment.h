#pragma once
// One GPU device for a whole test binary: include this header from exactly one .cpp of the binary.
// Shaders are read from the source tree's resources/shaders.
#include <gtest/gtest.h>

#include <string>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Shader.h"

namespace orvik::testing_support {

class GpuTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        orvik::gpu::GpuDevice::Instance().Initialize();
        orvik::gpu::SetShaderRoot(std::string(ORVIK_SOURCE_DIR) + "/resources/shaders");
    }
    void TearDown() override { orvik::gpu::GpuDevice::Instance().Shutdown(); }
};

[[maybe_unused]] inline ::testing::Environment* const kGpuTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new GpuTestEnvironment);

}  // namespace orvik::testing_support
