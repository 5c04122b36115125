// The vector-shape layer's render step: the shape drawn in its colour where the layer lies, the
// supersampling sizes and smoothing widths by render size, the layer motion blur's canvas, child
// effects over the drawn shape, and a layer without a mesh that draws nothing while the frame
// still renders. Every path gives back every pool texture it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Material.h"
#include "tests/render_chain/ChainTestChildren.h"
#include "tests/shapes_layer/ShapeLayerTestSupport.h"

namespace shape_layer_draw_test {
namespace {

using namespace shapelayer;
using orvik::Color;
using orvik::Vector2;
using orvik::Vector4;

std::shared_ptr<orvik::gpu::RenderTexture> Filled(int w, int h, Color c) {
    auto rt = orvik::gpu::RenderTexture::Make(w, h);
    orvik::gpu::CommandBuffer cmd("shape_fill");
    cmd.SetRenderTarget(rt);
    cmd.ClearRenderTarget(true, true, c);
    cmd.Execute();
    return rt;
}

class ShapeLayerDrawTest : public ShapeLayerTest {
protected:
    // A layer of 32 x 16 at the centre of the 64 x 64 frame drawing the covering rect in `colour`.
    std::shared_ptr<ZRVectorsRenderLayer> RectLayer(Color colour) {
        auto layer = MakeLayer(Frame(kSize, {32, 16}));
        SetValue(*layer->currentFrameParameters(), "ShapePath", CoveringRect());
        SetValue(*layer->currentFrameParameters(), "ShapeColor", colour);
        return layer;
    }
    void Draw(ZRVectorsRenderLayer& layer, Seen& seen) {
        Await(layer.PreRender());
        // Render sets the supersampling; the recorder stands in for its completion step.
        layer.tempRenderSize = Vector2(2 * kSize, 2 * kSize);
        layer.m->SetFloat("_IsAnti", 1.0f);
        layer.m->SetVector("_TextureSize", Vector4(2 * kSize, 2 * kSize, 0, 0));
        layer.m->SetFloat("_BlurSize", 0.65f);
        layer.m->SetColor("_Color", layer.shapeColor);
        Await(layer.PrepareSourceTexture(Recorder(seen), orvik::gpu::Texture2D::blackTexture(),
                                         orvik::gpu::Texture2D::whiteTexture(), Vector2(kSize, kSize)));
    }
};

// Whether (x, y) from the top lies in the 32 x 16 rect at the frame centre, `margin` pixels inside
// (positive) or outside (negative) its edges.
bool InRect(int x, int y, float margin) {
    const float cx = x + 0.5f, cy = y + 0.5f;
    return cx >= 16 + margin && cx <= 48 - margin && cy >= 24 + margin && cy <= 40 - margin;
}

TEST_F(ShapeLayerDrawTest, WithoutChildEffectsTheShapeIsDrawnInItsColourWhereTheLayerLies) {
    auto layer = RectLayer(Color(1, 0, 0, 1));
    Seen seen;
    Draw(*layer, seen);
    ASSERT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.scale, Vector2(1, 1));
    ASSERT_EQ(seen.inUse.size(), 1u);
    EXPECT_TRUE(InUse(seen.inUse, "vector_normal")) << seen.inUse[0];
    EXPECT_EQ(seen.texture->width(), 64);
    int inside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const auto p = seen.pixels.AtTop(x, y);
            if (InRect(x, y, 1.0f)) {
                ++inside;
                EXPECT_EQ(p, (std::array<int, 4>{255, 0, 0, 255})) << x << "," << y;
            } else if (!InRect(x, y, -1.0f)) {
                EXPECT_EQ(p[3], 0) << x << "," << y;
            }
        }
    EXPECT_EQ(inside, 30 * 14);
    EXPECT_TRUE(PoolNamesInUse().empty());
    ExpectEveryPoolTextureReleasedOnce();
    EXPECT_TRUE(PoolHas("vecotr_tempTexture"));
}

