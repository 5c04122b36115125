// MdCommandBufferHelper: pixel-space quad draws into render textures.
#include <gtest/gtest.h>

#include <memory>

#include "effects/framework/support/MdCommandBufferHelper.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

namespace command_buffer_helper_test {
namespace {

using Modrel::MdCommandBufferHelper;
using orvik::Vector2;
using orvik::Vector4;

// With w = 1 the translation of the matrix applies to the point; z = 0 is the plane of the quad.
Vector4 Apply(const orvik::Matrix4x4& m, float x, float y) { return m * Vector4(x, y, 0, 1); }

TEST(CommandBufferHelperMathTest, RectanglesBecomePixelSpaceTransforms) {
    struct Case {
        Vector2 bl, tr;
        Vector4 centre, corner;  // where (0, 0) and (0.5, 0.5) of the quad land
    };
    // Results are pixels from the centre of a 640 x 480 target. Third case: the rectangle is 0.25
    // * 640 = 160 wide and 0.5 * 480 = 240 high; its centre lies at (0.125, 0.25) of the target,
    // so (0.125 - 0.5) * 640 = -240 and (0.25 - 0.5) * 480 = -120. The quad corner adds half the
    // size, (80, 120), which gives (-160, 0).
    const Case cases[] = {
        {{0, 0}, {1, 1}, {0, 0, 0, 1}, {320, 240, 0, 1}},
        {{0.5f, 0.5f}, {1, 1}, {160, 120, 0, 1}, {320, 240, 0, 1}},
        {{0, 0}, {0.25f, 0.5f}, {-240, -120, 0, 1}, {-160, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const orvik::Matrix4x4 trs = MdCommandBufferHelper::RectangleTRS(640, 480, c.bl, c.tr);
        EXPECT_TRUE(Apply(trs, 0, 0) == c.centre) << c.bl.x << "," << c.bl.y;
        EXPECT_TRUE(Apply(trs, 0.5f, 0.5f) == c.corner) << c.bl.x << "," << c.bl.y;
    }
    // The projection maps the target's corners to clip space.
    const orvik::Matrix4x4 p = MdCommandBufferHelper::PixelProjection(640, 480, 0, 1);
    // Half the width and half the height land on 1; z = 0, the near plane, lands on -1.
    EXPECT_TRUE(Apply(p, 320, 240) == Vector4(1, 1, -1, 1));
    EXPECT_TRUE(Apply(p, -320, -240) == Vector4(-1, -1, -1, 1));
    // An identity view leaves the quad's pixel coordinates as they are, so the transform and the
    // projection alone decide where it lands.
    EXPECT_TRUE(MdCommandBufferHelper::cb_view() == orvik::Matrix4x4::identity);
}

class CommandBufferHelperGpuTest : public ::testing::Test {
protected:
    void SetUp() override {
        orvik::gpu::GpuDevice::Instance().Initialize();
        // Set before the lookup of the test shader in the next step, and after the device is up.
        orvik::gpu::SetShaderRoot(std::string(ORVIK_SOURCE_DIR) + "/resources/shaders");
        solid = std::make_shared<orvik::gpu::Material>(orvik::gpu::Shader::Find("Test/Solid"));
        solid->SetColor("_Color", orvik::Color(0, 1, 0, 1));
        // 64 x 32 puts the edges of halves and quarters on whole pixels, so the tests can probe
        // right beside an edge.
        target = orvik::gpu::RenderTexture::Make(64, 32, 0, orvik::gpu::RenderTextureFormat::ARGB32);
        target->Create();
    }
    // RGBA of a pixel, origin bottom left.
    std::array<int, 4> Pixel(const std::vector<std::uint8_t>& px, int x, int y) const {
        // Rows are tightly packed with four bytes per pixel: (40, 20) starts at (20 * 64 + 40) * 4
        // = 5280.
        const std::size_t i = (static_cast<std::size_t>(y) * target->width() + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    // Red differs from the green of the material and from transparent black, so one pixel tells
    // whether it was drawn, cleared or left untouched.
    void FillRed() {
        orvik::gpu::CommandBuffer cb;
        cb.SetRenderTarget(target);
        cb.ClearRenderTarget(true, true, orvik::Color(1, 0, 0, 1));
        cb.Execute();
    }
    std::shared_ptr<orvik::gpu::Material> solid;
    std::shared_ptr<orvik::gpu::RenderTexture> target;
};

TEST_F(CommandBufferHelperGpuTest, TheRectangleFormCoversExactlyItsRectangleAndEmptiesTheList) {
    FillRed();
    orvik::gpu::CommandBuffer cb;
    // The rectangle (0.5, 0.5) to (1, 1) covers x 32 to 63 and y 16 to 31. Pixel (63, 31) is its
    // far corner and (31, 15) the nearest pixel diagonally outside it.
    MdCommandBufferHelper::MdBlit(cb, target, Vector2(0.5f, 0.5f), Vector2(1, 1), solid, 0, nullptr, true);
    EXPECT_TRUE(cb.empty());
    const auto px = orvik::gpu::ReadPixelsBlocking(*target);
    using P = std::array<int, 4>;
    EXPECT_EQ(Pixel(px, 40, 20), (P{0, 255, 0, 255}));  // top-right quarter drawn
    EXPECT_EQ(Pixel(px, 63, 31), (P{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(px, 31, 15), (P{0, 0, 0, 0}));  // cleared to transparent black elsewhere
    EXPECT_EQ(Pixel(px, 10, 25), (P{0, 0, 0, 0}));

    // Without clearing, the earlier content outside the rectangle stays.
    FillRed();
    // The same list is used again: the first call emptied it, so its clear and draw are not
    // replayed here.
    MdCommandBufferHelper::MdBlit(cb, target, Vector2(0, 0), Vector2(0.5f, 0.5f), solid, 0, nullptr, false);
    const auto px2 = orvik::gpu::ReadPixelsBlocking(*target);
    EXPECT_EQ(Pixel(px2, 5, 5), (P{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(px2, 40, 20), (P{255, 0, 0, 255}));
}

TEST_F(CommandBufferHelperGpuTest, DrawMeshFormScalesTheQuadToTheRenderSize) {
    FillRed();
    orvik::gpu::CommandBuffer cb;
    // A 32 x 16 quad centred in 64 x 32 covers x 16 to 47 and y 8 to 23. (17, 9) is just inside,
    // (10, 16) lies to the left and (32, 30) above; both outside pixels lose their red, so this
    // form clears the target too.
    MdCommandBufferHelper::MdBlitByDrawMesh(cb, ET::ETSizeEntity(32, 16), target, solid, 0, nullptr);
    EXPECT_TRUE(cb.empty());
    const auto px = orvik::gpu::ReadPixelsBlocking(*target);
    using P = std::array<int, 4>;
    EXPECT_EQ(Pixel(px, 32, 16), (P{0, 255, 0, 255}));  // centred 32 x 16 rectangle
    EXPECT_EQ(Pixel(px, 17, 9), (P{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(px, 10, 16), (P{0, 0, 0, 0}));
    EXPECT_EQ(Pixel(px, 32, 30), (P{0, 0, 0, 0}));

    // Without a size the quad takes that of the target; pixel (0, 0) was outside the smaller quad
    // before.
    MdCommandBufferHelper::MdBlitByDrawMesh(cb, target, solid, 0, nullptr);  // whole target
    EXPECT_EQ(Pixel(orvik::gpu::ReadPixelsBlocking(*target), 0, 0), (P{0, 255, 0, 255}));
}

TEST_F(CommandBufferHelperGpuTest, ClearOnlyRecordsAndExecuteRunsAndEmpties) {
    FillRed();
    orvik::gpu::CommandBuffer cb;
    MdCommandBufferHelper::MdClear(cb, target, orvik::Color(0, 0, 1, 1));
    EXPECT_EQ(cb.sizeInCommands(), 2u);
    using P = std::array<int, 4>;
    // Still red: the clear is in the list but has not run.
    EXPECT_EQ(Pixel(orvik::gpu::ReadPixelsBlocking(*target), 1, 1), (P{255, 0, 0, 255}));
    MdCommandBufferHelper::MdExecuteCommandBuffer(cb);
    EXPECT_TRUE(cb.empty());
    EXPECT_EQ(Pixel(orvik::gpu::ReadPixelsBlocking(*target), 1, 1), (P{0, 0, 255, 255}));

    auto copy = orvik::gpu::RenderTexture::Make(64, 32, 0, orvik::gpu::RenderTextureFormat::ARGB32);
    copy->Create();
    // Unlike the clear, this form runs at once and leaves the list empty, so the copy can be read
    // back without a separate execute.
    MdCommandBufferHelper::MdBlit(cb, target, copy);
    EXPECT_TRUE(cb.empty());
    EXPECT_EQ(Pixel(orvik::gpu::ReadPixelsBlocking(*copy), 3, 3), (P{0, 0, 255, 255}));
    EXPECT_THROW(MdCommandBufferHelper::MdBlit(cb, target, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace command_buffer_helper_test
