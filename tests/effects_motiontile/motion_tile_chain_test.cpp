// The real motion-tile layer inside a host's child chain: the split, the sizes the chain gives
// and the tiled image the effect after the tile receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/PoolTextures.h"
#include "effects/framework/layers/ZRMotionTileRenderLayer.h"
#include "render/ZRTempRTManager.h"
#include "support/PixelReadback.h"
#include "support/TaskAwait.h"
#include "tests/render_adjust_blur/AdjustBlurTestSupport.h"
#include "tests/render_chain/ChainTestChildren.h"

namespace motion_tile_chain_test {
namespace {

using adjustblur::ImageLayer;
using adjustblur::MakeImage;
using adjustblur::MakeTarget;
using adjustblur::Px;
using orvik::testing_support::Await;
using orvik::testing_support::ReadBack;
using Ovrik_AE::MdEffects::ZRMotionTileRenderLayer;
using orvik::Vector2Int;

constexpr int kSize = 64;

class MotionTileChain : public adjustblur::GpuLayerTest {};

using orvik::testing_support::PoolTexturesInUse;

int WhitePixels(const orvik::testing_support::Pixels& px) {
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


// A host drawn through a single centre tile (mode 3, size and scale 1, no rotation) looks like
// the host drawn without tiles, also when it is turned out of the image plane or sheared.
TEST_F(MotionTileChain, ASingleCentreTileShowsTheHostAsItsOwnDrawingDoes) {
    struct Case {
        const char* what;
        orvik::Vector3 rotation;
        double skew, skewAxis;
    };
    const Case cases[] = {
        {"moved", {0, 0, 0}, 0, 0},
        {"turned", {0, 0, 30}, 0, 0},
        {"sheared", {0, 0, 0}, 25, 0},
        {"sheared along a turned axis", {0, 0, 0}, -20, 60},
    };
    // A 24 x 16 layer with a colour ramp along x and a band along y, so placement and mirroring show.
    auto image = [] {
        return MakeImage(24, 16, [](int x, int y) {
            return Px{static_cast<std::uint8_t>(40 + x * 9), static_cast<std::uint8_t>(y < 8 ? 255 : 60), 128, 255};
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto render = [&](bool tiled) {
            auto layer = std::make_shared<ImageLayer>(image());
            EXPECT_TRUE(Await(layer->Prepare("{}")));
            auto p = adjustblur::Parameters(kSize, {24, 16}, {4, -2, 0}, {1, 1, 1}, c.rotation);
            framefx::SetValue(*p, "Skew", static_cast<float>(c.skew));
            framefx::SetValue(*p, "SkewAxis", static_cast<float>(c.skewAxis));
            layer->currentFrameParameters(p);
            std::shared_ptr<ZRMotionTileRenderLayer> tile;
            if (tiled) {
                tile = RealTile(3, 1.0, 1.0);
                framefx::SetValue(*tile->currentFrameParameters(), "_MotionTileRotation:t", 0.0);
                layer->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{tile});
            }
            layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
            Await(layer->PreRender());
            auto src = MakeTarget(kSize, kSize, Px{0, 0, 0, 255});
            auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
            Await(layer->Render(src, target));
            Await(layer->Cleanup());
            if (tile) Await(tile->Cleanup());
            return ReadBack(target);
        };
        const orvik::testing_support::Pixels plain = render(false), tiled = render(true);
        int covered = 0, far = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const auto a = plain.AtTop(x, y), b = tiled.AtTop(x, y);
                if (a[2] > 100) ++covered;
                int d = 0;
                for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a[k] - b[k]));
                if (d > 48) ++far;  // edge pixels may differ by filtering and coverage
            }
        EXPECT_GT(covered, 60);
        EXPECT_LE(far, covered / 10) << "pixels that differ: " << far << " of " << covered;
    }
}

// A 16 px white layer in a 64 px project, tiled with gaps (spacing two tiles: tiles over x in
// [-8, 8), [24, 40) and [56, 72)), moving by 8 px per frame along x.
struct BlurredTiles {
    std::shared_ptr<ImageLayer> layer;
    std::shared_ptr<ZRMotionTileRenderLayer> tile;

    explicit BlurredTiles(std::int32_t shotAngle) {
        layer = std::make_shared<ImageLayer>(MakeImage(16, 16, [](int, int) { return Px{255, 255, 255, 255}; }));
        EXPECT_TRUE(Await(layer->Prepare("{}")));
        auto p = adjustblur::Parameters(kSize, {16, 16}, {0, 0, 0});
        framefx::SetValue(*p, "ShotAngle", shotAngle);
        layer->currentFrameParameters(p);
        layer->previousFrameParameters(adjustblur::Parameters(kSize, {16, 16}, {-8, 0, 0}));
        layer->nextFrameParameters(adjustblur::Parameters(kSize, {16, 16}, {8, 0, 0}));
        tile = std::make_shared<ZRMotionTileRenderLayer>();
        EXPECT_TRUE(Await(tile->Prepare("{}")));
        auto tp = adjustblur::Parameters(kSize, {kSize, kSize}, {0, 0, 0});
        framefx::SetValue(*tp, "_MotionTileRotation:b", 0.0);
        framefx::SetValue(*tp, "_MotionTileClipRange:b", orvik::Vector4(2.0f, 2.0f, 0.0f, 0.0f));
        tile->currentFrameParameters(tp);
        layer->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{tile});
        layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
        Await(layer->PreRender());
    }
    orvik::testing_support::Pixels Render() {
        auto src = MakeTarget(kSize, kSize, Px{0, 0, 0, 255});
        auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
        Await(layer->Render(src, target));
        return ReadBack(target);
    }
    ~BlurredTiles() {
        Await(layer->Cleanup());
        Await(tile->Cleanup());
    }
};

