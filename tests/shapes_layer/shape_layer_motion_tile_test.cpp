// The vector-shape layer under a motion-tile child: a scaled-up layer without shutter angle draws
// its mesh once per visible tile (and matches the tiled shape computed by hand), a shutter angle
// sends it through the raster tiling, the clip rule, the order of the skew and 3D passes, and
// every pool texture given back exactly once per step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/layers/ZRMotionTileRenderLayer.h"
#include "effects/framework/motiontile/ZR_MotionTileParameterStruct.h"
#include "platform/gpu/Material.h"
#include "tests/render_chain/ChainTestChildren.h"
#include "tests/shapes_layer/ShapeLayerTestSupport.h"

namespace shape_layer_motion_tile_test {
namespace {

using namespace shapelayer;
using Ovrik_AE::MdEffects::ZRMotionTileRenderLayer;
using orvik::Color;
using orvik::Vector2;
using orvik::Vector4;

class ShapeLayerMotionTileTest : public ShapeLayerTest {
protected:
    // Two white squares in opposite corners of a 100 x 100 canvas (each 40 x 40).
    std::string Corners() {
        return WriteFile("corners.svg",
                         Svg(100, 100,
                             "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" rx=\"0\" fill=\"#ffffff\"/>"
                             "<rect x=\"60\" y=\"60\" width=\"40\" height=\"40\" rx=\"0\" fill=\"#ffffff\"/>"));
    }
    std::shared_ptr<ZRMotionTileRenderLayer> Tile(double rotation = 0.0, Vector4 clipRange = {1, 1, 0, 0}) {
        auto tile = std::make_shared<ZRMotionTileRenderLayer>();
        EXPECT_TRUE(Await(tile->Prepare("{}")));
        auto p = Frame(kSize, {kSize, kSize});
        SetValue(*p, "_MotionTileMode:t", std::int32_t(1));
        SetValue(*p, "_MotionTileRotation:t", rotation);
        SetValue(*p, "_MotionTileClipRange:t", clipRange);
        tile->currentFrameParameters(p);
        tiles.push_back(tile);
        return tile;
    }
    // A 16 x 16 layer at the frame centre, scaled by `scale`, drawing the corner squares in white
    // under one motion tile.
    std::shared_ptr<ZRVectorsRenderLayer> TiledLayer(float scale, std::shared_ptr<ZRMotionTileRenderLayer> tile) {
        auto frame = Frame(kSize, {16, 16}, scale);
        SetValue(*frame, "ShapePath", Corners());
        SetValue(*frame, "ShapeColor", Color(1, 1, 1, 1));
        auto layer = MakeLayer(frame);
        layer->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{std::move(tile)});
        return layer;
    }
    void Draw(ZRVectorsRenderLayer& layer, Seen& seen) {
        Await(layer.PreRender());
        layer.IncrementalUpdateCurrentLayerTransformIfNeeded();
        // What Render sets for a 64 px render size before it draws.
        layer.tempRenderSize = Vector2(2 * kSize, 2 * kSize);
        layer.m->SetFloat("_IsAnti", 1.0f);
        layer.m->SetVector("_TextureSize", Vector4(2 * kSize, 2 * kSize, 0, 0));
        layer.m->SetFloat("_BlurSize", 0.65f);
        layer.m->SetColor("_Color", layer.shapeColor);
        Await(layer.PrepareSourceTexture(Recorder(seen), orvik::gpu::Texture2D::blackTexture(),
                                         orvik::gpu::Texture2D::whiteTexture(), Vector2(kSize, kSize)));
    }
    void TearDown() override {
        for (auto& t : tiles) Await(t->Cleanup());
        ShapeLayerTest::TearDown();
    }
    std::vector<std::shared_ptr<ZRMotionTileRenderLayer>> tiles;
};

TEST(ShapeLayerMotionTileRules, TilesAreClippedForAClipRangeScaleOrRotationOtherThanNeutral) {
    struct Case {
        const char* what;
        Vector4 clipRange;
        double scale, rotation;
        bool clip;
    };
    const Case cases[] = {
        {"neutral", {1, 1, 0, 0}, 1.0, 0.0, false},
        {"a clip range off by less than 1e-5", {1.000001f, 1, 0, 0}, 1.0, 0.0, false},
        {"a wider clip range", {1.2f, 1, 0, 0}, 1.0, 0.0, true},
        {"a taller clip range", {1, 0.5f, 0, 0}, 1.0, 0.0, true},
        {"a tile scale", {1, 1, 0, 0}, 0.5, 0.0, true},
        {"a rotation", {1, 1, 0, 0}, 1.0, 10.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZR_MotionTileParameterStruct record;
        record._MotionTileClipRange = c.clipRange;
        record._MotionTileScale = c.scale;
        record._MotionTileRotation = c.rotation;
        EXPECT_EQ(ZRVectorsRenderLayer::MotionTileNeedClip(record), c.clip);
    }
}

TEST_F(ShapeLayerMotionTileTest, AScaledUpLayerWithoutShutterDrawsVectorTilesThatMatchTheTiledShape) {
    auto layer = TiledLayer(2.0f, Tile());
    Seen seen;
    Draw(*layer, seen);
    ASSERT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.scale, Vector2(1, 1));
    // The vector tiles ran (then the colour pass), without clip or skew work textures.
    EXPECT_EQ(layer->lastTilePasses(), (std::vector<int>{ZRVectorsRenderLayer::kPassColour}));
    EXPECT_TRUE(PoolHas("vecotr_motionBlur4"));
    EXPECT_FALSE(PoolHas("vecotr_motionBlur6"));
    EXPECT_FALSE(PoolHas("vector_skew"));
    ASSERT_EQ(seen.inUse.size(), 1u);
    EXPECT_TRUE(InUse(seen.inUse, "矢量形状currentTexture")) << seen.inUse[0];
    ASSERT_EQ(seen.pixels.width, 64);

    // By hand: the layer shows 32 x 32 pixels about the frame centre, the tiles repeat it every
    // 32 pixels, so cells start at 16 + 32 k. In a cell (x right, y down from its top-left) the
    // squares cover [0, 12.8]^2 and [19.2, 32]^2. Pixels within a pixel of an edge are skipped.
    int checked = 0, covered = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float lx = std::fmod(x + 0.5f - 16.0f + 64.0f, 32.0f);
            const float ly = std::fmod(y + 0.5f - 16.0f + 64.0f, 32.0f);
            bool nearEdge = false;
            for (float e : {0.0f, 12.8f, 19.2f, 32.0f})
                if (std::abs(lx - e) < 1.0f || std::abs(ly - e) < 1.0f) nearEdge = true;
            if (nearEdge) continue;
            const bool inside = (lx < 12.8f && ly < 12.8f) || (lx > 19.2f && ly > 19.2f);
            const auto p = seen.pixels.AtTop(x, y);
            ++checked;
            if (inside) {
                ++covered;
                for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(p[ch], 255, 2) << x << "," << y;
            } else {
                EXPECT_NEAR(p[3], 0, 2) << x << "," << y;
            }
        }
    EXPECT_GT(checked, 64 * 64 / 2);
    EXPECT_GT(covered, 64 * 64 / 5);
    EXPECT_TRUE(PoolNamesInUse().empty());
    ExpectEveryPoolTextureReleasedOnce();
}

