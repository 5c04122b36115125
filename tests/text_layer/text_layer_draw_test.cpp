// The text layer's drawing paths: the pool textures each path takes and gives back, the layer
// motion blur's half-float canvas in 2D (and the plain path in 3D), child effects over the drawn
// text, the same pixels after recycling, and the composite into the target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/CommandBufferExtension.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Texture.h"
#include "render/ZRTempRenderTexture.h"
#include "support/PixelReadback.h"
#include "tests/render_chain/ChainTestChildren.h"
#include "tests/text_layer/TextLayerTestSupport.h"

namespace text_layer_draw_test {
namespace {

using namespace textlayer;
using orvik::Vector2;
using orvik::testing_support::Pixels;
using orvik::testing_support::ReadBack;

// What the completion step saw.
struct Seen {
    int calls = 0;
    std::shared_ptr<orvik::gpu::Texture> texture;
    Vector2 scale;
    std::vector<std::string> inUse;  // pool textures in use during the step
    Pixels pixels;
};

ZRChildEffectHostRenderLayerBase::PreparedCallback Recorder(Seen& seen) {
    return [&seen](std::shared_ptr<orvik::gpu::Texture> texture, Vector2 scale) -> orvik::Task<void> {
        ++seen.calls;
        seen.texture = texture;
        seen.scale = scale;
        seen.inUse = PoolNamesInUse();
        // Read as 8-bit colour whatever the texture's format.
        auto copy = orvik::gpu::RenderTexture::Make(texture->width(), texture->height());
        orvik::gpu::CommandBuffer cmd("text_layer_readback");
        CommandBufferExtension::Blit(&cmd, texture, copy, Vector2(1, 1), Vector2(0, 0));
        cmd.Execute();
        seen.pixels = ReadBack(copy);
        co_return;
    };
}

int Covered(const Pixels& px) {
    int n = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (px.AtTop(x, y)[3] > 128) ++n;
    return n;
}

class TextLayerDrawTest : public TextLayerTest {
protected:
    // A white "Hi" at 40 px over the frame centre.
    void Draw(Seen& seen) {
        Await(layer->PreRender());
        Await(layer->PrepareSourceTexture(Recorder(seen), orvik::gpu::Texture2D::blackTexture(),
                                          orvik::gpu::Texture2D::whiteTexture(), Vector2(kSize, kSize)));
    }
    void White() { SetValue(*frame, "CharacterColor", orvik::Color(1, 1, 1, 1)); }
};

TEST_F(TextLayerDrawTest, WithoutChildEffectsOrBlurOnlyTheNormalCanvasIsTakenAndGivenBackAfterTheCallback) {
    MakeLayer();
    White();
    Seen seen;
    Draw(seen);
    ASSERT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.scale, Vector2(1, 1));
    ASSERT_EQ(seen.inUse.size(), 1u);
    EXPECT_EQ(seen.inUse[0].rfind("text_temp1", 0), 0u) << seen.inUse[0];
    EXPECT_EQ(seen.texture->width(), 64);
    EXPECT_EQ(seen.texture->height(), 64);
    // The glyphs cover part of the frame, not all of it.
    const int covered = Covered(seen.pixels);
    EXPECT_GT(covered, 40);
    EXPECT_LT(covered, 64 * 64 / 2);
    EXPECT_TRUE(PoolNamesInUse().empty());
}

TEST_F(TextLayerDrawTest, AShutterAngleIn2DDrawsIntoTheHalfFloatBlurCanvasAndIn3DTakesThePlainPath) {
    struct Case {
        const char* what;
        bool is3D;
        const char* canvas;
        int side;  // 0.8 x 64 truncated for the blur canvas
        orvik::gpu::RenderTextureFormat format;
    };
    const Case cases[] = {
        {"2D", false, "motionBlur_temp1", 51, orvik::gpu::RenderTextureFormat::ARGBHalf},
        {"3D", true, "text_temp1", 64, orvik::gpu::RenderTextureFormat::Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeLayer();
        White();
        SetValue(*frame, "ShotAngle", std::int32_t(180));
        frame->setEnable3D(c.is3D);
        Seen seen;
        Draw(seen);
        ASSERT_EQ(seen.calls, 1);
        ASSERT_EQ(seen.inUse.size(), 1u);
        EXPECT_EQ(seen.inUse[0].rfind(c.canvas, 0), 0u) << seen.inUse[0];
        EXPECT_EQ(seen.texture->width(), c.side);
        EXPECT_EQ(seen.texture->height(), c.side);
        auto rt = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(seen.texture);
        ASSERT_TRUE(rt);
        EXPECT_EQ(rt->format(), c.format);
        EXPECT_GT(Covered(seen.pixels), 20);
        EXPECT_TRUE(PoolNamesInUse().empty());
        Await(layer->Cleanup());
        layer.reset();
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    }
}

TEST_F(TextLayerDrawTest, ChildEffectsRunOverTheDrawnTextAndEveryPoolTextureGoesBack) {
    MakeLayer();
    White();
    // Mirrors the picture left to right.
    auto mirror = std::make_shared<chaintest::PackageChild>(2.0f, true, Vector2(-1, 1), Vector2(1, 0));
    layer->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{mirror});
    Seen chained;
    Draw(chained);
    ASSERT_EQ(chained.calls, 1);
    EXPECT_FALSE(mirror->IsEnableExpandSize());  // switched off before the split: no canvas growth
    ASSERT_EQ(mirror->calls.size(), 1u);
    EXPECT_EQ(chained.texture->width(), 64);
    // The chain's result is handed on, the drawn text is back in the pool already.
    EXPECT_NE(chained.texture, mirror->calls[0].src);
    for (const auto& name : chained.inUse) EXPECT_NE(name.rfind("text_temp1", 0), 0u) << name;
    EXPECT_TRUE(PoolNamesInUse().empty());

    // The same text without the chain, mirrored, is the chain's picture.
    layer->UpdateChildEffects(std::nullopt);
    Seen plain;
    Draw(plain);
    ASSERT_EQ(plain.pixels.width, chained.pixels.width);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(chained.pixels.AtTop(x, y), plain.pixels.AtTop(63 - x, y)) << x << "," << y;
}

TEST_F(TextLayerDrawTest, RecycledOutAndRestoredTheTextDrawsTheSamePixels) {
    MakeLayer();
    White();
    SetValue(*frame, "CharacterOutlineSwitch", true);
    SetValue(*frame, "CharacterOutlineDilate", 0.2f);
    Seen before;
    Draw(before);
    Await(layer->LayerResourceRecyclingBeforeRender());
    ASSERT_FALSE(layer->ZRTextRenderer);
    Await(layer->LayerResourceRestore());
    Seen after;
    Draw(after);
    ASSERT_GT(Covered(before.pixels), 40);
    ASSERT_EQ(before.pixels.data.size(), after.pixels.data.size());
    EXPECT_EQ(before.pixels.data, after.pixels.data);
}

TEST_F(TextLayerDrawTest, RenderCompositesTheTextAsAFullFrameOverTheSource) {
    MakeLayer();
    SetValue(*frame, "CharacterColor", orvik::Color(1, 0, 0, 1));
    Seen seen;
    Draw(seen);
    auto src = orvik::gpu::RenderTexture::Make(64, 64);
    auto target = orvik::gpu::RenderTexture::Make(64, 64);
    Await(layer->PreRender());
    Await(layer->Render(src, target));
    const Pixels out = ReadBack(target);
    int red = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const auto p = out.AtTop(x, y);
            const auto q = seen.pixels.AtTop(x, y);
            // Where the drawn text is opaque, the composite is red; where it is empty, the
            // source (transparent black) stays.
            if (q[3] > 250) {
                EXPECT_GT(p[0], 240) << x << "," << y;
                EXPECT_LT(p[1], 15) << x << "," << y;
                ++red;
            } else if (q[3] == 0) {
                EXPECT_LT(p[0], 5) << x << "," << y;
            }
        }
    EXPECT_GT(red, 20);
    EXPECT_TRUE(PoolNamesInUse().empty());
}

}  // namespace
}  // namespace text_layer_draw_test