TEST_F(ShapeLayerDrawTest, TheLongerRenderSideChoosesTheSupersamplingSizeAndTheSmoothingWidth) {
    struct Case {
        Vector2 render, project;
        Vector2 temp;
        float blur;
    };
    // Target = render size; the table: at most 480 twice the target, at most 800 half the frame,
    // above 800 the frame.
    const Case cases[] = {
        {{480, 240}, {960, 480}, {960, 480}, 0.65f},
        {{240, 480}, {480, 960}, {480, 960}, 0.65f},
        {{800, 400}, {1000, 500}, {500, 250}, 0.6f},
        {{801, 400}, {1000, 500}, {1000, 500}, 0.1f},
    };
    const std::string rect = CoveringRect();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.render.x) + "x" + std::to_string(c.render.y));
        auto frame = Frame(kSize, {32, 16});
        frame->setRenderSize(c.render);
        frame->setProjectSize(c.project);
        auto layer = MakeLayer(frame);
        SetValue(*frame, "ShapePath", rect);
        Await(layer->PreRender());
        const int w = static_cast<int>(c.render.x), h = static_cast<int>(c.render.y);
        auto target = orvik::gpu::RenderTexture::Make(w, h);
        Await(layer->Render(Filled(w, h, Color(0, 0, 0, 0)), target));
        EXPECT_EQ(layer->tempRenderSize, c.temp);
        EXPECT_EQ(layer->m->GetVector("_TextureSize"), Vector4(c.temp.x, c.temp.y, 0, 0));
        EXPECT_FLOAT_EQ(layer->m->GetFloat("_BlurSize"), c.blur);
        EXPECT_EQ(layer->m->GetFloat("_IsAnti"), 1.0f);
        EXPECT_TRUE(PoolNamesInUse().empty());
    }
}

TEST_F(ShapeLayerDrawTest, RenderCompositesTheColouredShapeOverTheSource) {
    auto layer = RectLayer(Color(0, 1, 0, 1));
    Await(layer->PreRender());
    auto target = orvik::gpu::RenderTexture::Make(64, 64);
    Await(layer->Render(Filled(64, 64, Color(0, 0, 1, 1)), target));
    const Pixels out = ReadBack(target);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const auto p = out.AtTop(x, y);
            if (InRect(x, y, 1.0f)) {
                EXPECT_EQ(p, (std::array<int, 4>{0, 255, 0, 255})) << x << "," << y;
            } else if (!InRect(x, y, -1.0f)) {
                EXPECT_EQ(p, (std::array<int, 4>{0, 0, 255, 255})) << x << "," << y;
            }
        }
    EXPECT_TRUE(PoolNamesInUse().empty());
}

