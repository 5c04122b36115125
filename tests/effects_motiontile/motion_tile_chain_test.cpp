// The real motion-tile layer inside a host's child chain: the split, the sizes the chain gives
// and the tiled image the effect after the tile receives.
#include <gtest/gtest.h>

#include <memory>

#include "effects/framework/layers/ZRMotionTileRenderLayer.h"
#include "tests/render_adjust_blur/AdjustBlurTestSupport.h"
#include "tests/render_chain/ChainTestChildren.h"

namespace {

using adjustblur::ImageLayer;
using adjustblur::MakeImage;
using adjustblur::MakeTarget;
using adjustblur::Px;
using framefx::Await;
using framefx::ReadBack;
using Ovrik_AE::MdEffects::ZRMotionTileRenderLayer;
using orvik::Vector2Int;

constexpr int kSize = 64;

class MotionTileChain : public adjustblur::GpuLayerTest {};

int WhitePixels(const framefx::Pixels& px) {
    int n = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (px.AtTop(x, y)[0] > 250 && px.AtTop(x, y)[3] > 250) ++n;
    return n;
}

TEST_F(MotionTileChain, EffectTileEffectSplitsOnceAndTheLaterEffectSeesTheTiledPlane) {
    auto layer = std::make_shared<ImageLayer>(MakeImage(16, 16, [](int, int) { return Px{255, 255, 255, 255}; }));
    ASSERT_TRUE(Await(layer->Prepare("{}")));
    layer->currentFrameParameters(adjustblur::Parameters(kSize, {16, 16}, {0, 0, 0}));
    auto before = std::make_shared<chaintest::PackageChild>(1.0f);
    auto tile = std::make_shared<ZRMotionTileRenderLayer>();
    ASSERT_TRUE(Await(tile->Prepare("{}")));
    auto tileParams = adjustblur::Parameters(kSize, {kSize, kSize}, {0, 0, 0});
    framefx::SetValue(*tileParams, "_MotionTileRotation:g", 0.0);
    tile->currentFrameParameters(tileParams);
    auto after = std::make_shared<chaintest::PackageChild>(1.0f);
    layer->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{before, tile, after});
    layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
    const auto& runs = layer->splitByMotionTileList();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].EndWithMotionTile);
    EXPECT_FALSE(runs[1].EndWithMotionTile);
    EXPECT_EQ(after->AfterMotionMode(), 1);  // the real layer's default mode
    EXPECT_TRUE(tile->motionTileHostSettings().isFirst);
    EXPECT_TRUE(tile->motionTileHostSettings().isFinal);
    EXPECT_EQ(layer->renderSizeCalCache().at(2)->textureRenderSize, Vector2Int(kSize, kSize));
    Await(layer->PreRender());
    auto src = MakeTarget(kSize, kSize, Px{0, 0, 0, 255});
    auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
    Await(layer->Render(src, target));
    ASSERT_EQ(after->calls.size(), 1u);
    EXPECT_EQ(after->calls[0].targetWidth, kSize);
    // The image after the tile: the 16 px layer repeated over the whole 64 px canvas.
    EXPECT_EQ(WhitePixels(ReadBack(after->calls[0].src)), kSize * kSize);
    EXPECT_GT(WhitePixels(ReadBack(target)), 16 * 16 * 4);
    Await(layer->Cleanup());
    Await(tile->Cleanup());
}


std::shared_ptr<ZRMotionTileRenderLayer> RealTile(std::int32_t mode, double size, double scale) {
    auto tile = std::make_shared<ZRMotionTileRenderLayer>();
    EXPECT_TRUE(Await(tile->Prepare("{}")));
    auto p = adjustblur::Parameters(kSize, {kSize, kSize}, {0, 0, 0});
    framefx::SetValue(*p, "_MotionTileMode:t", mode);
    framefx::SetValue(*p, "_MotionTileSize:t", size);
    framefx::SetValue(*p, "_MotionTileScale:t", scale);
    tile->currentFrameParameters(p);
    return tile;
}

TEST_F(MotionTileChain, TileWarpEffectTileSizesTheRunsFromTheRealTileParameters) {
    auto layer = std::make_shared<ImageLayer>(MakeImage(kSize, kSize, [](int, int) { return Px{255, 255, 255, 255}; }));
    ASSERT_TRUE(Await(layer->Prepare("{}")));
    layer->currentFrameParameters(adjustblur::Parameters(kSize, {kSize, kSize}, {0, 0, 0}));
    auto firstTile = RealTile(2, 2.0, 0.5);
    auto warp = std::make_shared<chaintest::PackageChild>(1.0f, true, orvik::Vector2(1, 1), orvik::Vector2(0, 0), true);
    auto effect = std::make_shared<chaintest::PackageChild>(1.0f);
    auto lastTile = RealTile(1, 3.0, 0.25);
    layer->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{firstTile, warp, effect, lastTile});
    layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
    const auto& runs = layer->splitByMotionTileList();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].EndIndex, 1);
    EXPECT_EQ(runs[1].EndIndex, 4);
    EXPECT_EQ(warp->AfterMotionMode(), 2);
    EXPECT_EQ(layer->renderSizeCalCache().at(0)->textureRenderSize, Vector2Int(128, 128));
    EXPECT_EQ(layer->renderSizeCalCache().at(2)->textureRenderSize, Vector2Int(64, 64));
    const auto& s0 = firstTile->motionTileHostSettings();
    const auto& s1 = lastTile->motionTileHostSettings();
    EXPECT_TRUE(s0.isFirst);
    EXPECT_FALSE(s0.isFinal);
    EXPECT_TRUE(s1.isFinal);
    EXPECT_EQ(s0.scaleWithNextMotionTile, 0.25f);
    EXPECT_EQ(s1.sizeWithAllMotionTile, 6.0f);
    // The real tiles' sizes scale the host through AddTransformDeltaAsChildEffect.
    EXPECT_NEAR(layer->currentLayerTransform().additionalScale().x, 6.0f, 1e-5f);
    Await(layer->PreRender());
    auto src = MakeTarget(kSize, kSize, Px{0, 0, 0, 255});
    auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
    Await(layer->Render(src, target));
    ASSERT_EQ(warp->calls.size(), 1u);
    EXPECT_EQ(warp->calls[0].targetWidth, 128);  // the warp child draws on the doubled canvas
    EXPECT_EQ(warp->calls[0].src->width(), 76);    // the first tile drew 1.2 times the render size
    EXPECT_EQ(effect->calls.size(), 1u);
    // The first tile repeats its input (the white image in the middle of the doubled canvas) at the
    // next tile's scale 0.25: one copy alone would cover about 10 x 10 of the 76 px target, the
    // plane covers a quarter of it (white tile centres, transparent canvas margins between).
    const int white = WhitePixels(ReadBack(warp->calls[0].src));
    EXPECT_GT(white, 76 * 76 / 5);
    EXPECT_LT(white, 76 * 76 / 3);
    EXPECT_GT(WhitePixels(ReadBack(target)), 0);
    Await(layer->Cleanup());
    Await(firstTile->Cleanup());
    Await(lastTile->Cleanup());
}

}  // namespace
