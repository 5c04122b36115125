#pragma once
// Shared helpers of the GPU layer tests. The device is initialised once per test binary by
// the test main (the folder's GPU option in tests/CMakeLists.txt), with the shader root at the
// repository's shaders.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"

namespace orvik::gpu::test {

// A w x h RGBA8 texture whose pixel (x, y) (y = 0 at the bottom) is fn(x, y).
inline std::shared_ptr<Texture2D> MakePattern(int w, int h, const std::function<Color32(int, int)>& fn) {
    auto t = Texture2D::Create(w, h, TextureFormat::RGBA32, "pattern");
    std::vector<Color32> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y * w + x)] = fn(x, y);
    t->SetPixels32(px);
    t->Apply();
    t->setFilterMode(FilterMode::Point);
    return t;
}

// Pixel (x, y) of an RGBA8 readback.
inline Color32 PixelAt(const std::vector<uint8_t>& rgba, int w, int x, int y) {
    const size_t i = static_cast<size_t>(y * w + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

}  // namespace orvik::gpu::test
