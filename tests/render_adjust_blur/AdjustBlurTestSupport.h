#pragma once
// Helpers of the adjustment-layer and motion-blur tests: small textures by pixel rule, a layer
// that shows a given image, and layer parameter sets by transform parts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/TextureExtension.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Texture.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRTempRTManager.h"
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"
#include "tests/render_frame/FrameTestSupport.h"

namespace adjustblur {

using Px = std::array<int, 4>;
// The colour of the pixel at x from the left and y from the top.
using PixelRule = std::function<Px(int x, int y)>;

inline std::shared_ptr<orvik::gpu::Texture2D> MakeImage(int w, int h, const PixelRule& rule) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Px c = rule(x, y);
            // Rows bottom-up.
            const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
            for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(c[k]);
        }
    auto texture = orvik::gpu::Texture2D::Create(w, h);
    texture->LoadRawTextureData(bytes);
    texture->Apply();
    return texture;
}

// A render texture holding the image (the layer renderer hands layers render textures).
inline std::shared_ptr<orvik::gpu::RenderTexture> MakeTarget(int w, int h, const PixelRule& rule) {
    auto rt = orvik::gpu::RenderTexture::Make(w, h);
    orvik::gpu::CommandBuffer cmd("adjustblur_fill");
    cmd.Blit(MakeImage(w, h, rule), rt);
    cmd.Execute();
    return rt;
}

inline std::shared_ptr<orvik::gpu::RenderTexture> MakeTarget(int w, int h, Px colour) {
    return MakeTarget(w, h, [colour](int, int) { return colour; });
}

// A texture layer whose image is a given texture.
class ImageLayer : public ZRChildEffectHostRenderLayerBase {
public:
    explicit ImageLayer(std::shared_ptr<orvik::gpu::Texture> image) : image_(std::move(image)) {}
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Photo; }
    orvik::Vector2Int CurrentLayerSourceSize() const override { return {image_->width(), image_->height()}; }
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(std::shared_ptr<orvik::gpu::Texture>) override {
        return orvik::Task<std::shared_ptr<orvik::gpu::Texture>>::FromResult(image_);
    }

private:
    std::shared_ptr<orvik::gpu::Texture> image_;
};

// A 2D parameter set of a square project rendered at the same size, with the default 2D camera.
inline std::shared_ptr<ZRLayerParameters> Parameters(float size, orvik::Vector2 layerSize, orvik::Vector3 translate,
                                                     orvik::Vector3 scale = {1, 1, 1}, orvik::Vector3 rotation = {0, 0, 0}) {
    auto p = framefx::MakeParameters({size, size}, {size, size});
    p->setCameraMatrices(CameraMatrices::default2DMatrices);
    framefx::SetValue(*p, "Size", layerSize);
    framefx::SetValue(*p, "Translate", translate);
    framefx::SetValue(*p, "Scale", scale);
    framefx::SetValue(*p, "Rotation", rotation);
    return p;
}

class GpuLayerTest : public ::testing::Test {
protected:
    void SetUp() override { CameraMatrices::UpdateDefaultMatrices(orvik::Vector2(64.0f, 64.0f)); }
    void TearDown() override { ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay); }
};

}  // namespace adjustblur
