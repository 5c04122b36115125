// Texture sizes, resizing, clearing, CPU copies, PNG files, JSON descriptions, readback through
// the frame loop, and command-list drawing over the shared quad.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "common/CommandBufferExtension.h"
#include "common/TextureExtension.h"
#include "common/TextureReadbackExtension.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/resources/Image.h"
#include "platform/runtime/FrameLoop.h"

namespace texture_extension_test {
namespace {

using orvik::gpu::RenderTexture;

// The whole target holds one known colour, so a single byte of a later readback shows whether its
// contents survived.
std::shared_ptr<RenderTexture> Filled(int w, int h, const orvik::Color& c) {
    auto rt = RenderTexture::Make(w, h);
    TextureExtension::Clear(rt, false, c);
    return rt;
}

TEST(TextureExtensionResize, ResizesOnlyWhenTheRoundedSizeDiffers) {
    struct Case {
        orvik::Vector2 size;
        bool resized;
    };
    // Halves round to the even neighbour: 100.5 and 99.5 both become 100, so the second case keeps
    // its 100 x 100 target, while 101.5 becomes 102 and forces a resize.
    for (const Case c : {Case{{100, 100}, false}, Case{{100.5f, 99.5f}, false}, Case{{101.5f, 100}, true},
                         Case{{64, 100}, true}}) {
        auto rt = Filled(100, 100, orvik::Color(1, 0, 0, 1));
        EXPECT_EQ(TextureExtension::ResizeIfNeeded(*rt, c.size), c.resized) << c.size.x << "x" << c.size.y;
        // Pixels are compared only for a kept target; after a resize the test relies on nothing
        // but the new width.
        if (!c.resized) {
            EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*rt)[0], 255);  // contents kept
        } else {
            EXPECT_EQ(TextureExtension::TextureSize(rt.get()).x, static_cast<int>(std::nearbyint(c.size.x)));
        }
    }
    // A zero width is refused before the target changes, so it still measures 8 afterwards.
    auto rt = RenderTexture::Make(8, 8);
    EXPECT_THROW(TextureExtension::ResizeIfNeeded(*rt, 0, 8), std::invalid_argument);
    EXPECT_EQ(rt->width(), 8);
}

TEST(TextureExtensionJson, DescribesHandleAndSizeInOrder) {
    auto rt = RenderTexture::Make(12, 7);
    const auto j = TextureExtension::ToJson(rt.get());
    // Comparing the dumped text pins the key order as well as the values. A JSON object that sorts
    // its keys would put height first and fail here.
    EXPECT_EQ(j.dump(), "{\"texture\":" + std::to_string(rt->GetNativeTexturePtr()) + ",\"width\":12,\"height\":7}");
    EXPECT_NE(j["texture"].get<int64_t>(), 0);
    // A null texture is described with zeros instead of throwing.
    EXPECT_EQ(TextureExtension::ToJson(nullptr).dump(), "{\"texture\":0,\"width\":0,\"height\":0}");
}

TEST(TextureExtensionCopy, CpuCopyAtFullOrLimitedSize) {
    struct Case {
        int maxLength;
        int w, h;
    };
    // The limit applies to the longer side and the other follows in proportion: 192 becomes 96, a
    // factor of one half, so 108 becomes 54. The largest int leaves the size alone.
    for (const Case c : {Case{std::numeric_limits<int>::max(), 192, 108}, Case{96, 96, 54}}) {
        auto rt = Filled(192, 108, orvik::Color(0, 1, 0, 1));
        auto cpu = TextureExtension::ToTexture2D(rt, c.maxLength);
        ASSERT_TRUE(cpu);
        EXPECT_EQ(cpu->width(), c.w);
        EXPECT_EQ(cpu->height(), c.h);
        EXPECT_EQ(cpu->wrapMode(), orvik::gpu::TextureWrapMode::Clamp);
        const auto& px = cpu->GetRawTextureData();
        // Four bytes per pixel without row padding: the limited copy holds 96 * 54 * 4 = 20736
        // bytes.
        ASSERT_EQ(px.size(), static_cast<size_t>(c.w * c.h * 4));
        EXPECT_EQ(px[1], 255);
        EXPECT_EQ(px[0], 0);
    }
    EXPECT_THROW(TextureExtension::ToTexture2D(nullptr, 4), std::invalid_argument);
}