TEST_F(MotionTileChain, ATiledLayerWithAShutterAngleDrawsItsTilesBlurredAlongTheMovement) {
    BlurredTiles sharp(0), blurred(180);
    const orvik::testing_support::Pixels a = sharp.Render();
    const orvik::testing_support::Pixels b = blurred.Render();
    // A shutter of half a frame: the samples run from the previous position (8 px to the left)
    // towards the current one, so every tile trails to the left of where it stands.
    EXPECT_GT(blurred.layer->lastMotionBlurSampleCount(), 1);
    EXPECT_LT(a.AtTop(20, 32)[0], 10);
    EXPECT_GT(a.AtTop(36, 32)[0], 245);
    // Left of the tile [24, 40) the trail, rising towards the tile; the tile's own right end is
    // reached only by the last samples; right of it nothing in either frame.
    for (int x : {18, 20, 22, 36, 38}) {
        SCOPED_TRACE(x);
        EXPECT_GT(b.AtTop(x, 32)[0], 10);
        EXPECT_LT(b.AtTop(x, 32)[0], 245);
    }
    EXPECT_LT(b.AtTop(18, 32)[0], b.AtTop(22, 32)[0]);
    EXPECT_GT(b.AtTop(36, 32)[0], b.AtTop(38, 32)[0]);
    EXPECT_GT(b.AtTop(28, 32)[0], 245);  // covered by every sample
    EXPECT_LT(b.AtTop(44, 32)[0], 10);
    // The next tile to the left trails the same way: the blur is drawn for every tile.
    EXPECT_GT(b.AtTop(52, 32)[0], 10);
    EXPECT_LT(b.AtTop(52, 32)[0], 245);
    // Across the movement the edges stay sharp.
    for (int y : {20, 22, 41, 44}) EXPECT_LT(b.AtTop(28, y)[0], 10) << y;
    for (int y : {25, 38}) EXPECT_GT(b.AtTop(28, y)[0], 245) << y;
    // The next frame draws the same with the same transform buffers.
    const auto buffer = blurred.layer->transBuffer(), inverses = blurred.layer->tranfBufferInv();
    ASSERT_TRUE(buffer && inverses);
    const orvik::testing_support::Pixels again = blurred.Render();
    EXPECT_EQ(blurred.layer->transBuffer(), buffer);
    EXPECT_EQ(blurred.layer->tranfBufferInv(), inverses);
    EXPECT_EQ(again.AtTop(20, 32), b.AtTop(20, 32));
    EXPECT_EQ(PoolTexturesInUse(), 0);
}

TEST_F(MotionTileChain, TheThreeBlurDrawingsOfATileAgree) {
    BlurredTiles blurred(180);
    const orvik::testing_support::Pixels shader = blurred.Render();  // the drawing the frame takes
    auto& layer = *blurred.layer;
    const std::vector<orvik::Matrix4x4> m = layer.Matrix4X4InterpolationWithoutSize(1.0f);
    std::vector<orvik::Matrix4x4> inv;
    for (const auto& x : m) inv.push_back(x.inverse());
    auto input = MakeImage(16, 16, [](int, int) { return Px{255, 255, 255, 255}; });
    auto instanced = orvik::gpu::RenderTexture::Make(kSize, kSize);
    auto iterated = orvik::gpu::RenderTexture::Make(kSize, kSize);
    Await(layer.RenderMotionTileMotionBlurByGPUInstance(instanced, input, *blurred.tile, m, inv));
    Await(layer.RenderMotionTileMotionBlurByIteration(iterated, input, *blurred.tile, m, inv));
    const orvik::testing_support::Pixels pi = ReadBack(instanced), pt = ReadBack(iterated);
    // The coverage (alpha of the premultiplied sums; red of the frame over black) agrees; every
    // additive draw into 8 bits may round by half a step.
    const int tolerance = static_cast<int>(m.size()) / 2 + 2;
    int partial = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int coverage = shader.AtTop(x, y)[0];
            ASSERT_NEAR(pi.AtTop(x, y)[3], coverage, tolerance) << x << "," << y;
            ASSERT_NEAR(pt.AtTop(x, y)[3], coverage, tolerance) << x << "," << y;
            if (coverage > 20 && coverage < 235) ++partial;
        }
    EXPECT_GT(partial, 4 * kSize);  // the images compared hold blurred edges
    EXPECT_THROW(Await(layer.RenderMotionTileMotionBlurByIteration(iterated, input, *blurred.tile, m, {})),
                 std::invalid_argument);
}

}  // namespace
}  // namespace motion_tile_chain_test
