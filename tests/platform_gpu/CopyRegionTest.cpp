// Copying one rectangle of a render texture into another of the same description: the pixels of
// the rectangle come from the source, every other pixel of the destination stays.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GpuTestSupport.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuError.h"

namespace orvik::gpu::copy_region_test {
namespace {

using test::MakePattern;

// A pixel that names its own place, so a shifted copy shows.
Color32 Numbered(int x, int y) {
    return Color32(static_cast<uint8_t>(10 + x), static_cast<uint8_t>(20 + y), 7, 255);
}

std::shared_ptr<RenderTexture> Target(int w, int h, const char* name) {
    auto rt = RenderTexture::Make(w, h, 0, RenderTextureFormat::Default, 1, name);
    rt->Create();
    return rt;
}

// Reads the texture as rows from the bottom (GL order, the region's origin).
Color32 At(const std::vector<uint8_t>& rgba, int w, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

struct RegionCase {
    const char* what;
    RectInt region;
    int x0, y0, x1, y1;  // the pixels expected from the source: [x0, x1) x [y0, y1)
};

TEST(CommandBufferCopyRegion, OnlyTheRegionsPixelsComeFromTheSource) {
    constexpr int W = 8, H = 6;
    const Color32 grey(90, 90, 90, 200);
    const RegionCase cases[] = {
        {"inside", RectInt(2, 1, 3, 4), 2, 1, 5, 5},
        {"the whole texture", RectInt(0, 0, W, H), 0, 0, W, H},
        {"clamped at the top right", RectInt(6, 4, 10, 10), 6, 4, W, H},
        {"clamped at the bottom left", RectInt(-3, -2, 5, 4), 0, 0, 2, 2},
        {"negative size", RectInt(5, 4, -2, -3), 3, 1, 5, 4},
        {"empty", RectInt(3, 3, 0, 2), 0, 0, 0, 0},
        {"outside", RectInt(20, 1, 4, 4), 0, 0, 0, 0},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto src = Target(W, H, "src");
        auto dst = Target(W, H, "dst");
        Graphics::Blit(MakePattern(W, H, Numbered), src);
        Graphics::Blit(MakePattern(W, H, [&](int, int) { return grey; }), dst);
        CommandBuffer cmd("copy region");
        cmd.CopyRegion(src, dst, c.region);
        cmd.Execute();
        const auto got = ReadPixelsBlocking(*dst);
        ASSERT_EQ(got.size(), static_cast<size_t>(W * H * 4));
        // The pattern's rows as the pattern maker lays them: read back the source for its order.
        const auto pattern = ReadPixelsBlocking(*src);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                const Color32 want = inside ? At(pattern, W, x, y) : grey;
                EXPECT_EQ(At(got, W, x, y), want) << "at " << x << "," << y;
            }
    }
}

TEST(CommandBufferCopyRegion, TexturesOfAnotherSizeOrTheSameTextureAreRefused) {
    auto a = Target(8, 6, "a");
    auto wider = Target(9, 6, "wider");
    CommandBuffer cmd("copy region");
    EXPECT_THROW(cmd.CopyRegion(a, wider, RectInt(0, 0, 2, 2)), GpuError);
    EXPECT_THROW(cmd.CopyRegion(a, a, RectInt(0, 0, 2, 2)), GpuError);
    EXPECT_THROW(cmd.CopyRegion(nullptr, a, RectInt(0, 0, 2, 2)), GpuError);
    EXPECT_THROW(cmd.CopyRegion(a, nullptr, RectInt(0, 0, 2, 2)), GpuError);
    EXPECT_TRUE(cmd.empty());
}

}  // namespace
}  // namespace orvik::gpu::copy_region_test