TEST(TextureExtensionFiles, SavesTargetsAndCpuTexturesAsPngWithTopRowFirst) {
    // Rows bottom-up: the bottom row blue, the top row red.
    std::vector<uint8_t> px;
    for (int i = 0; i < 4; ++i) px.insert(px.end(), {0, 0, 255, 255});
    for (int i = 0; i < 4; ++i) px.insert(px.end(), {255, 0, 0, 255});
    auto cpu = orvik::gpu::Texture2D::Create(4, 2);
    cpu->LoadRawTextureData(px);
    cpu->Apply();
    auto rt = RenderTexture::Make(4, 2);
    // The target gets the same two rows as the CPU texture, so one set of expectations serves both
    // kinds of texture.
    orvik::gpu::Graphics::Blit(cpu, rt);
    const auto path = std::filesystem::temp_directory_path() / "orvik_texture_ext_save.png";
    // The list needs one element type, so both pointers are converted to the base texture pointer.
    for (std::shared_ptr<orvik::gpu::Texture> texture : {std::shared_ptr<orvik::gpu::Texture>(rt),
                                                         std::shared_ptr<orvik::gpu::Texture>(cpu)}) {
        // Without this, the file left by the first pass could satisfy the checks of the second
        // even if nothing was saved.
        std::filesystem::remove(path);
        EXPECT_TRUE(TextureExtension::SaveToPath(texture, path.string()));
        const auto image = orvik::DecodeImageFile(path);
        ASSERT_EQ(image.width, 4);
        ASSERT_EQ(image.height, 2);
        EXPECT_EQ(image.at(0, 0)[0], 255) << texture->Describe();  // top row red
        EXPECT_EQ(image.at(0, 1)[2], 255) << texture->Describe();  // bottom row blue
        EXPECT_EQ(image.at(0, 1)[0], 0) << texture->Describe();
    }
    std::filesystem::remove(path);
    // Saving null reports success but writes nothing. The file was removed just above, so its
    // absence proves that.
    EXPECT_TRUE(TextureExtension::SaveToPath(nullptr, path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TextureExtensionDefaults, BlackAndTransparentAreSharedOnePixelTextures) {
    auto black = TextureExtension::blackTexture();
    EXPECT_EQ(black, TextureExtension::blackTexture());
    EXPECT_EQ(black->name(), "zr_black_texture");
    EXPECT_EQ(black->GetRawTextureData(), (std::vector<uint8_t>{0, 0, 0, 255}));
    auto clear = TextureExtension::transparentTexture();
    EXPECT_EQ(clear->name(), "zr_tranparent_texture");
    EXPECT_EQ(clear->GetRawTextureData(), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(TextureExtensionArray, SameDescriptionKeepsTheArray) {
    // Fractions are cut off here, not rounded: 16.7 gives 16, where rounding would give 17.
    auto a = TextureExtension::CreateOrResizeTex2DArray(nullptr, {16.7f, 8.2f}, orvik::gpu::RenderTextureFormat::ARGB32, 10);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 16);
    EXPECT_EQ(a->height(), 8);
    EXPECT_EQ(a->depth(), 10);
    // Passing the existing array with an equal width, height, format and depth returns that same
    // object; a depth of 4 instead of 10 returns another one.
    EXPECT_EQ(TextureExtension::CreateOrResizeTex2DArray(a, {16, 8}, orvik::gpu::RenderTextureFormat::ARGB32, 10), a);
    EXPECT_NE(TextureExtension::CreateOrResizeTex2DArray(a, {16, 8}, orvik::gpu::RenderTextureFormat::ARGB32, 4), a);
}

TEST(TextureReadback, PerformanceModeCompletesThroughTheFrameLoop) {
    auto rt = Filled(8, 4, orvik::Color(0, 0, 1, 1));
    auto task = TextureReadbackExtension::WaitForCPUReadable(rt);
    EXPECT_FALSE(task.IsCompleted());  // completed by a later frame, not at once
    // Completion depends on frames being run, so the test has to drive the loop itself; the limit
    // stops it from hanging if the task never finishes.
    ASSERT_TRUE(orvik::FrameLoop::RunUntil([&] { return task.IsCompleted(); }, 10.0));
    const auto request = task.GetResult();
    ASSERT_TRUE(request.has_value());
    EXPECT_FALSE(request->hasError());
    EXPECT_EQ(request->width(), 8);
    const auto& bytes = request->GetData();
    ASSERT_EQ(bytes.size(), 8u * 4u * 4u);
    // Pixels are in RGBA order, so blue is the third byte and red the first.
    EXPECT_EQ(bytes[2], 255);
    EXPECT_EQ(bytes[0], 0);
}

TEST(TextureReadback, SpeedModeCompletesAtOnceAndNullIsRejected) {
    auto rt = Filled(2, 2, orvik::Color(1, 1, 0, 1));
    auto task = TextureReadbackExtension::WaitForCPUReadable(rt, TextureReadbackPerformanceMode::SpeedPriority);
    // No frame has been run since the call, so the result must already be there when the task is
    // returned.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult()->GetData()[1], 255);
    // The expectation wraps both the call and GetResult, so it holds whether the exception comes
    // from starting the task or from reading it.
    EXPECT_THROW(TextureReadbackExtension::WaitForCPUReadable(nullptr).GetResult(), std::invalid_argument);
}

TEST(CommandBufferExtensionQuad, SharedQuadAndStandardMatrices) {
    auto q = CommandBufferExtension::DefaultQuad();
    EXPECT_EQ(q, CommandBufferExtension::GetDefaultRenderQuad());
    ASSERT_EQ(q->uv().size(), 4u);
    // Texture coordinates are the vertex position moved by half a unit: a vertex at x = -0.5 has u
    // = 0, and one at 0.5 has u = 1.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(q->uv()[i].x, q->vertices()[i].x + 0.5f);
        EXPECT_EQ(q->uv()[i].y, q->vertices()[i].y + 0.5f);
    }
    // Two triangles share the edge between vertices 0 and 1, so the index order depends on the
    // vertex order and the two must change together.
    EXPECT_EQ(q->GetTriangles(), (std::vector<uint32_t>{0, 1, 2, 1, 0, 3}));
    EXPECT_EQ(CommandBufferExtension::StandardViewMatrix(), orvik::Matrix4x4::Scale({1, 1, -1}));
}

TEST(CommandBufferExtensionDraw, OrthoQuadCoversTheTargetAndEmptyListsAreNotRun) {
    auto shader = orvik::gpu::Shader::FromSource(
        "#property _Tint color 1 1 1 1\n#pass 0\nvoid main() { fragColor = _Tint; }\n", "cbx-tint");
    auto material = std::make_shared<orvik::gpu::Material>(shader);
    material->SetColor("_Tint", orvik::Color(1, 0, 1, 1));
    auto rt = Filled(20, 10, orvik::Color(0, 0, 0, 1));
    orvik::gpu::CommandBuffer cmd("cbx");
    // The origin lies at the centre of the target. A quad 10 wide centred on x = 5 spans 0 to 10,
    // which is pixel columns 10 to 19.
    CommandBufferExtension::SetOrthoRenderMatrices(&cmd, {20, 10}, 0, 100);
    CommandBufferExtension::SetRenderTarget(&cmd, rt);
    // Half the width: the left 10 columns stay black.
    CommandBufferExtension::DrawQuad(&cmd, orvik::Matrix4x4::Translate({5, 0, 0}) * orvik::Matrix4x4::Scale({10, 10, 1}),
                                     material);
    CommandBufferExtension::ExecuteAndClear(&cmd);
    EXPECT_TRUE(cmd.empty());
    const auto px = orvik::gpu::ReadPixelsBlocking(*rt);
    EXPECT_EQ(px[0], 0);
    // Row 5, column 15 lies inside the quad: (5 * 20 + 15) * 4 = 460 is its red byte and 462 its
    // blue byte.
    EXPECT_EQ(px[(5 * 20 + 15) * 4], 255);
    EXPECT_EQ(px[(5 * 20 + 15) * 4 + 2], 255);
    CommandBufferExtension::ExecuteAndClear(&cmd);  // empty: nothing to run, nothing fails
    CommandBufferExtension::ExecuteAndClear(nullptr);
    EXPECT_THROW(CommandBufferExtension::SetOrthoRenderMatrices(nullptr, {1, 1}, 0, 1), std::invalid_argument);
    // The cast gives the null a texture pointer type; a missing texture is rejected even though
    // the list itself is valid.
    EXPECT_THROW(CommandBufferExtension::SetRenderMVP(&cmd, static_cast<const orvik::gpu::Texture*>(nullptr), 100),
                 std::invalid_argument);
}

}  // namespace
}  // namespace texture_extension_test
