#pragma once
// The RGBA8 pixels of a texture read back from the GPU, rows bottom-up as GL reads them.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"

namespace orvik::testing_support {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> data;
    // The pixel at x from the left and y from the TOP.
    std::array<int, 4> AtTop(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {data[i], data[i + 1], data[i + 2], data[i + 3]};
    }
};

// Reads the texture back (waiting for the readback); a failed readback fails the test.
inline Pixels ReadBack(const std::shared_ptr<orvik::gpu::Texture>& texture) {
    auto request = orvik::gpu::AsyncGPUReadback::Request(texture);
    request.WaitForCompletion();
    EXPECT_FALSE(request.hasError()) << request.errorMessage();
    return Pixels{request.width(), request.height(), request.GetData()};
}

}  // namespace orvik::testing_support
