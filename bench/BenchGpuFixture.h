#pragma once
// What the GPU benchmarks share: the device with the bundled shaders, and a full-size source
// image whose pixels all differ (so no pass can be folded away by a driver).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"

namespace orvik::bench {

inline void InitializeGpuWithBundledShaders() {
    gpu::GpuDevice::Instance().Initialize();
    gpu::SetShaderRoot(std::string(ORVIK_RESOURCE_DIR) + "/shaders");
}

inline std::shared_ptr<gpu::Texture2D> MakeCountingTexture(int width, int height, const std::string& name) {
    auto texture = gpu::Texture2D::Create(width, height, gpu::TextureFormat::RGBA32, name);
    std::vector<Color32> px(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = Color32(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i >> 16), 255);
    texture->SetPixels32(px);
    texture->Apply();
    return texture;
}

}  // namespace orvik::bench
