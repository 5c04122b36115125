// Exchanging the storage of two render textures: contents, framebuffers, pending resolves and
// sampling state follow the storage or stay with the object as documented.
#include <gtest/gtest.h>

#include <GLES3/gl32.h>

#include "GpuTestSupport.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/GpuDevice.h"

namespace orvik::gpu::swap_storage_test {
namespace {

using test::MakePattern;
using test::PixelAt;

std::shared_ptr<RenderTexture> Filled(int w, int h, Color32 c, const char* name, int aa = 1) {
    auto rt = RenderTexture::Make(w, h, 0, RenderTextureFormat::Default, aa, name);
    Graphics::Blit(MakePattern(w, h, [&](int, int) { return c; }), rt);
    return rt;
}

Color32 Only(const std::vector<uint8_t>& rgba) {
    // Every pixel of a flat image is the same: answer it, or a marker no test colour uses.
    for (size_t i = 4; i < rgba.size(); ++i)
        if (rgba[i] != rgba[i % 4]) return Color32(1, 2, 3, 4);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

TEST(TargetSwapStorage, ContentsAndGlObjectsChangeOwnerNamesStay) {
    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 128);
    auto a = Filled(4, 3, red, "a");
    auto b = Filled(4, 3, blue, "b");
    const intptr_t texA = a->GetNativeTexturePtr(), texB = b->GetNativeTexturePtr();
    RenderTexture::SwapStorage(*a, *b);
    EXPECT_EQ(Only(ReadPixelsBlocking(*a)), blue);
    EXPECT_EQ(Only(ReadPixelsBlocking(*b)), red);
    EXPECT_EQ(a->GetNativeTexturePtr(), texB);
    EXPECT_EQ(b->GetNativeTexturePtr(), texA);
    EXPECT_EQ(a->name(), "a");
    EXPECT_EQ(b->name(), "b");
    EXPECT_EQ(a->width(), 4);
    EXPECT_EQ(a->height(), 3);

    RenderTexture::SwapStorage(*a, *a);  // with itself: nothing
    EXPECT_EQ(Only(ReadPixelsBlocking(*a)), blue);
}

TEST(TargetSwapStorage, DrawingAfterTheSwapLandsInTheNewStorage) {
    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255), green(0, 255, 0, 255);
    auto a = Filled(4, 4, red, "a");
    auto b = Filled(4, 4, blue, "b");
    // Both framebuffers are bound once before the swap, so a cached binding would show.
    (void)a->BindAsTarget();
    (void)b->BindAsTarget();
    RenderTexture::SwapStorage(*a, *b);

    // a's framebuffer now has a's new texture (b's old one) as its colour attachment.
    {
        GLint attached = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, a->BindAsTarget());
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
        EXPECT_EQ(static_cast<intptr_t>(attached), a->GetNativeTexturePtr());
        GL::InvalidateState();  // the raw bind bypassed the state cache
    }

    Graphics::Blit(MakePattern(4, 4, [&](int, int) { return green; }), a);
    EXPECT_EQ(Only(ReadPixelsBlocking(*a)), green);
    EXPECT_EQ(Only(ReadPixelsBlocking(*b)), red);  // untouched by the draw into a
    CommandBuffer cmd("swap");
    cmd.SetRenderTarget(b);
    cmd.ClearRenderTarget(false, true, Color(1, 1, 1, 1));
    cmd.Execute();
    EXPECT_EQ(Only(ReadPixelsBlocking(*b)), Color32(255, 255, 255, 255));
    EXPECT_EQ(Only(ReadPixelsBlocking(*a)), green);
}

TEST(TargetSwapStorage, PendingAntiAliasingResolveFollowsTheStorage) {
    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255);
    auto a = Filled(8, 8, red, "a", 4);   // drawn, not yet resolved
    auto b = Filled(8, 8, blue, "b", 4);
    (void)ReadPixelsBlocking(*b);       // b resolved
    ASSERT_GT(a->samples(), 1);
    RenderTexture::SwapStorage(*a, *b);
    // b now owns the samples drawn as a: reading it must resolve them, not show a stale texture.
    EXPECT_EQ(Only(ReadPixelsBlocking(*b)), red);
    EXPECT_EQ(Only(ReadPixelsBlocking(*a)), blue);
}

TEST(TargetSwapStorage, EachObjectKeepsItsOwnSamplingState) {
    // A 2x1 image sampled into 8x1: point sampling repeats each pixel four times, bilinear
    // sampling leaves values between the two.
    const auto twoPixels = MakePattern(2, 1, [](int x, int) { return x == 0 ? Color32(0, 0, 0, 255) : Color32(255, 255, 255, 255); });
    auto point = RenderTexture::Make(2, 1, 0, RenderTextureFormat::Default, 1, "point");
    auto smooth = RenderTexture::Make(2, 1, 0, RenderTextureFormat::Default, 1, "smooth");
    point->setFilterMode(FilterMode::Point);
    smooth->setFilterMode(FilterMode::Bilinear);
    Graphics::Blit(twoPixels, point);
    Graphics::Blit(twoPixels, smooth);
    auto wide = RenderTexture::Make(8, 1);
    auto interiorValues = [&](const std::shared_ptr<RenderTexture>& src) {
        Graphics::Blit(src, wide);
        const auto px = ReadPixelsBlocking(*wide);
        int between = 0;
        for (int x = 0; x < 8; ++x) between += PixelAt(px, 8, x, 0).r % 255 != 0 ? 1 : 0;
        return between;
    };
    // Each texture sampled once, so its GL texture carries its own filter.
    ASSERT_EQ(interiorValues(point), 0);
    ASSERT_GT(interiorValues(smooth), 0);
    RenderTexture::SwapStorage(*point, *smooth);
    EXPECT_EQ(interiorValues(point), 0) << "point sampling lost with the storage";
    EXPECT_GT(interiorValues(smooth), 0) << "bilinear sampling lost with the storage";
}

TEST(TargetSwapStorage, DifferentDescriptionsAreRefused) {
    struct Case {
        const char* what;
        int w, h, depth;
        RenderTextureFormat format;
        int aa;
    };
    for (const Case c : {Case{"width", 5, 4, 0, RenderTextureFormat::Default, 1},
                         Case{"height", 4, 5, 0, RenderTextureFormat::Default, 1},
                         Case{"depth", 4, 4, 24, RenderTextureFormat::Default, 1},
                         Case{"format", 4, 4, 0, RenderTextureFormat::ARGBHalf, 1},
                         Case{"anti-aliasing", 4, 4, 0, RenderTextureFormat::Default, 4}}) {
        auto a = Filled(4, 4, Color32(9, 9, 9, 255), "a");
        auto b = RenderTexture::Make(c.w, c.h, c.depth, c.format, c.aa, "b");
        try {
            RenderTexture::SwapStorage(*a, *b);
            ADD_FAILURE() << c.what << ": swapped";
        } catch (const GpuError& e) {
            EXPECT_NE(std::string(e.what()).find("'b'"), std::string::npos) << e.what();
        }
        EXPECT_EQ(Only(ReadPixelsBlocking(*a)), Color32(9, 9, 9, 255)) << c.what;
    }
}

}  // namespace
}  // namespace orvik::gpu::swap_storage_test
