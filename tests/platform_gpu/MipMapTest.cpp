/*
 * Checks how render textures count, build and refresh their mip levels, and how the device's
 * framebuffer-fetch answer can be forced. Levels are not read directly: a probe shader draws one
 * chosen level over a plain target of the same size, and that target is read back. Drawing into a
 * mipmapped texture only marks its smaller levels stale, and the next sampling makes them, so the
 * tests draw first and probe afterwards. Mip settings have to be made before the texture is
 * created.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform_gpu/GpuTestSupport.h"

namespace orvik::gpu {
namespace {

using test::MakePattern;
using test::PixelAt;

TEST(MipCount, WidthGivesFloorLog2PlusOneAtLeastOne) {
    struct Case {
        int width, levels;
    };
    // The edges are at powers of two: 1023 gives floor(9.99) + 1 = 10 and 1024 gives 10 + 1 = 11.
    // Width 0 has no logarithm and still counts one level.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {8, 4}, {960, 10}, {1023, 10}, {1024, 11}, {1080, 11}};
    for (const Case& c : cases) EXPECT_EQ(RenderTexture::MipCountForWidth(c.width), c.levels) << c.width;
    // The larger side decides: 64 gives 6 + 1 = 7, while the width of 4 alone would give 3.
    EXPECT_EQ(RenderTexture::FullMipCount(4, 64), 7);
}

// Samples the source at a fixed level of detail with the source's own filtering.
std::shared_ptr<Shader> LodProbe() {
    // Compiled on the first call and shared by all later ones, so the device must be ready by
    // then. Blending is off so that the sampled value lands unchanged.
    static std::shared_ptr<Shader> shader = Shader::FromSource(
        "#property _MainTex texture black\n#property _Lod float 0\n#pass 0 blend=off\n"
        "void main() { fragColor = textureLod(_MainTex, v_uv, _Lod); }\n",
        "MipLodProbe");
    return shader;
}

// The target has the source's full size, so a smaller level is stretched over it: for 8 x 8, one
// level-1 texel covers 2 x 2 pixels and level 3 covers them all. Sampling here is also what brings
// stale levels up to date.
std::vector<uint8_t> ReadAtLod(const std::shared_ptr<RenderTexture>& src, float lod) {
    Material m(LodProbe());
    m.SetFloat("_Lod", lod);
    auto dst = RenderTexture::Make(src->width(), src->height());
    Graphics::Blit(src, dst, m, 0);
    return ReadPixelsBlocking(*dst);
}

// Gives the full chain for the size, 4 levels for 8 pixels. All settings come before Create(),
// because the mip setters throw on a created texture.
std::shared_ptr<RenderTexture> MipTarget(int size, FilterMode filter) {
    auto rt = RenderTexture::Make(size, size, 0, RenderTextureFormat::Default, 1, "mips");
    rt->setUseMipMap(true);
    rt->setMipCount(RenderTexture::MipCountForWidth(size));
    rt->setFilterMode(filter);
    rt->setWrapMode(TextureWrapMode::Clamp);
    rt->Create();
    return rt;
}

// A 1-pixel checkerboard: white where x + y is even.
Color32 Checker(int x, int y) { return (x + y) % 2 == 0 ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 255); }

TEST(MipMaps, LevelsOfADrawnCheckerboardAverageItsTexels) {
    auto rt = MipTarget(8, FilterMode::Bilinear);
    EXPECT_EQ(rt->mipCount(), 4);
    Graphics::Blit(MakePattern(8, 8, Checker), rt);
    EXPECT_TRUE(rt->mipsPending()) << "drawing makes the smaller levels stale";

    const auto level0 = ReadAtLod(rt, 0);
    EXPECT_EQ(PixelAt(level0, 8, 2, 2).r, 255);
    EXPECT_EQ(PixelAt(level0, 8, 3, 2).r, 0);
    EXPECT_FALSE(rt->mipsPending()) << "sampling made them";
    // Every 2 x 2 block holds two white and two black texels: 127.5 on every smaller level.
    for (const float lod : {1.0f, 2.0f, 3.0f}) {
        const auto level = ReadAtLod(rt, lod);
        // The steps visit pixels 0, 3 and 6 each way. A byte can't hold 127.5, so 127 and 128 both
        // have to pass.
        for (int y = 0; y < 8; y += 3)
            for (int x = 0; x < 8; x += 3) EXPECT_NEAR(PixelAt(level, 8, x, y).r, 127.5, 1.0) << "lod " << lod;
    }
}

TEST(MipMaps, LevelTwoOfTwoPixelBlocksAveragesWhileLevelOneDoesNot) {
    // Point filtering keeps texels apart. Pixel (2, 0) lies at 1.25 in level-1 texels, inside
    // texel 1; bilinear filtering would mix in its white neighbour and not give 0.
    auto rt = MipTarget(8, FilterMode::Point);
    // 2 x 2 blocks: level 1 is a 1-pixel checkerboard of 0 and 255, level 2 averages to 127.5.
    Graphics::Blit(MakePattern(8, 8, [](int x, int y) { return Checker(x / 2, y / 2); }), rt);
    const auto level1 = ReadAtLod(rt, 1);
    EXPECT_EQ(PixelAt(level1, 8, 0, 0).r, 255);  // level-1 texel (0, 0)
    EXPECT_EQ(PixelAt(level1, 8, 2, 0).r, 0);    // level-1 texel (1, 0)
    const auto level2 = ReadAtLod(rt, 2);
    EXPECT_NEAR(PixelAt(level2, 8, 1, 1).r, 127.5, 1.0);
    // Pixel (6, 5) falls in level-2 texel (1, 1), which covers two white and two black blocks.
    EXPECT_NEAR(PixelAt(level2, 8, 6, 5).r, 127.5, 1.0);
}

TEST(MipMaps, DrawingAgainRemakesTheLevels) {
    auto rt = MipTarget(8, FilterMode::Bilinear);
    Graphics::Blit(MakePattern(8, 8, Checker), rt);
    // This probe makes the levels once, so that the second drawing has finished levels to
    // invalidate. Had they not been remade, green would still read about 127 below instead of 64.
    EXPECT_NEAR(PixelAt(ReadAtLod(rt, 3), 8, 4, 4).r, 127.5, 1.0);
    Graphics::Blit(MakePattern(8, 8, [](int, int) { return Color32(255, 64, 0, 255); }), rt);
    const Color32 p = PixelAt(ReadAtLod(rt, 3), 8, 4, 4);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 64) << "the 1 x 1 level must follow the new drawing";
}

TEST(MipMaps, TrilinearBlendsBetweenLevelsBilinearTakesTheNearest) {
    // At lod 0.25 a white level-0 texel under a level-1 value of 127.5:
    // trilinear 0.75 * 255 + 0.25 * 127.5 = 223.1; bilinear (nearest level 0) 255.
    auto tri = MipTarget(8, FilterMode::Trilinear);
    auto bi = MipTarget(8, FilterMode::Bilinear);
    Graphics::Blit(MakePattern(8, 8, Checker), tri);
    Graphics::Blit(MakePattern(8, 8, Checker), bi);
    // Level 1 is evenly 127.5, so only the blend between levels matters. The tolerance of 2 leaves
    // room for GPUs that round the level fraction.
    EXPECT_NEAR(PixelAt(ReadAtLod(tri, 0.25f), 8, 2, 2).r, 223.1, 2.0);
    EXPECT_EQ(PixelAt(ReadAtLod(bi, 0.25f), 8, 2, 2).r, 255);
}

TEST(MipMaps, WithoutMipMapsThereIsOneLevel) {
    auto rt = RenderTexture::Make(8, 8);
    rt->setMipCount(4);  // ignored while mip maps are off
    EXPECT_EQ(rt->mipCount(), 1);
    Graphics::Blit(MakePattern(8, 8, Checker), rt);
    // With a single level there is nothing to make, so drawing leaves nothing pending.
    EXPECT_FALSE(rt->mipsPending());
    // A level beyond the storage clamps to level 0: the checkerboard stays sharp.
    const auto read = ReadAtLod(rt, 3);
    EXPECT_EQ(PixelAt(read, 8, 2, 2).r, 255);
    EXPECT_EQ(PixelAt(read, 8, 3, 2).r, 0);
}

TEST(MipMaps, TooManyLevelsFailAtCreationAndCreatedTexturesKeepTheirCount) {
    auto rt = RenderTexture::Make(8, 8, 0, RenderTextureFormat::Default, 1, "too many");
    rt->setUseMipMap(true);
    // An 8-pixel texture has levels 8, 4, 2 and 1, so a fifth can't exist. The setter accepts the
    // number and Create() rejects it, after which the same object can be corrected and created.
    rt->setMipCount(5);
    EXPECT_THROW(rt->Create(), GpuError);
    rt->setMipCount(4);
    ASSERT_TRUE(rt->Create());
    EXPECT_THROW(rt->setMipCount(2), GpuError);
    EXPECT_THROW(rt->setUseMipMap(false), GpuError);
    auto plain = RenderTexture::Make(8, 8);
    EXPECT_THROW(RenderTexture::SwapStorage(*rt, *plain), GpuError) << "a different level count is another description";
}

TEST(FramebufferFetch, FollowsTheExtensionUnlessForced) {
    GpuDevice& dev = GpuDevice::Instance();
    // The answer depends on the driver, so the test compares with the extension list instead of a
    // fixed value.
    const bool real = dev.HasExtension("GL_EXT_shader_framebuffer_fetch");
    EXPECT_EQ(dev.SupportsFramebufferFetch(), real);
    dev.SetFramebufferFetchOverride(true);
    EXPECT_TRUE(dev.SupportsFramebufferFetch());
    dev.SetFramebufferFetchOverride(false);
    EXPECT_FALSE(dev.SupportsFramebufferFetch());
    // The device is shared by the whole test binary, so the override has to be lifted here or
    // later tests would see the forced answer.
    dev.SetFramebufferFetchOverride(std::nullopt);
    EXPECT_EQ(dev.SupportsFramebufferFetch(), real);
}

}  // namespace
}  // namespace orvik::gpu
