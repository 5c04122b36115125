// The text layer with motion-tile children: which path a chain takes (seen in the pool textures
// taken, the motion-tile child's calls and the pixels), the vector tiles' repetition, clipping
// and the text's tile size, the skewed layer's unskewed tile picture, a frame with no visible
// tile, and the pool discipline of every path (also when a child fails).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gpu/CommandBuffer.h"
#include "render/renderer/ZRLayerRenderer.h"
#include "tests/render_chain/ChainTestChildren.h"
#include "tests/text_layer_motiontile/TextMotionTileSupport.h"
#include "text/ZR_TextRenderer.h"

namespace text_layer_motiontile_test {
namespace {

using namespace textlayer;
using namespace tiletext;
using ChildList = ZRChildEffectHostRenderLayerBase::ChildEffectList;

// What one render step showed.
struct Step {
    Pixels result;                       // the picture handed to the completion step
    std::vector<std::string> inUseThen;  // pool textures in use during the completion step
    std::vector<std::string> poolAfter;  // the pool's listing after the step
};

// Largest difference of any channel between two pixels.
int Diff(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    int d = 0;
    for (int i = 0; i < 4; ++i) d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}

class TextMotionTileTest : public TextLayerTest {
protected:
    // A white "Hi" at 12 px in a 16 x 16 layer box at the frame centre.
    void MakeText(float scale, int shutter = 0, float skew = 0.0f) {
        MakeLayer(TextWires(kHi, DejaVuSans(), "", emoji(), 12, 12));
        SetValue(*frame, "CharacterColor", orvik::Color(1, 1, 1, 1));
        SetValue(*frame, "Size", Vector2(16, 16));
        SetValue(*frame, "Scale", orvik::Vector3(scale, scale, 1));
        SetValue(*frame, "ShotAngle", std::int32_t(shutter));
        if (skew != 0.0f) SetValue(*frame, "Skew", skew);
    }
    // A real motion-tile child: whole tiles, no rotation, unless the case says otherwise.
    std::shared_ptr<RecordingTile> MakeTile(std::vector<std::string>* order = nullptr, std::string label = "",
                                            double rotation = 0.0, double scale = 1.0,
                                            orvik::Vector4 clip = orvik::Vector4(1, 1, 0, 0)) {
        auto tile = std::make_shared<RecordingTile>(order, std::move(label));
        EXPECT_TRUE(Await(tile->Prepare("{}")));
        auto p = Frame(kSize);
        SetValue(*p, "_MotionTileRotation:g", rotation);
        SetValue(*p, "_MotionTileScale:g", scale);
        SetValue(*p, "_MotionTileClipRange:g", clip);
        tile->currentFrameParameters(p);
        tiles.push_back(tile);
        return tile;
    }
    void TearDown() override {
        for (auto& t : tiles) Await(t->Cleanup());
        TextLayerTest::TearDown();
    }
    // One render step from an empty pool, or from a pool that `seed` filled after emptying it.
    Step Run(const std::function<void()>& seed = {}) {
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
        if (seed) seed();
        Step step;
        int calls = 0;
        Await(layer->PreRender());
        Await(layer->PrepareSourceTexture(
            [&](std::shared_ptr<orvik::gpu::Texture> texture, Vector2 scale) -> orvik::Task<void> {
                ++calls;
                EXPECT_EQ(scale, Vector2(1, 1));
                step.result = Picture(texture);
                step.inUseThen = PoolNamesInUse();
                co_return;
            },
            orvik::gpu::Texture2D::blackTexture(), orvik::gpu::Texture2D::whiteTexture(), Vector2(kSize, kSize)));
        EXPECT_EQ(calls, 1);
        step.poolAfter = PoolNames();
        ExpectEveryPoolTextureGivenBackOnce();
        return step;
    }
    // Nothing in use, and no texture given back twice in its last use (a second release appends
    // the mark again).
    static void ExpectEveryPoolTextureGivenBackOnce() {
        EXPECT_TRUE(PoolNamesInUse().empty()) << ZRTempRTManager::Instance().GetStrTemp();
        for (const auto& name : PoolNames()) EXPECT_EQ(name.find("-Release-Release"), std::string::npos) << name;
    }
    // The text as the layer draws it without child effects (placed by its transform).
    Pixels PlacedText() {
        layer->UpdateChildEffects(std::nullopt);
        return Run().result;
    }
    // The text at its own size without placement: the picture a motion-tile child tiles.
    Pixels UnplacedText() {
        auto target = orvik::gpu::RenderTexture::Make(static_cast<int>(kSize), static_cast<int>(kSize));
        Await(layer->PreRender());
        Await(layer->DrawUnplacedContent(target, Vector2(kSize, kSize)));
        return Picture(target);
    }

