#pragma once
// Small textures and a first-pixel read for the kit tests.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"

namespace kittest {

// A w x h texture of one colour.
inline std::shared_ptr<orvik::gpu::Texture2D> Solid(int w, int h, const orvik::Color& c) {
    auto tex = orvik::gpu::Texture2D::Create(w, h);
    tex->SetPixels(std::vector<orvik::Color>(static_cast<std::size_t>(w * h), c));
    tex->Apply();
    return tex;
}

// The RGBA8 bytes of the first pixel GL reads back (bottom left).
inline std::vector<int> Pixel0(orvik::gpu::Texture& tex) {
    const auto bytes = orvik::gpu::ReadPixelsBlocking(tex);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace kittest