TEST_F(ShapeLayerDrawTest, ALayerWithoutAMeshDrawsNothingAndTheFrameRenders) {
    struct Case {
        const char* what;
        std::string path;  // empty: no path key
    };
    const Case cases[] = {{"never a path", ""}, {"a missing file", (scratch.path() / "none.svg").string()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto layer = MakeLayer(Frame(kSize, {32, 16}));
        SetValue(*layer->currentFrameParameters(), "ShapeColor", Color(1, 0, 0, 1));
        if (!c.path.empty()) SetValue(*layer->currentFrameParameters(), "ShapePath", c.path);
        Await(layer->PreRender());
        ASSERT_FALSE(layer->HasMesh());
        auto target = orvik::gpu::RenderTexture::Make(64, 64);
        ASSERT_NO_THROW(Await(layer->Render(Filled(64, 64, Color(0, 0, 1, 1)), target)));
        const Pixels out = ReadBack(target);
        for (int y = 0; y < 64; y += 7)
            for (int x = 0; x < 64; x += 7) EXPECT_EQ(out.AtTop(x, y), (std::array<int, 4>{0, 0, 255, 255})) << x << "," << y;
        EXPECT_TRUE(PoolNamesInUse().empty());
    }
}

TEST_F(ShapeLayerDrawTest, AShutterAngleIn2DDrawsTheBlurredCoverageIntoTheHalfFloatCanvasWithoutSmoothing) {
    auto layer = RectLayer(Color(1, 1, 1, 1));
    SetValue(*layer->currentFrameParameters(), "ShotAngle", std::int32_t(180));
    Await(layer->PreRender());
    auto target = orvik::gpu::RenderTexture::Make(64, 64);
    Seen seen;
    // Render's completion step composites; the canvas is inspected through PrepareSourceTexture.
    Await(layer->Render(Filled(64, 64, Color(0, 0, 0, 0)), target));
    EXPECT_EQ(layer->m->GetFloat("_IsAnti"), 0.0f);
    Await(layer->PrepareSourceTexture(Recorder(seen), orvik::gpu::Texture2D::blackTexture(),
                                      orvik::gpu::Texture2D::whiteTexture(), Vector2(kSize, kSize)));
    ASSERT_EQ(seen.calls, 1);
    ASSERT_EQ(seen.inUse.size(), 1u);
    EXPECT_TRUE(InUse(seen.inUse, "motionBlur_temp1")) << seen.inUse[0];
    auto rt = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(seen.texture);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->format(), orvik::gpu::RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(rt->width(), 51);  // 0.8 x 64, truncated
    // A still layer: the blurred rect is the rect, its centre covered, the corners of the frame not.
    const Pixels& px = seen.pixels;
    EXPECT_GT(px.AtTop(25, 25)[3], 240);
    EXPECT_EQ(px.AtTop(2, 2)[3], 0);
    EXPECT_TRUE(PoolNamesInUse().empty());
    ExpectEveryPoolTextureReleasedOnce();
}

TEST_F(ShapeLayerDrawTest, ChildEffectsRunOverThePlacedShapeAndAnEmptyListDrawsWithoutThem) {
    // Two squares in opposite corners of the 100 x 100 canvas: a picture that a mirror changes.
    const std::string path = WriteFile(
        "corners.svg", Svg(100, 100,
                           "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" rx=\"0\" fill=\"#ffffff\"/>"
                           "<rect x=\"60\" y=\"60\" width=\"40\" height=\"40\" rx=\"0\" fill=\"#ffffff\"/>"));
    auto layer = MakeLayer(Frame(kSize, {40, 40}));
    SetValue(*layer->currentFrameParameters(), "ShapePath", path);
    SetValue(*layer->currentFrameParameters(), "ShapeColor", Color(1, 1, 1, 1));
    auto mirror = std::make_shared<chaintest::PackageChild>(2.0f, true, Vector2(-1, 1), Vector2(1, 0));
    layer->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{mirror});
    Seen chained;
    Draw(*layer, chained);
    ASSERT_EQ(chained.calls, 1);
    EXPECT_FALSE(mirror->IsEnableExpandSize());
    ASSERT_EQ(mirror->calls.size(), 1u);
    EXPECT_FALSE(InUse(chained.inUse, "vector_MotionBlur6"));
    EXPECT_TRUE(PoolHas("vector_MotionBlur6"));
    EXPECT_TRUE(PoolNamesInUse().empty());
    ExpectEveryPoolTextureReleasedOnce();

    layer->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{});
    Seen plain;
    Draw(*layer, plain);
    ASSERT_EQ(plain.inUse.size(), 1u);
    EXPECT_TRUE(InUse(plain.inUse, "vector_normal"));
    int covered = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(chained.pixels.AtTop(x, y), plain.pixels.AtTop(63 - x, y)) << x << "," << y;
            if (plain.pixels.AtTop(x, y)[3] > 250) ++covered;
        }
    // Two squares of 16 x 16 pixels, give or take their edge pixels.
    EXPECT_NEAR(covered, 2 * 16 * 16, 2 * 4 * 16);
    // Top-left square: a pixel well inside it is covered, its mirror image is not.
    EXPECT_GT(plain.pixels.AtTop(20, 20)[3], 250);
    EXPECT_EQ(plain.pixels.AtTop(43, 20)[3], 0);
    EXPECT_TRUE(PoolNamesInUse().empty());
}

}  // namespace
}  // namespace shape_layer_draw_test