TEST_F(ShapeLayerMotionTileTest, AShutterAngleOrALayerNotScaledUpTilesTheRasterInstead) {
    struct Case {
        const char* what;
        float scale;
        std::int32_t shutter;
    };
    const Case cases[] = {{"scale 2, shutter 180", 2.0f, 180}, {"scale 1, shutter 0", 1.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto layer = TiledLayer(c.scale, Tile());
        SetValue(*layer->currentFrameParameters(), "ShotAngle", c.shutter);
        Seen seen;
        Draw(*layer, seen);
        ASSERT_EQ(seen.calls, 1);
        EXPECT_TRUE(layer->lastTilePasses().empty());
        EXPECT_FALSE(PoolHas("vecotr_motionBlur4"));
        // The motion-tile child repeated the picture: covered pixels in every quadrant of the
        // frame, where the layer alone (a 32 px square at most, about the centre) leaves two empty.
        int quadrants[4] = {0, 0, 0, 0};
        for (int y = 0; y < seen.pixels.height; ++y)
            for (int x = 0; x < seen.pixels.width; ++x)
                if (seen.pixels.AtTop(x, y)[3] > 128 && (std::abs(x - 31.5f) > 17 || std::abs(y - 31.5f) > 17))
                    ++quadrants[(x < 32 ? 0 : 1) + (y < 32 ? 0 : 2)];
        for (int q : quadrants) EXPECT_GT(q, 0);
        if (c.shutter == 0) {
            // The motion-tile child repeats a vector-shape host's box shrunk by 3 pixels: every
            // 16 - 3 = 13 pixels, not every 16.
            auto mismatches = [&](int shift) {
                int n = 0;
                for (int y = 8; y < 56; ++y)
                    for (int x = 8; x + shift < 60; ++x) {
                        const auto a = seen.pixels.AtTop(x, y), b = seen.pixels.AtTop(x + shift, y);
                        const auto d = seen.pixels.AtTop(y, x), e = seen.pixels.AtTop(y, x + shift);
                        if (std::abs(a[3] - b[3]) > 8 || std::abs(d[3] - e[3]) > 8) ++n;
                    }
                return n;
            };
            // The picture matches itself best shifted by 13 pixels (edge pixels differ a little).
            int best = 10;
            for (int shift = 11; shift <= 18; ++shift)
                if (mismatches(shift) < mismatches(best)) best = shift;
            EXPECT_EQ(best, 13);
            EXPECT_LT(mismatches(13) * 5, mismatches(16));
        }
        EXPECT_TRUE(PoolNamesInUse().empty());
        ExpectEveryPoolTextureReleasedOnce();
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    }
}

TEST_F(ShapeLayerMotionTileTest, ClippingTakesItsThirdTextureAndTheSkewOfA3DLayerRunsBeforeThe3DPass) {
    struct Case {
        const char* what;
        double rotation;
        float skew;
        bool is3D;
        std::vector<int> passes;  // after the tiles
        bool clipTexture, skewCanvas;
    };
    using L = ZRVectorsRenderLayer;
    const Case cases[] = {
        {"rotation 10: clipped", 10.0, 0.0f, false, {L::kPassColour}, true, false},
        {"skewed", 0.0, 15.0f, false, {L::kPassSkew, L::kPassColour}, false, true},
        {"3D", 0.0, 0.0f, true, {L::kPassClip, L::kPassColour}, false, false},
        {"skewed 3D", 0.0, 15.0f, true, {L::kPassSkew, L::kPassClip, L::kPassColour}, false, true},
        {"skewed 3D, clipped", 10.0, 15.0f, true, {L::kPassSkew, L::kPassClip, L::kPassColour}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto layer = TiledLayer(2.0f, Tile(c.rotation));
        auto& frame = *layer->currentFrameParameters();
        frame.setEnable3D(c.is3D);
        // The parameter set drops the skew key of a 3D layer; the transform carries it.
        layer->currentLayerTransform().setSkew(c.skew);
        Seen seen;
        Draw(*layer, seen);
        ASSERT_EQ(seen.calls, 1);
        EXPECT_EQ(layer->lastTilePasses(), c.passes);
        EXPECT_EQ(PoolHas("vecotr_motionBlur6"), c.clipTexture);
        EXPECT_EQ(PoolHas("vector_skew"), c.skewCanvas);
        // The layer's skew fields hold the transform's skew after the tiles.
        EXPECT_FLOAT_EQ(layer->skew, c.skew);
        EXPECT_TRUE(PoolNamesInUse().empty());
        ExpectEveryPoolTextureReleasedOnce();
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    }
}

TEST_F(ShapeLayerMotionTileTest, AnEffectAfterTheTileActsOnTheTiledPicture) {
    struct Case {
        const char* what;
        float scale;
        bool vectorTiles;
    };
    for (const Case c : {Case{"vector tiles", 2.0f, true}, Case{"raster tiling", 1.0f, false}}) {
        SCOPED_TRACE(c.what);
        auto tile = Tile();
        auto layer = TiledLayer(c.scale, tile);
        Seen alone;
        Draw(*layer, alone);
        // Mirrors the picture left to right; listed first, the lone tile still moves to the front.
        auto mirror = std::make_shared<chaintest::PackageChild>(2.0f, true, Vector2(-1, 1), Vector2(1, 0));
        layer->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{mirror, tile});
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
        Seen chained;
        Draw(*layer, chained);
        ASSERT_EQ(chained.calls, 1);
        ASSERT_EQ(mirror->calls.size(), 1u);
        EXPECT_EQ(!layer->lastTilePasses().empty(), c.vectorTiles);
        ASSERT_EQ(chained.pixels.width, 64);
        ASSERT_GT(std::count_if(alone.pixels.data.begin(), alone.pixels.data.end(), [](std::uint8_t v) { return v > 0; }), 100);
        int bad = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (chained.pixels.AtTop(x, y) != alone.pixels.AtTop(63 - x, y)) ++bad;
        EXPECT_EQ(bad, 0);
        EXPECT_TRUE(PoolNamesInUse().empty());
        ExpectEveryPoolTextureReleasedOnce();
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    }
}

TEST_F(ShapeLayerMotionTileTest, WithTheTileRemovedTheNextStepRendersAsAStepWithoutMotionTile) {
    auto render = [](ZRVectorsRenderLayer& layer) {
        Await(layer.PreRender());
        layer.IncrementalUpdateCurrentLayerTransformIfNeeded();
        auto src = orvik::gpu::RenderTexture::Make(64, 64);
        auto target = orvik::gpu::RenderTexture::Make(64, 64);
        Await(layer.Render(src, target));
        return ReadBack(target);
    };
    auto plainLayer = TiledLayer(2.0f, Tile());
    plainLayer->UpdateChildEffects(std::nullopt);
    const Pixels plain = render(*plainLayer);
    auto layer = TiledLayer(2.0f, Tile());
    const Pixels tiled = render(*layer);
    EXPECT_NE(tiled.data, plain.data);
    layer->UpdateChildEffects(std::nullopt);
    const Pixels after = render(*layer);
    EXPECT_EQ(after.data, plain.data);
    EXPECT_TRUE(PoolNamesInUse().empty());
}

TEST_F(ShapeLayerMotionTileTest, ASkewedLayersVectorTilesAreSheared) {
    auto covered = [](const Pixels& p) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) n += p.AtTop(x, y)[3] > 128;
        return n;
    };
    Seen straight, sheared;
    auto plain = TiledLayer(2.0f, Tile());
    Draw(*plain, straight);
    auto skewed = TiledLayer(2.0f, Tile());
    SetValue(*skewed->currentFrameParameters(), "Skew", 20.0f);
    Draw(*skewed, sheared);
    ASSERT_EQ(skewed->lastTilePasses().front(), ZRVectorsRenderLayer::kPassSkew);
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) differing += (straight.pixels.AtTop(x, y)[3] > 128) != (sheared.pixels.AtTop(x, y)[3] > 128);
    // The shear moves the squares off their places; the sheared tiles still fill the frame about
    // as much (not a picture emptied or flooded by the skew pass).
    EXPECT_GT(differing, 64 * 64 / 10);
    EXPECT_NEAR(covered(sheared.pixels), covered(straight.pixels), covered(straight.pixels) / 4);
    EXPECT_TRUE(PoolNamesInUse().empty());
}

TEST_F(ShapeLayerMotionTileTest, ALayerWithoutAMeshDrawsNoTilesAndStillCompletes) {
    auto frame = Frame(kSize, {16, 16}, 2.0f);
    auto layer = MakeLayer(frame);
    layer->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{Tile()});
    Seen seen;
    ASSERT_NO_THROW(Draw(*layer, seen));
    ASSERT_EQ(seen.calls, 1);
    for (int y = 0; y < 64; y += 5)
        for (int x = 0; x < 64; x += 5) EXPECT_EQ(seen.pixels.AtTop(x, y)[3], 0) << x << "," << y;
    EXPECT_TRUE(PoolNamesInUse().empty());
}

}  // namespace
}  // namespace shape_layer_motion_tile_test
