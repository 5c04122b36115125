// Two-channel (RG16, GL_RG8) render textures as the effects take them from the texture helper:
// the device renders them, a pool request keeps the format apart from RGBA textures of the same
// size, a draw keeps red and green in two bytes per pixel, and reads back as (r, g, 0, 1).
#include "common/effects/COMTextureHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"

namespace rg16_render_test {
namespace {

using orvik::Color32;
using orvik::gpu::GraphicsFormat;
using orvik::gpu::RenderTextureFormat;
using orvik::gpu::TextureFormat;

// Pixel (x, y) (y = 0 at the bottom): red 30x + 5, green 40y + 9, blue 200, alpha 77.
std::shared_ptr<orvik::gpu::Texture2D> Pattern(int w, int h) {
    auto t = COMTextureHelper::CreateTexture2D(w, h, TextureFormat::RGBA32, false);
    std::vector<Color32> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back(Color32(static_cast<uint8_t>(30 * x + 5), static_cast<uint8_t>(40 * y + 9), 200, 77));
    t->SetPixels32(px);
    t->Apply();
    t->setFilterMode(orvik::gpu::FilterMode::Point);
    return t;
}

TEST(RG16Targets, ADrawKeepsRedAndGreenAndReadsBackWithoutBlueAndOpaque) {
    ASSERT_TRUE(COMTextureHelper::SupportsRG16Texture());
    const int w = 6, h = 5;
    // An RGBA temporary of the same size goes back to the pool first: the RG16 request must not
    // be handed that texture.
    auto rgba = COMTextureHelper::CreateRenderTexture(w, h, 0, RenderTextureFormat::ARGB32,
                                                      RenderTextureReadWrite::Default, 1);
    COMTextureHelper::ReleaseRenderTexture(rgba);
    auto rg = COMTextureHelper::CreateRenderTexture(w, h, 0, RenderTextureFormat::RG16, RenderTextureReadWrite::Default, 1);
    ASSERT_NE(rg, nullptr);
    EXPECT_NE(rg, rgba);
    EXPECT_EQ(rg->format(), RenderTextureFormat::RG16);
    EXPECT_EQ(rg->graphicsFormat(), GraphicsFormat::R8G8_UNorm);

    COMTextureHelper::Blit(Pattern(w, h), rg);
    const std::vector<uint8_t> native = orvik::gpu::ReadPixelsBlocking(*rg);
    ASSERT_EQ(native.size(), static_cast<size_t>(w * h * 2));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>((y * w + x) * 2);
            EXPECT_EQ(native[i], 30 * x + 5) << x << "," << y;
            EXPECT_EQ(native[i + 1], 40 * y + 9) << x << "," << y;
        }

    const std::vector<uint8_t> rgba32 = COMTextureHelper::GetRawTextureData(rg, TextureFormat::RGBA32);
    ASSERT_EQ(rgba32.size(), static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>((y * w + x) * 4);
            EXPECT_EQ(rgba32[i], 30 * x + 5);
            EXPECT_EQ(rgba32[i + 1], 40 * y + 9);
            EXPECT_EQ(rgba32[i + 2], 0);
            EXPECT_EQ(rgba32[i + 3], 255);
        }
    COMTextureHelper::ReleaseRenderTexture(rg);
}

}  // namespace
}  // namespace rg16_render_test