    std::vector<std::shared_ptr<RecordingTile>> tiles;
};

// A picture that repeats with the period (both axes) and, in the centre period, is `centre`.
void ExpectTiledCopiesOf(const Pixels& tiled, const Pixels& centre, int period) {
    ASSERT_EQ(tiled.width, 64);
    const int lo = 32 - period / 2, hi = 32 + period / 2;
    int bad = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (x + period < 64 && Diff(tiled.AtTop(x, y), tiled.AtTop(x + period, y)) > 2) ++bad;
            if (y + period < 64 && Diff(tiled.AtTop(x, y), tiled.AtTop(x, y + period)) > 2) ++bad;
            if (x >= lo && x < hi && y >= lo && y < hi && Diff(tiled.AtTop(x, y), centre.AtTop(x, y)) > 2) ++bad;
        }
    EXPECT_EQ(bad, 0);
}

TEST_F(TextMotionTileTest, OneMotionTileTakesTheVectorTilesOnlyWhenScaledUpWithoutShutter) {
    struct Case {
        const char* what;
        float scale;
        int shutter;
        std::vector<std::string> tileCalls;  // what the motion-tile child was asked to draw
        bool canvasIsResult;                 // the vector tiles are drawn into the canvas itself
    };
    const Case cases[] = {
        {"scale 2, no shutter: vector tiles", 2.0f, 0, {}, true},
        {"scale 2, shutter 180: raster tiling with blur", 2.0f, 180, {"blur"}, false},
        {"scale 1, no shutter: raster tiling", 1.0f, 0, {"tile"}, false},
        {"scale 1, shutter 180: raster tiling with blur", 1.0f, 180, {"blur"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeText(c.scale, c.shutter);
        const Pixels unplaced = UnplacedText();
        auto tile = MakeTile();
        layer->UpdateChildEffects(ChildList{tile});
        const Step step = Run();
        std::vector<std::string> kinds;
        for (const auto& call : tile->calls) kinds.push_back(call.kind);
        EXPECT_EQ(kinds, c.tileCalls);
        // The child tiles the text at its own size, unplaced.
        for (const auto& call : tile->calls) {
            ASSERT_EQ(call.input.data.size(), unplaced.data.size());
            EXPECT_EQ(call.input.data, unplaced.data);
        }
        ASSERT_EQ(step.inUseThen.size(), 1u);
        EXPECT_EQ(StartsWith(step.inUseThen[0], "文字currentTexture"), c.canvasIsResult) << step.inUseThen[0];
        // The text's motion-tile pass works in "text_temp1"; the raster paths never run it.
        EXPECT_EQ(AnyStartsWith(step.poolAfter, "text_temp1"), c.canvasIsResult);
        EXPECT_TRUE(AnyStartsWith(step.poolAfter, "文字currentTexture"));
        Await(layer->Cleanup());
        layer.reset();
    }
}

TEST_F(TextMotionTileTest, VectorTilesRepeatThePlacedTextEveryScaledLayerSize) {
    MakeText(2.0f);
    const Pixels placed = PlacedText();
    ASSERT_GT(Covered(placed).count, 40);
    layer->UpdateChildEffects(ChildList{MakeTile()});
    const Step step = Run();
    // Tile (0, 0) is the placed text; the others repeat it every 16 x 2 = 32 px.
    ExpectTiledCopiesOf(step.result, placed, 32);
    const Box box = Covered(step.result);
    // The frame holds 64 / 32 = 2 periods each way: four copies' worth of text.
    EXPECT_NEAR(box.count, 4 * Covered(placed).count, 4);
    EXPECT_EQ(box.minX, 0);
    EXPECT_EQ(box.maxY, 63);
}

TEST_F(TextMotionTileTest, ATextWhoseFontDidNotLoadTilesNothingWhateverThePoolHeld) {
    // Every path draws the text into a canvas from the pool; a text with nothing to draw must
    // leave it transparent, not tile what the canvas's last user drew there.
    struct Case {
        const char* what;
        float scale;
        int shutter;
        bool vectorTiles;
    };
    const Case cases[] = {{"vector tiles", 2.0f, 0, true}, {"raster tiling", 1.0f, 0, false},
                          {"raster tiling with blur", 1.0f, 180, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeLayer(TextWires(kHi, (scratch.path() / "missing.ttf").string(), "", emoji(), 12, 12));
        SetValue(*frame, "Size", Vector2(16, 16));
        SetValue(*frame, "Scale", orvik::Vector3(c.scale, c.scale, 1));
        SetValue(*frame, "ShotAngle", std::int32_t(c.shutter));
        layer->UpdateChildEffects(ChildList{MakeTile()});
        const Step step = Run([] {
            for (const char* name : {"left-over", "second-left-over"}) {
                auto old = ZRTempRenderTexture::ZRGetTemporary(static_cast<int>(kSize), static_cast<int>(kSize), name);
                orvik::gpu::CommandBuffer fill;
                fill.SetRenderTarget(old->texture());
                fill.ClearRenderTarget(true, true, orvik::Color(1, 0, 1, 1));
                fill.Execute();
                ZRTempRenderTexture::ZRReleaseTemporary(old);
            }
        });
        ASSERT_FALSE(step.inUseThen.empty());
        EXPECT_EQ(StartsWith(step.inUseThen[0], "文字currentTexture"), c.vectorTiles) << step.inUseThen[0];
        EXPECT_EQ(Covered(step.result).count, 0);
        EXPECT_EQ(step.result.AtTop(32, 32), (std::array<int, 4>{0, 0, 0, 0}));
        Await(layer->Cleanup());
        layer.reset();
    }
}

TEST_F(TextMotionTileTest, RasterTilesRepeatTheTextOfTheLayerBoxEveryLayerSize) {
    // Scale 1: the motion-tile child repeats the 16 px box around the unplaced text, which is
    // where the layer places it, every 16 px.
    MakeText(1.0f);
    const Pixels placed = PlacedText();
    ASSERT_GT(Covered(placed).count, 20);
    layer->UpdateChildEffects(ChildList{MakeTile()});
    const Step step = Run();
    ExpectTiledCopiesOf(step.result, placed, 16);
    // The frame holds 64 / 16 = 4 periods each way.
    EXPECT_NEAR(Covered(step.result).count, 16 * Covered(placed).count, 16);
}

TEST_F(TextMotionTileTest, ALaterChildActsOnTheTiledPicture) {
    struct Case {
        const char* what;
        float scale;
        std::size_t tileCalls;
    };
    const Case cases[] = {{"vector tiles", 2.0f, 0}, {"raster tiling", 1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeText(c.scale);
        auto tile = MakeTile();
        layer->UpdateChildEffects(ChildList{tile});
        const Pixels tiledAlone = Run().result;
        // Mirrors the picture left to right.
        auto mirror = std::make_shared<chaintest::PackageChild>(2.0f, true, Vector2(-1, 1), Vector2(1, 0));
        layer->UpdateChildEffects(ChildList{mirror, tile});  // the tile moves to the front
        tile->calls.clear();
        const Step step = Run();
        EXPECT_EQ(tile->calls.size(), c.tileCalls);
        EXPECT_FALSE(mirror->IsEnableExpandSize());
        ASSERT_EQ(mirror->calls.size(), 1u);
        EXPECT_EQ(Picture(mirror->calls[0].src).data, tiledAlone.data);
        ASSERT_EQ(step.result.width, 64);
        int bad = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (step.result.AtTop(x, y) != tiledAlone.AtTop(63 - x, y)) ++bad;
        EXPECT_EQ(bad, 0);
        // The vector tiles keep their canvas until the completion step is done; the raster
        // tiling gives it back before.
        EXPECT_EQ(AnyStartsWith(step.inUseThen, "文字currentTexture"), c.tileCalls == 0);
        EXPECT_EQ(step.inUseThen.size(), c.tileCalls == 0 ? 2u : 1u);
        Await(layer->Cleanup());
        layer.reset();
    }
}

TEST_F(TextMotionTileTest, TwoMotionTilesRunOneAfterTheOtherEvenWhenScaledUp) {
    struct Case {
        const char* what;
        int shutter;
        std::vector<std::string> kinds;  // of tile A, then tile B
    };
    const Case cases[] = {{"no shutter", 0, {"tile", "tile"}}, {"shutter 180: the final tile blurs", 180, {"tile", "blur"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeText(2.0f, c.shutter);
        const Pixels unplaced = UnplacedText();
        std::vector<std::string> order;
        auto a = MakeTile(&order, "A");
        auto b = MakeTile(&order, "B");
        layer->UpdateChildEffects(ChildList{a, b});
        const Step step = Run();
        EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
        ASSERT_EQ(a->calls.size(), 1u);
        ASSERT_EQ(b->calls.size(), 1u);
        EXPECT_EQ(a->calls[0].kind, c.kinds[0]);
        EXPECT_EQ(b->calls[0].kind, c.kinds[1]);
        EXPECT_EQ(a->calls[0].input.data, unplaced.data);
        // Every run is told the layer's transform.
        EXPECT_TRUE(a->motionTileHostSettings().parentMdTransform);
        EXPECT_TRUE(b->motionTileHostSettings().parentMdTransform);
        EXPECT_FALSE(AnyStartsWith(step.poolAfter, "text_temp1"));
        EXPECT_FALSE(AnyStartsWith(step.inUseThen, "文字currentTexture"));
        Await(layer->Cleanup());
        layer.reset();
    }
}

TEST_F(TextMotionTileTest, VectorTilesClipUnlessWholeUnscaledAndUnturnedAndSizeTheTextByTheClipRange) {
    struct Case {
        const char* what;
        double rotation, scale;
        orvik::Vector4 clip;
        bool clips;
        Vector2 modelRenderSize;  // min(1, clip) x the 16 px layer
    };
    const Case cases[] = {
        {"whole tiles", 0.0, 1.0, {1, 1, 0, 0}, false, {16, 16}},
        {"rotation 10", 10.0, 1.0, {1, 1, 0, 0}, true, {16, 16}},
        {"tile scale 0.5", 0.0, 0.5, {1, 1, 0, 0}, true, {16, 16}},
        {"clip range (0.5, 2)", 0.0, 1.0, {0.5f, 2, 0, 0}, true, {8, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeText(2.0f);
        layer->UpdateChildEffects(ChildList{MakeTile(nullptr, "", c.rotation, c.scale, c.clip)});
        const Step step = Run();
        ASSERT_TRUE(AnyStartsWith(step.poolAfter, "text_temp1"));  // the vector tiles ran
        // The clipping pass accumulates the clipped tiles in "text_temp2".
        EXPECT_EQ(AnyStartsWith(step.poolAfter, "text_temp2"), c.clips);
        EXPECT_EQ(layer->ZRTextRenderer->modelRenderSize, c.modelRenderSize);
        EXPECT_EQ(layer->ZRTextRenderer->cameraPos, orvik::Vector3(0, 0, CameraMatrices::default2DMatrices.lookAtDistance));
        Await(layer->Cleanup());
        layer.reset();
    }
}

TEST_F(TextMotionTileTest, WithoutAVisibleTileTheTargetIsLeftAsItWas) {
    struct Case {
        const char* what;
        float x;  // layer position
        bool drawn;
    };
    const Case cases[] = {{"at the centre", 0.0f, true}, {"far outside the frame", 100000.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeText(2.0f);
        SetValue(*frame, "Translate", orvik::Vector3(c.x, 0, 0));
        auto tile = MakeTile();
        layer->UpdateChildEffects(ChildList{tile});
        Await(layer->PreRender());
        layer->FreshSplitByMotionTile();
        auto target = orvik::gpu::RenderTexture::Make(64, 64);
        {
            orvik::gpu::CommandBuffer cmd("text_tile_fill");
            cmd.SetRenderTarget(target);
            cmd.ClearRenderTarget(false, true, orvik::Color(1, 0, 0, 1));
            cmd.Execute();
        }
        Await(layer->DrawTextMotionTile(target, nullptr, Vector2(kSize, kSize), *tile, 1.0f));
        const Pixels px = Picture(target);
        int red = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (px.AtTop(x, y) == std::array<int, 4>{255, 0, 0, 255}) ++red;
        if (c.drawn)
            EXPECT_LT(red, 64 * 64 / 2);
        else
            EXPECT_EQ(red, 64 * 64);
        ExpectEveryPoolTextureGivenBackOnce();
        Await(layer->Cleanup());
        layer.reset();
    }
}

TEST_F(TextMotionTileTest, ASkewedLayerTilesItsUnskewedTextThroughTheMotionTileAloneAndGivesTheSkewCanvasBack) {
    MakeText(2.0f, 0, 10.0f);
    const Pixels unplaced = UnplacedText();
    auto tile = MakeTile();
    layer->UpdateChildEffects(ChildList{tile});
    const Step step = Run();
    // One raster tiling, of the unskewed text, while "text_skew" holds it.
    ASSERT_EQ(tile->calls.size(), 1u);
    EXPECT_EQ(tile->calls[0].kind, "tile");
    EXPECT_EQ(tile->calls[0].input.data, unplaced.data);
    EXPECT_TRUE(AnyStartsWith(tile->calls[0].inUse, "text_skew"));
    // The vector tiles (into the canvas) follow; the skew canvas and its tiling are back by then.
    ASSERT_EQ(step.inUseThen.size(), 1u);
    EXPECT_TRUE(StartsWith(step.inUseThen[0], "文字currentTexture")) << step.inUseThen[0];
    // The tiles are sheared: about as much text as the unskewed tiles, not in the same pixels.
    SetValue(*frame, "Skew", 0.0f);
    frame->Set("Transform", nullptr);  // the transform is built again from the keys
    tile->calls.clear();
    const Step unskewed = Run();
    EXPECT_TRUE(tile->calls.empty());
    const int skewedCount = Covered(step.result).count, unskewedCount = Covered(unskewed.result).count;
    EXPECT_GT(unskewedCount, 40);
    EXPECT_NEAR(skewedCount, unskewedCount, unskewedCount / 4);
    int moved = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((step.result.AtTop(x, y)[3] > 128) != (unskewed.result.AtTop(x, y)[3] > 128)) ++moved;
    EXPECT_GT(moved, unskewedCount / 4);
}

TEST_F(TextMotionTileTest, In3DTheCompositeTakesTheTiledPictureAsPlacedOnlyInAStepWhoseSplitFoundAMotionTile) {
    // A vector layer's picture is a full frame, unless a motion tile placed it: the 3D composite
    // then takes the layer's own size. A later step without child effects runs no split and
    // counts as without a motion tile, whatever the earlier split found.
    // The layer renderer makes the 3D mask arrays for its output size.
    ZRLayerRenderer renderer;
    ASSERT_NE(Await(renderer.UpdateProjectSizeAndRenderSize({64, 64}, {64, 64})), nullptr);
    MakeText(1.0f);
    frame->setEnable3D(true);
    frame->layer3DParameters.layerIndexWith3D = 0;
    auto tile = MakeTile();
    auto mirror = std::make_shared<chaintest::PackageChild>(1.0f, true, Vector2(-1, 1), Vector2(1, 0));
    struct Case {
        const char* what;
        std::optional<ChildList> chain;
        Vector2 modelSize;
    };
    const Case cases[] = {
        {"a motion tile", ChildList{tile}, {16, 16}},
        {"then no child effects", std::nullopt, {64, 64}},
        {"a motion tile again", ChildList{tile}, {16, 16}},
        {"then a chain without motion tile", ChildList{mirror}, {64, 64}},
    };
    auto src = orvik::gpu::RenderTexture::Make(64, 64);
    auto target = orvik::gpu::RenderTexture::Make(64, 64);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->UpdateChildEffects(c.chain);
        Await(layer->PreRender());
        Await(layer->Render(src, target));
        EXPECT_EQ(frame->layer3DParameters.current.modelSize, c.modelSize);
        ExpectEveryPoolTextureGivenBackOnce();
    }
    Await(layer->Cleanup());
    layer.reset();
    renderer.Cleanup();
}

TEST_F(TextMotionTileTest, AFailingChildEndsTheStepWithEveryPoolTextureBack) {
    struct Case {
        const char* what;
        float scale;
        int shutter;
        bool twoTiles;  // [tile A, failing, tile B]: the several-runs path; else [tile, failing]
    };
    const Case cases[] = {
        {"vector tiles, failing second run", 2.0f, 0, false},
        {"raster tiling, failing second run", 1.0f, 0, false},
        {"raster tiling with blur, failing second run", 1.0f, 180, false},
        {"several runs", 2.0f, 0, true},
        {"several runs with blur", 2.0f, 180, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeText(c.scale, c.shutter);
        auto failing = std::make_shared<chaintest::FailingPackageChild>();
        if (c.twoTiles)
            layer->UpdateChildEffects(ChildList{MakeTile(), failing, MakeTile()});
        else
            layer->UpdateChildEffects(ChildList{MakeTile(), failing});
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
        Await(layer->PreRender());
        bool completed = false;
        EXPECT_THROW(Await(layer->PrepareSourceTexture(
                         [&](std::shared_ptr<orvik::gpu::Texture>, Vector2) -> orvik::Task<void> {
                             completed = true;
                             co_return;
                         },
                         orvik::gpu::Texture2D::blackTexture(), orvik::gpu::Texture2D::whiteTexture(),
                         Vector2(kSize, kSize))),
                     std::runtime_error);
        EXPECT_FALSE(completed);
        ExpectEveryPoolTextureGivenBackOnce();
        Await(layer->Cleanup());
        layer.reset();
    }
}

TEST_F(TextMotionTileTest, AFailingCompletionStepStillGivesEveryPoolTextureBack) {
    for (float scale : {2.0f, 1.0f}) {
        SCOPED_TRACE(scale);
        MakeText(scale);
        layer->UpdateChildEffects(ChildList{MakeTile()});
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
        Await(layer->PreRender());
        EXPECT_THROW(Await(layer->PrepareSourceTexture(
                         [](std::shared_ptr<orvik::gpu::Texture>, Vector2) -> orvik::Task<void> {
                             throw std::runtime_error("the composite failed");
                             co_return;
                         },
                         orvik::gpu::Texture2D::blackTexture(), orvik::gpu::Texture2D::whiteTexture(),
                         Vector2(kSize, kSize))),
                     std::runtime_error);
        ExpectEveryPoolTextureGivenBackOnce();
        Await(layer->Cleanup());
        layer.reset();
    }
}

}  // namespace
}  // namespace text_layer_motiontile_test
