// The child-effect chain of a host layer: transform children moving the layer, drawing children
// ping-ponging between pool textures, canvas growth and its bounds, the split at motion tiles
// with the warp canvas and its crop, and the failures.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/PoolTextures.h"
#include "project/transform/MdTransform.h"
#include "render/ZRTempRTManager.h"
#include "render/ZRTempRenderTexture.h"
#include "tests/render_adjust_blur/AdjustBlurTestSupport.h"
#include "tests/render_chain/ChainTestChildren.h"

namespace chain_test {

using namespace adjustblur;
using namespace chaintest;
using framefx::Await;
using framefx::ReadBack;
using orvik::Vector2;
using orvik::Vector2Int;
using orvik::Vector3;

namespace {

// Side of the frame, and of the project and render size in most tests; the centre used in the
// expected positions is therefore at 32.
constexpr int kSize = 64;
const Px kBlack{0, 0, 0, 255};
const Px kWhite{255, 255, 255, 255};
const Px kRed{255, 0, 0, 255};
const Px kGreen{0, 255, 0, 255};
const Px kBlue{0, 0, 255, 255};

// A chain of child effects in order.
template <class... Children>
ZRChildEffectHostRenderLayerBase::ChildEffectList Chain(std::shared_ptr<Children>... children) {
    // The fold appends from left to right, so the argument order is the chain order. Each argument
    // may be of a different child class and is converted to the list's pointer type. Pointers are
    // taken by value, so a test keeps its own handle for checking the calls later.
    ZRChildEffectHostRenderLayerBase::ChildEffectList list;
    list.reserve(sizeof...(children));
    (list.push_back(std::move(children)), ...);
    return list;
}

using orvik::testing_support::PoolTexturesInUse;

// Allows a difference of 2 in each of the four channels, alpha included, to absorb rounding in
// sampling and blending.
bool Near(const std::array<int, 4>& a, const Px& b) {
    for (int k = 0; k < 4; ++k)
        if (std::abs(a[k] - b[k]) > 2) return false;
    return true;
}

// Expects the layer's PreRender to have run. The target is created fresh for each call, and the
// pixels read back are those after compositing over opaque black.
framefx::Pixels RenderOverBlack(ImageLayer& layer) {
    auto src = MakeTarget(kSize, kSize, kBlack);
    auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
    Await(layer.Render(src, target));
    return ReadBack(target);
}

// Gives a prepared layer centred in the frame. The helper returns a value, so it has to use EXPECT
// here: a fatal ASSERT compiles only in functions returning void. Tests still have to set the
// children, then update the transform, then call PreRender, in that order.
std::shared_ptr<ImageLayer> MakeLayer(std::shared_ptr<orvik::gpu::Texture> image, Vector2 layerSize) {
    auto layer = std::make_shared<ImageLayer>(std::move(image));
    EXPECT_TRUE(Await(layer->Prepare("{}")));
    layer->currentFrameParameters(Parameters(kSize, layerSize, {0, 0, 0}));
    return layer;
}

class ChainTest : public GpuLayerTest {};

TEST_F(ChainTest, TransformChildrenMoveTheLayerAndTheImageIsCompositedUnchanged) {
    auto image = MakeImage(16, 16, [](int x, int) { return x < 8 ? kRed : kGreen; });
    auto layer = MakeLayer(image, {16, 16});
    const MdTransform& before = layer->currentLayerTransform();
    // Copies the values, because before refers to the live transform that the incremental update
    // below changes.
    const Vector3 p0 = before.localPosition(), a0 = before.localEulerAngles(), s0 = before.localScale();
    // The deltas combine to a position of (8 + 4, 0 - 4) = (12, -4) and a scale of 1.5 * 4/3 = 2.
    layer->UpdateChildEffects(Chain(
        std::make_shared<TransformChild>(Vector3(8, 0, 0), Vector3(0, 0, 0), Vector3(1.5f, 1.5f, 1)),
        std::make_shared<TransformChild>(Vector3(4, -4, 0), Vector3(0, 0, 0), Vector3(4.0f / 3.0f, 4.0f / 3.0f, 1))));
    layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
    const MdTransform& t = layer->currentLayerTransform();
    EXPECT_EQ(t.localPosition(), p0 + Vector3(12, -4, 0));
    EXPECT_EQ(t.localEulerAngles(), a0);
    EXPECT_NEAR(t.localScale().x, s0.x * 2.0f, 1e-5f);
    EXPECT_NEAR(t.localScale().y, s0.y * 2.0f, 1e-5f);
    // The additional values hold the chain's share alone, while the local values checked above
    // hold the base and the share together.
    EXPECT_EQ(t.additionalPosition(), Vector3(12, -4, 0));
    EXPECT_NEAR(t.additionalScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(t.additionalScale().z, 1.0f, 1e-6f);
    EXPECT_FALSE(layer->hasMotionTileInChildEffect());
    EXPECT_TRUE(layer->renderSizeCalCache().empty());  // transform children need no target

    // The same image placed without a chain at the combined transform draws the same pixels.
    auto reference = MakeLayer(image, {16, 16});
    MdTransform& r = reference->currentLayerTransform();
    // Copies the already combined transform into a layer without children, so any difference in
    // the pixels must come from how the chain is drawn and not from where.
    r.SetLocalSpaceValue(t.localPosition(), t.localEulerAngles(), t.localScale(), t.localSize(), t.localPivot(), false);
    Await(layer->PreRender());
    Await(reference->PreRender());
    const auto px = RenderOverBlack(*layer);
    const auto ref = RenderOverBlack(*reference);
    int covered = 0;
    double sumX = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            ASSERT_EQ(px.AtTop(x, y), ref.AtTop(x, y)) << x << "," << y;
            if (!Near(px.AtTop(x, y), kBlack)) {
                // Summing pixel centres gives the middle of the covered area: 32 columns from 28
                // to 59 average to 44.
                ++covered;
                sumX += x + 0.5;
            }
        }
    EXPECT_EQ(covered, 32 * 32);                  // 16 px scaled by 2
    EXPECT_NEAR(sumX / covered, 32.0 + 12.0, 0.01);  // moved right by 12
    // Checked before Cleanup, so it is the render itself that must return its pool textures.
    EXPECT_EQ(PoolTexturesInUse(), 0);
    Await(layer->Cleanup());
    Await(reference->Cleanup());
}

TEST_F(ChainTest, DrawingChildrenRunInOrderBetweenTwoPingPongTextures) {
    // Columns: blue below 16, red below 32, green from 32.
    auto image = MakeImage(kSize, kSize, [](int x, int) { return x < 16 ? kBlue : x < 32 ? kRed : kGreen; });
    auto layer = MakeLayer(image, {kSize, kSize});
    // Samples u from 0 to 0.5, so source columns 0 to 31 fill the width: blue ends up in columns 0
    // to 31 and red from 32, while green is gone.
    auto leftHalf = std::make_shared<PackageChild>(1.0f, true, Vector2(0.5f, 1.0f), Vector2(0.0f, 0.0f));
    auto nothing = std::make_shared<PackageChild>(1.0f, false);
    // Samples at 1 - u, which swaps left and right. Run first it would put green on the left, and
    // the stretch would then show nothing else.
    auto mirror = std::make_shared<PackageChild>(1.0f, true, Vector2(-1.0f, 1.0f), Vector2(1.0f, 0.0f));
    // Sits between two drawing children and throws if asked to draw, so it also proves that the
    // host skips it without disturbing the texture roles.
    auto transform = std::make_shared<TransformChild>(Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(1, 1, 1));
    layer->UpdateChildEffects(Chain(leftHalf, nothing, transform, mirror));
    layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
    Await(layer->PreRender());
    const auto px = RenderOverBlack(*layer);

    // Left half stretched (blue | red), then mirrored: red | blue. The other order would give
    // all green.
    for (int y : {1, 32, 62}) {
        // The sampled columns stay clear of the colour border at 32 and of the frame edges, where
        // filtering could mix neighbours.
        for (int x : {1, 20, 30}) EXPECT_TRUE(Near(px.AtTop(x, y), kRed)) << x << "," << y;
        for (int x : {34, 50, 62}) EXPECT_TRUE(Near(px.AtTop(x, y), kBlue)) << x << "," << y;
    }
    ASSERT_EQ(leftHalf->calls.size(), 1u);
    ASSERT_EQ(nothing->calls.size(), 1u);
    ASSERT_EQ(mirror->calls.size(), 1u);
    EXPECT_NE(leftHalf->calls[0].src, image);  // the chain works on a pool copy of the source
    // The first child's target becomes the next input; the child that wrote nothing leaves the
    // roles as they were, so the third child writes into the first child's input.
    EXPECT_EQ(nothing->calls[0].src, leftHalf->calls[0].target);
    EXPECT_EQ(nothing->calls[0].target, leftHalf->calls[0].src);
    EXPECT_EQ(mirror->calls[0].src, leftHalf->calls[0].target);
    EXPECT_EQ(mirror->calls[0].target, leftHalf->calls[0].src);
    for (const auto* child : {leftHalf.get(), nothing.get(), mirror.get()})
        EXPECT_EQ(child->HostRenderLayer(), layer.get());
    EXPECT_EQ(PoolTexturesInUse(), 0);
    Await(layer->Cleanup());
}

TEST_F(ChainTest, CanvasGrowthSetsTheSizeEntriesWithinTheBounds) {
    // The texture sizes are the bounded ones, while willExpand is the growth the layer's quad must
    // show, which the bounds do not reduce.
    struct Case {
        const char* what;
        float render;           // project = render, layer size = the source size
        Vector2Int source;
        float growthA, growthB;  // two package children (1 = none)
        Vector2Int textureA, textureB;
        Vector2 willExpand;
    };
    // In the second case 1000 * 1.5 * 2 = 3000 is below 3.5 times the render size but above 2048,
    // so the texture stops at 2048. In the third, 400 * 5 = 2000 is cut to 3.5 * 400 = 1400, and
    // the height shrinks by the same 0.7 from 1000 to 700. In the last, 1501 and 901 drop to 1500
    // and 900 for the texture, but the growth is still taken from the odd sizes.
    const Case cases[] = {
        {"1.5 times", 1000, {1000, 1000}, 1.5f, 1.0f, {1500, 1500}, {1500, 1500}, {1.5f, 1.5f}},
        {"growths multiply", 1000, {1000, 1000}, 1.5f, 2.0f, {1500, 1500}, {2048, 2048}, {3.0f, 3.0f}},
        {"3.5 times the render size", 400, {400, 200}, 5.0f, 1.0f, {1400, 700}, {1400, 700}, {5.0f, 5.0f}},
        {"odd sizes become even", 1000, {1001, 601}, 1.5f, 1.0f, {1500, 900}, {1500, 900}, {1501.0f / 1001.0f, 901.0f / 601.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto layer = std::make_shared<ImageLayer>(orvik::gpu::Texture2D::Create(c.source.x, c.source.y));
        auto p = framefx::MakeParameters({c.render, c.render}, {c.render, c.render});
        // Makes the layer as large as its source image, so the project sizes in the entries can be
        // compared with the source directly.
        framefx::SetValue(*p, "Size", Vector2(static_cast<float>(c.source.x), static_cast<float>(c.source.y)));
        layer->currentFrameParameters(p);
        auto a = std::make_shared<PackageChild>(c.growthA);
        auto b = std::make_shared<PackageChild>(c.growthB);
        layer->UpdateChildEffects(Chain(a, b));
        layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
        const auto& cache = layer->renderSizeCalCache();
        ASSERT_EQ(cache.size(), 2u);
        EXPECT_EQ(cache.at(0)->textureRenderSize, c.textureA);
        EXPECT_EQ(cache.at(1)->textureRenderSize, c.textureB);
        // Truncated as the child does it, and not yet limited or made even: the project sizes keep
        // 1501 where the texture has 1500.
        const Vector2Int grownA{static_cast<int>(c.source.x * c.growthA), static_cast<int>(c.source.y * c.growthA)};
        EXPECT_EQ(cache.at(0)->expandedSizeInProject, grownA);
        EXPECT_EQ(cache.at(0)->renderSizeInProject, grownA);
        // The size before this child; for the first child it is the source itself.
        EXPECT_EQ(cache.at(0)->privExpandedSizeInProject, c.source);
        EXPECT_EQ(cache.at(0)->oriRenderSizeInProject, c.source);
        ASSERT_NE(a->RenderExpandSize(), nullptr);
        EXPECT_EQ(a->RenderExpandSize()->expandedSizeInProject, c.source);  // the sizes before it
        EXPECT_TRUE(a->IsEnableExpandSize());
        EXPECT_NEAR(layer->currentEffectWillExpandSize().x, c.willExpand.x, 1e-5f);
        EXPECT_NEAR(layer->currentEffectWillExpandSize().y, c.willExpand.y, 1e-5f);
        ASSERT_EQ(layer->splitByMotionTileList().size(), 1u);
        ASSERT_NE(layer->splitByMotionTileList()[0].ExpandSize, nullptr);
        // With no motion tile the whole chain is a single run, and the run's size is that of its
        // last child.
        EXPECT_EQ(layer->splitByMotionTileList()[0].ExpandSize->textureRenderSize, c.textureB);
    }

    // A host in vector mode enlarges nothing.
    auto vector = std::make_shared<ImageLayer>(orvik::gpu::Texture2D::Create(100, 100));
    vector->IsVectorMode = true;
    auto p = framefx::MakeParameters({100, 100}, {100, 100});
    framefx::SetValue(*p, "Size", Vector2(100, 100));
    vector->currentFrameParameters(p);
    auto grow = std::make_shared<PackageChild>(2.0f);
    vector->UpdateChildEffects(Chain(grow));
    vector->IncrementalUpdateCurrentLayerTransformIfNeeded();
    // The host switches off the child's expand flag, and the child then returns its input size.
    // That is how a growth of 2 leaves the texture at 100 and the quad at factor 1.
    EXPECT_FALSE(grow->IsEnableExpandSize());
    EXPECT_EQ(vector->renderSizeCalCache().at(0)->textureRenderSize, Vector2Int(100, 100));
    EXPECT_EQ(vector->currentEffectWillExpandSize(), Vector2(1, 1));
}

TEST_F(ChainTest, AGrowingChildMakesTheHostDrawItsQuadLarger) {
    auto layer = MakeLayer(MakeImage(16, 16, [](int, int) { return kWhite; }), {16, 16});
    // 16 * 1.5 = 24, so both the child's target and the square on screen must measure 24 px.
    auto grow = std::make_shared<PackageChild>(1.5f);
    layer->UpdateChildEffects(Chain(grow));
    layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
    EXPECT_EQ(layer->currentEffectWillExpandSize(), Vector2(1.5f, 1.5f));
    Await(layer->PreRender());
    const auto px = RenderOverBlack(*layer);
    ASSERT_EQ(grow->calls.size(), 1u);
    EXPECT_EQ(grow->calls[0].targetWidth, 24);
    EXPECT_EQ(grow->calls[0].targetHeight, 24);
    int covered = 0, outside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool white = Near(px.AtTop(x, y), kWhite);
            covered += white ? 1 : 0;
            // The square is centred at 32 and reaches 12 px each way, which is columns and rows 20
            // to 43. White found elsewhere would mean it grew from a corner or moved.
            outside += white && !(x >= 20 && x < 44 && y >= 20 && y < 44) ? 1 : 0;
        }
    EXPECT_EQ(covered, 24 * 24);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(PoolTexturesInUse(), 0);
    Await(layer->Cleanup());
}

TEST_F(ChainTest, AWarpChildAfterAMotionTileEnlargesTheCanvasAndIsCroppedBack) {
    auto layer = MakeLayer(MakeImage(kSize, kSize, [](int, int) { return kWhite; }), {kSize, kSize});
    // The tiles have different modes, sizes and scales, so the checks below can tell which tile a
    // value came from. Both package children have a growth of 1, so the changes in canvas size
    // come from the tile and warp handling alone.
    auto firstTile = std::make_shared<TileChild>(2, 2.0f, 0.5f);
    auto warp = std::make_shared<PackageChild>(1.0f, true, Vector2(1, 1), Vector2(0, 0), true);
    auto effect = std::make_shared<PackageChild>(1.0f);
    auto lastTile = std::make_shared<TileChild>(1, 3.0f, 0.25f);
    layer->UpdateChildEffects(Chain(firstTile, warp, effect, lastTile));
    layer->IncrementalUpdateCurrentLayerTransformIfNeeded();

    const auto& runs = layer->splitByMotionTileList();
    // A run closes with its tile and EndIndex is exclusive: the first run holds child 0, the
    // second children 1 to 3.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].StartIndex, 0);
    EXPECT_EQ(runs[0].EndIndex, 1);
    EXPECT_EQ(runs[1].StartIndex, 1);
    EXPECT_EQ(runs[1].EndIndex, 4);
    EXPECT_EQ(runs[0].MotionTileExpandSize, 2.0f);
    EXPECT_EQ(runs[1].MotionTileExpandSize, 2.0f);
    // Index within the chain of the child after which the enlarged canvas is cropped, here the
    // warp child at 1. It is -1 in the run that has no such child.
    EXPECT_EQ(runs[0].MotionTileEndExpandIndex, -1);
    EXPECT_EQ(runs[1].MotionTileEndExpandIndex, 1);
    EXPECT_TRUE(runs[0].isFirstMotionTile);
    EXPECT_FALSE(runs[0].isFinalMotionTile);
    EXPECT_TRUE(runs[1].isFinalMotionTile);
    EXPECT_NE(runs[0].ExpandSize, nullptr);
    EXPECT_EQ(runs[1].ExpandSize, nullptr);  // an earlier run already ended with a tile
    EXPECT_EQ(warp->AfterMotionTileNeedExpandRatio(), 2.0f);
    // The effect after the warp child works on the cropped canvas, so its ratio is back to 1.
    EXPECT_EQ(effect->AfterMotionTileNeedExpandRatio(), 1.0f);
    // Each child learns the mode of the tile before it, here the first tile's 2.
    EXPECT_EQ(warp->AfterMotionMode(), 2);
    EXPECT_FALSE(warp->IsEnableExpandSize());
    EXPECT_TRUE(layer->hasMotionTileInChildEffect());
    // The first tile draws into the doubled canvas, the warp child too; the canvas is back to the
    // render size after the warp child.
    EXPECT_EQ(layer->renderSizeCalCache().at(0)->textureRenderSize, Vector2Int(128, 128));
    // The render size of 64 times the ratio of 2 gives 128; the entries after the warp child are
    // back at 64.
    EXPECT_EQ(layer->renderSizeCalCache().at(1)->textureRenderSize, Vector2Int(128, 128));
    EXPECT_EQ(layer->renderSizeCalCache().at(2)->textureRenderSize, Vector2Int(64, 64));
    EXPECT_EQ(layer->renderSizeCalCache().at(3)->textureRenderSize, Vector2Int(64, 64));
    const auto& s0 = firstTile->motionTileHostSettings();
    const auto& s1 = lastTile->motionTileHostSettings();
    EXPECT_TRUE(s0.isFirst);
    EXPECT_FALSE(s0.isFinal);
    EXPECT_TRUE(s1.isFinal);
    EXPECT_EQ(s0.motiontileExpandRatio, 2.0f);
    EXPECT_EQ(s1.motiontileExpandRatio, 1.0f);
    // Taken from the following tile, whose scale is 0.25, and not from this tile's own 0.5.
    EXPECT_EQ(s0.scaleWithNextMotionTile, 0.25f);
    // The product of both tile sizes, 2 * 3, which is also the scale the host receives below.
    EXPECT_EQ(s1.sizeWithAllMotionTile, 6.0f);
    EXPECT_EQ(s0.sourceTexSize.x, 64.0f);
    // The tiles' sizes scale the host.
    EXPECT_NEAR(layer->currentLayerTransform().additionalScale().x, 6.0f, 1e-5f);

    // The crop on its own: the centre half of an enlarged 128 px image back to 64 px.
    auto enlarged = MakeImage(128, 128, [](int x, int y) {
        // Blue surrounds the centre half, so a crop that is shifted or too wide brings blue into
        // the result. The red and green border at 64 lands at 32 after the crop.
        return x >= 32 && x < 96 && y >= 32 && y < 96 ? (x < 64 ? kRed : kGreen) : kBlue;
    });
    // Runs just child 1, the warp child, as if the first tile had delivered this image. The first
    // tile is not called, so its call count is still zero when the whole chain renders later.
    auto [cropped, scale] = Await(layer->CombineChildEffect(1, 2, enlarged, Vector2Int(64, 64), Vector2(64, 64),
                                                            false, false, 2.0f, 1));
    ASSERT_NE(cropped, nullptr);
    ASSERT_EQ(warp->calls.size(), 1u);
    EXPECT_EQ(warp->calls[0].targetWidth, 128);
    EXPECT_EQ(cropped->texture()->width(), 64);
    EXPECT_EQ(scale, Vector2(1, 1));
    const auto px = ReadBack(cropped->texture());
    for (int y : {1, 32, 62}) {
        for (int x : {1, 16, 30}) EXPECT_TRUE(Near(px.AtTop(x, y), kRed)) << x << "," << y;
        for (int x : {34, 48, 62}) EXPECT_TRUE(Near(px.AtTop(x, y), kGreen)) << x << "," << y;
    }
    // The one texture still in use is the returned result; the caller owns it and gives it back on
    // the next line, while the intermediate ones are already returned.
    EXPECT_EQ(PoolTexturesInUse(), 1);
    ZRTempRenderTexture::ZRReleaseTemporary(cropped);

    // The whole chain renders; the first tile's target is 1.2 times the render size.
    Await(layer->PreRender());
    RenderOverBlack(*layer);
    ASSERT_EQ(firstTile->calls.size(), 1u);
    EXPECT_EQ(firstTile->calls[0].targetWidth, 76);  // 64 * 1.2, truncated
    ASSERT_EQ(lastTile->calls.size(), 1u);
    EXPECT_EQ(lastTile->calls[0].targetWidth, 64);
    EXPECT_TRUE(lastTile->motionTileHostSettings().parentMdTransform != nullptr);
    EXPECT_EQ(PoolTexturesInUse(), 0);
    Await(layer->Cleanup());
}

TEST_F(ChainTest, ARunEndsAtEachMotionTileAndTheEffectAfterItDrawsAtTheRenderSize) {
    auto layer = MakeLayer(MakeImage(16, 16, [](int, int) { return kWhite; }), {16, 16});
    // Placing a growth of 2 on either side of the tile shows the difference: before it the canvas
    // grows from 16 to 32, after it the factor is ignored.
    auto before = std::make_shared<PackageChild>(2.0f);
    auto tile = std::make_shared<TileChild>(3, 1.0f, 1.0f);
    auto after = std::make_shared<PackageChild>(2.0f);
    layer->UpdateChildEffects(Chain(before, tile, after));
    layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
    const auto& runs = layer->splitByMotionTileList();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].EndWithMotionTile);
    // The only tile of the chain is both first and final.
    EXPECT_TRUE(runs[0].isFirstMotionTile);
    EXPECT_TRUE(runs[0].isFinalMotionTile);
    EXPECT_FALSE(runs[1].EndWithMotionTile);
    EXPECT_EQ(before->AfterMotionMode(), 0);
    // Mode 3 comes from the tile; the child in front of it keeps 0, meaning no tile precedes it.
    EXPECT_EQ(after->AfterMotionMode(), 3);
    EXPECT_TRUE(before->IsEnableExpandSize());
    EXPECT_FALSE(after->IsEnableExpandSize());  // behind a motion tile nothing enlarges the canvas
    EXPECT_EQ(layer->renderSizeCalCache().at(0)->textureRenderSize, Vector2Int(32, 32));
    // Behind the tile the canvas is the full 64 px render size and not the layer's 16 px.
    EXPECT_EQ(layer->renderSizeCalCache().at(2)->textureRenderSize, Vector2Int(kSize, kSize));
    // Although the first child doubled its canvas, the quad is not enlarged, because the tile's
    // output already fills the render size.
    EXPECT_EQ(layer->currentEffectWillExpandSize(), Vector2(1, 1));
    Await(layer->PreRender());
    RenderOverBlack(*layer);
    ASSERT_EQ(after->calls.size(), 1u);
    EXPECT_EQ(after->calls[0].targetWidth, kSize);
    // The input is as large as the target: it is the image the tile drew, not the 32 px image from
    // before the tile.
    EXPECT_EQ(after->calls[0].src->width(), kSize);
    EXPECT_EQ(PoolTexturesInUse(), 0);
    Await(layer->Cleanup());
}

TEST_F(ChainTest, LayerMotionBlurRunsAfterTheChainAndATiledLayerHandsItToItsFinalTile) {
    for (bool tiled : {false, true}) {
        SCOPED_TRACE(tiled ? "a tiled layer" : "no motion tile");
        auto layer = MakeLayer(MakeImage(16, 16, [](int, int) { return kWhite; }), {16, 16});
        auto p = Parameters(kSize, {16, 16}, {0, 0, 0});
        // An open shutter together with the neighbouring frames at x = -8 and x = 8 gives the
        // layer a movement to blur; the current frame stands between them at 0.
        framefx::SetValue(*p, "ShotAngle", std::int32_t{180});
        layer->currentFrameParameters(p);
        layer->previousFrameParameters(Parameters(kSize, {16, 16}, {-8, 0, 0}));
        layer->nextFrameParameters(Parameters(kSize, {16, 16}, {8, 0, 0}));
        auto effect = std::make_shared<PackageChild>(1.0f);
        auto chain = Chain(effect);
        auto tile = std::make_shared<TileChild>();
        // The tile is created in both rounds but joins the chain just in the second, so the two
        // rounds differ in nothing else.
        if (tiled) chain.push_back(tile);
        layer->UpdateChildEffects(chain);
        layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
        Await(layer->PreRender());
        ASSERT_TRUE(layer->IsMotionBlurEnable());
        const auto px = RenderOverBlack(*layer);
        // The chain runs once and its finished image is blurred. Drawing the effect again for each
        // blur sample would raise this count.
        EXPECT_EQ(effect->calls.size(), 1u);
        EXPECT_GT(layer->lastMotionBlurSampleCount(), 1);
        if (!tiled) {
            // Spread along x: partly covered pixels left and right of the sharp square.
            EXPECT_GT(px.AtTop(22, 32)[0], 5);
            // The sharp square starts at column 24, so column 22 would be pure black without blur
            // and white if it were always covered; a value in between shows partial coverage.
            EXPECT_LT(px.AtTop(22, 32)[0], 250);
        } else {
            // The tile draws the blur instead of its plain tiles: the effect's image, one sample
            // matrix (without size) per blur sample with its inverse, into a render-size target.
            EXPECT_TRUE(tile->calls.empty());
            ASSERT_EQ(tile->blurCalls.size(), 1u);
            const auto& call = tile->blurCalls[0];
            // The tile must blur the output of the child before it, not the layer's source image.
            EXPECT_EQ(call.input, effect->calls[0].target);
            ASSERT_TRUE(call.output);
            EXPECT_EQ(call.output->width(), kSize);
            // Computed again from the layer after the render, as the reference for the matrices
            // the tile recorded.
            const auto want = layer->Matrix4X4InterpolationWithoutSize(1.0f);
            ASSERT_EQ(call.matrices.size(), want.size());
            ASSERT_EQ(call.inverses.size(), want.size());
            EXPECT_EQ(static_cast<int>(want.size()), layer->lastMotionBlurSampleCount());
            for (std::size_t i = 0; i < want.size(); ++i) {
                // Multiplying each matrix by the inverse at the same index must give the identity,
                // which also catches lists that are in a different order.
                const orvik::Matrix4x4 product = call.matrices[i] * call.inverses[i];
                for (int k = 0; k < 16; ++k) {
                    EXPECT_NEAR(call.matrices[i].data()[k], want[i].data()[k], 1e-4f) << i << "," << k;
                    EXPECT_NEAR(product.data()[k], orvik::Matrix4x4::identity.data()[k], 1e-4f) << i << "," << k;
                }
            }
            // The samples run from the previous to the next position of the layer.
            EXPECT_LT(want.front().data()[12], want.back().data()[12]);
            // The copied image reaches the frame.
            EXPECT_TRUE(Near(px.AtTop(32, 32), kWhite));
        }
        EXPECT_EQ(PoolTexturesInUse(), 0);
        Await(layer->Cleanup());
    }
}

TEST_F(ChainTest, FailuresEndTheRenderAndGiveThePoolTexturesBack) {
    struct Case {
        const char* what;
        std::shared_ptr<IOrvikChildEffect> failing;
        const char* message;
    };
    // The failing child stands behind a working one, so pool textures are already in use when the
    // error occurs and the failure path has something to give back.
    const Case cases[] = {
        {"a drawing child of no known kind", std::make_shared<UnknownDrawingChild>(), "has no size entry"},
        {"a child whose render fails", std::make_shared<FailingPackageChild>(), "the effect failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto layer = MakeLayer(MakeImage(16, 16, [](int, int) { return kWhite; }), {16, 16});
        layer->UpdateChildEffects(
            Chain(std::make_shared<PackageChild>(1.0f), c.failing));
        // Neither this update nor PreRender may report the problem; both kinds of failure have to
        // surface from Render, inside the try.
        layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
        Await(layer->PreRender());
        auto src = MakeTarget(kSize, kSize, kBlack);
        auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
        try {
            Await(layer->Render(src, target));
            // A nonfatal failure, so the pool check and Cleanup below still run for this case and
            // the next case is still tried.
            ADD_FAILURE() << "the render succeeded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Read after the exception has been handled and before Cleanup: the unwinding of the
        // render must already have returned the textures.
        EXPECT_EQ(PoolTexturesInUse(), 0);
        Await(layer->Cleanup());
    }
}

}  // namespace
}  // namespace chain_test
