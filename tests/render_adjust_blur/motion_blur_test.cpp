// Layer motion blur of the child-effect host base: the three transforms, the sample count and
// the blurred drawing of a layer moving between the previous and the next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/gpu/Compute.h"
#include "platform/math/Matrix4x4.h"
#include "project/transform/MdTransform.h"
#include "render/ZRTempRenderTexture.h"
#include "tests/render_adjust_blur/AdjustBlurTestSupport.h"

namespace motion_blur_test {

using namespace adjustblur;
using framefx::Await;
using framefx::ReadBack;
using framefx::SetValue;
using orvik::Vector2;
using orvik::Vector3;

namespace {

constexpr int kSize = 64;
const Px kWhite{255, 255, 255, 255};
const Px kBlack{0, 0, 0, 255};

struct Motion {
    std::shared_ptr<ImageLayer> layer;
    std::shared_ptr<ZRLayerParameters> current;
};

// A white layer of layerSize whose current, previous and next positions are given (host
// convention, pixels), with a shutter angle; prepared and pre-rendered.
Motion MakeMovingLayer(int shotAngle, Vector2 layerSize, Vector3 previous, Vector3 current, Vector3 next,
                       bool withPrevious = true, bool withNext = true) {
    Motion m;
    m.layer = std::make_shared<ImageLayer>(MakeImage(8, 8, [](int, int) { return kWhite; }));
    EXPECT_TRUE(Await(m.layer->Prepare("{}")));
    m.current = Parameters(kSize, layerSize, current);
    SetValue(*m.current, "ShotAngle", std::int32_t{shotAngle});
    m.layer->currentFrameParameters(m.current);
    if (withPrevious) m.layer->previousFrameParameters(Parameters(kSize, layerSize, previous));
    if (withNext) m.layer->nextFrameParameters(Parameters(kSize, layerSize, next));
    m.layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
    Await(m.layer->PreRender());
    return m;
}

// Coverage (0..1) of the white layer over opaque black along the middle row.
std::vector<double> MiddleRow(const framefx::Pixels& px) {
    std::vector<double> row(px.width);
    for (int x = 0; x < px.width; ++x) row[x] = px.AtTop(x, px.height / 2)[0] / 255.0;
    return row;
}

// The x (pixel centres at x + 0.5) where the row crosses 0.5 on its falling side after `from`.
double FallingHalf(const std::vector<double>& row, int from) {
    for (int x = from; x + 1 < static_cast<int>(row.size()); ++x)
        if (row[x] >= 0.5 && row[x + 1] < 0.5) return x + 0.5 + (row[x] - 0.5) / (row[x] - row[x + 1]);
    return -1.0;
}
double RisingHalf(const std::vector<double>& row) {
    for (int x = 0; x + 1 < static_cast<int>(row.size()); ++x)
        if (row[x] < 0.5 && row[x + 1] >= 0.5) return x + 0.5 + (0.5 - row[x]) / (row[x + 1] - row[x]);
    return -1.0;
}
// Pixels whose coverage lies strictly between 10 % and 90 %.
int RampPixels(const std::vector<double>& row) {
    int n = 0;
    for (double v : row) n += (v > 0.1 && v < 0.9) ? 1 : 0;
    return n;
}

class MotionBlurTest : public GpuLayerTest {};

TEST_F(MotionBlurTest, SampleCountFollowsTheMovementBetweenPreviousAndNextFrame) {
    struct Case {
        const char* what;
        int shotAngle;
        Vector3 previous, next;       // positions
        Vector3 previousScale{1, 1, 1}, nextScale{1, 1, 1};
        Vector3 previousRotation{0, 0, 0}, nextRotation{0, 0, 0};
        int expected;
    };
    const Case cases[] = {
        {"15 px at 180 degrees", 180, {-7.5f, 0, 0}, {7.5f, 0, 0}, {1, 1, 1}, {1, 1, 1}, {}, {}, 10},
        {"15 px at 90 degrees: the angle factor stays at 0.5", 90, {-7.5f, 0, 0}, {7.5f, 0, 0}, {1, 1, 1}, {1, 1, 1}, {}, {}, 10},
        {"15 px at 360 degrees", 360, {-7.5f, 0, 0}, {7.5f, 0, 0}, {1, 1, 1}, {1, 1, 1}, {}, {}, 20},
        {"vertical 12 px at 270 degrees", 270, {0, -6, 0}, {0, 6, 0}, {1, 1, 1}, {1, 1, 1}, {}, {}, 12},
        {"100 px asks for more than 40", 360, {-50, 0, 0}, {50, 0, 0}, {1, 1, 1}, {1, 1, 1}, {}, {}, 40},
        {"a scale change of 0.05", 360, {0, 0, 0}, {0, 0, 0}, {0.975f, 0.975f, 1}, {1.025f, 1.025f, 1}, {}, {}, 20},
        {"a turn of 5 degrees", 360, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {0, 0, 357.5f}, {0, 0, 2.5f}, 40},
        {"a still layer", 180, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto layer = std::make_shared<ImageLayer>(MakeImage(2, 2, [](int, int) { return kWhite; }));
        auto current = Parameters(kSize, {16, 16}, {0, 0, 0});
        SetValue(*current, "ShotAngle", std::int32_t{c.shotAngle});
        layer->currentFrameParameters(current);
        layer->SetBeforeAndAfterLayerParameters(Parameters(kSize, {16, 16}, c.previous, c.previousScale, c.previousRotation),
                                                Parameters(kSize, {16, 16}, c.next, c.nextScale, c.nextRotation));
        EXPECT_EQ(layer->MotionSample(), c.expected);
    }
}

TEST_F(MotionBlurTest, AMissingNeighbourIsMirroredThroughTheCurrentTransform) {
    auto layer = std::make_shared<ImageLayer>(MakeImage(2, 2, [](int, int) { return kWhite; }));
    auto current = Parameters(kSize, {16, 16}, {4, 0, 0});
    SetValue(*current, "ShotAngle", std::int32_t{360});
    layer->currentFrameParameters(current);

    // Only a previous frame, 10 px to the left and three times as large: the next one lies 10 px
    // to the right, and its scale would mirror below zero.
    auto previous = Parameters(kSize, {16, 16}, {-6, 0, 0}, {3, 3, 3});
    layer->SetBeforeAndAfterLayerParameters(previous, nullptr);
    const auto& mm = layer->motionMatrix();
    ASSERT_TRUE(mm.NextTrans && mm.PreviousTrans && mm.CurrentTrans);
    const orvik::Matrix4x4 next = mm.NextTrans->localToWorldMatrix();
    EXPECT_NEAR(next.GetColumn(3).x, 14.0f, 1e-4f);
    EXPECT_NEAR(mm.NextTrans->localScale().x, 1e-6f, 1e-9f);
    EXPECT_NEAR(mm.NextTrans->localScale().y, 1e-6f, 1e-9f);
    EXPECT_NEAR(mm.NextTrans->localScale().z, 1e-7f, 1e-10f);
    EXPECT_EQ(mm.NextTrans->localSize(), Vector2(16, 16));
    EXPECT_EQ(layer->MotionSample(), 40);  // the scale changes by far more than 0.1

    // Only a next frame 6 px to the right: the previous one lies 6 px to the left of the current.
    layer->SetBeforeAndAfterLayerParameters(nullptr, Parameters(kSize, {16, 16}, {10, 0, 0}));
    EXPECT_NEAR(layer->motionMatrix().PreviousTrans->localToWorldMatrix().GetColumn(3).x, -2.0f, 1e-4f);
    EXPECT_EQ(layer->MotionSample(), 16);  // 12 px at 360 degrees

    // No neighbour: all three are the current transform and the count stays.
    layer->SetBeforeAndAfterLayerParameters(nullptr, nullptr);
    EXPECT_EQ(layer->MotionSample(), 16);
    EXPECT_NEAR(layer->motionMatrix().PreviousTrans->localToWorldMatrix().GetColumn(3).x, 4.0f, 1e-4f);
    EXPECT_NEAR(layer->motionMatrix().NextTrans->localToWorldMatrix().GetColumn(3).x, 4.0f, 1e-4f);
}

TEST_F(MotionBlurTest, SampleMatricesRunFromThePreviousFrameTowardsTheCurrentOne) {
    auto m = MakeMovingLayer(180, {16, 16}, {-7.5f, 0, 0}, {0, 0, 0}, {7.5f, 0, 0});
    ASSERT_EQ(m.layer->MotionSample(), 10);
    const auto samples = m.layer->Matrix4X4Interpolation();
    ASSERT_EQ(samples.size(), 10u);
    // At 30 fps and 180 degrees the samples advance by 0.05 of the previous-to-next interval:
    // from the previous position in steps of 0.75 px; each carries the layer's size.
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(samples[i].GetColumn(3).x, -7.5f + 0.75f * i, 1e-3f) << i;
        EXPECT_NEAR(samples[i].GetColumn(0).x, 16.0f, 1e-3f) << i;
        EXPECT_NEAR(samples[i].GetColumn(2).z, 0.0f, 1e-6f) << i;  // z flattened
    }
    // At 360 degrees (20 samples) the last sample lies just before the next frame.
    auto full = MakeMovingLayer(360, {16, 16}, {-7.5f, 0, 0}, {0, 0, 0}, {7.5f, 0, 0});
    const auto fullSamples = full.layer->Matrix4X4Interpolation();
    ASSERT_EQ(fullSamples.size(), 20u);
    EXPECT_NEAR(fullSamples.front().GetColumn(3).x, -7.5f, 1e-3f);
    EXPECT_NEAR(fullSamples.back().GetColumn(3).x, 6.75f, 1e-3f);
    Await(m.layer->Cleanup());
    Await(full.layer->Cleanup());
}

// A white layer 32 px wide covering the frame's height over opaque black.
framefx::Pixels RenderOverBlack(ImageLayer& layer) {
    auto src = MakeTarget(kSize, kSize, kBlack);
    auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
    Await(layer.Render(src, target));
    return ReadBack(target);
}

TEST_F(MotionBlurTest, AMovingLayerIsSpreadAlongItsMotionAndAStillLayerStaysSharp) {
    // Moving 15 px between the previous and the next frame at 180 degrees: 10 samples from the
    // previous position (-7.5 px) to 0.75 px before the current one. The layer spans x 16..48.
    auto moving = MakeMovingLayer(180, {32, 64}, {-7.5f, 0, 0}, {0, 0, 0}, {7.5f, 0, 0});
    const auto blurredRow = MiddleRow(RenderOverBlack(*moving.layer));
    EXPECT_EQ(moving.layer->lastMotionBlurSampleCount(), 10);
    EXPECT_EQ(moving.layer->MotionSample(), 10);

    auto still = MakeMovingLayer(180, {32, 64}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    const auto sharpRow = MiddleRow(RenderOverBlack(*still.layer));
    EXPECT_EQ(still.layer->lastMotionBlurSampleCount(), 1);

    // The edges become ramps 6.75 px long whose middle lies at the mean sample offset, -4.125 px.
    EXPECT_NEAR(RisingHalf(blurredRow), 16.0 - 4.125, 1.0);
    EXPECT_NEAR(FallingHalf(blurredRow, 24), 48.0 - 4.125, 1.0);
    EXPECT_GE(RampPixels(blurredRow), 8);   // two ramps of about 5.4 px between 10 % and 90 %
    EXPECT_LE(RampPixels(blurredRow), 14);
    // The still layer keeps its edges (only the 0.8 resampling softens them).
    EXPECT_NEAR(RisingHalf(sharpRow), 16.0, 1.0);
    EXPECT_NEAR(FallingHalf(sharpRow, 24), 48.0, 1.0);
    EXPECT_LE(RampPixels(sharpRow), 4);
    // The samples share one image's worth of coverage: the layer's total is kept.
    double blurredTotal = 0, sharpTotal = 0;
    for (double v : blurredRow) blurredTotal += v;
    for (double v : sharpRow) sharpTotal += v;
    EXPECT_NEAR(blurredTotal, 32.0, 1.5);
    EXPECT_NEAR(sharpTotal, 32.0, 1.5);
    // Between the ramps the layer is fully covered.
    EXPECT_GT(blurredRow[30], 0.98);
    Await(moving.layer->Cleanup());
    Await(still.layer->Cleanup());
}

TEST_F(MotionBlurTest, NoShutterAngleOrA3DLayerGetsNoBlur) {
    // Shutter angle 0: no transforms are prepared and the layer is drawn sharp through its quad.
    auto sharp = MakeMovingLayer(0, {32, 64}, {-7.5f, 0, 0}, {0, 0, 0}, {7.5f, 0, 0});
    EXPECT_FALSE(sharp.layer->IsMotionBlurEnable());
    EXPECT_EQ(sharp.layer->motionMatrix().CurrentTrans, nullptr);
    const auto row = MiddleRow(RenderOverBlack(*sharp.layer));
    EXPECT_EQ(sharp.layer->lastMotionBlurSampleCount(), 0);
    EXPECT_EQ(RampPixels(row), 0);
    EXPECT_NEAR(row[16], 1.0, 1e-6);
    EXPECT_NEAR(row[15], 0.0, 1e-6);

    // A 3D frame: no transforms either.
    auto layer = std::make_shared<ImageLayer>(MakeImage(2, 2, [](int, int) { return kWhite; }));
    ASSERT_TRUE(Await(layer->Prepare("{}")));
    auto current = Parameters(kSize, {16, 16}, {0, 0, 0});
    SetValue(*current, "ShotAngle", std::int32_t{180});
    current->setEnable3D(true);
    layer->currentFrameParameters(current);
    layer->previousFrameParameters(Parameters(kSize, {16, 16}, {-10, 0, 0}));
    Await(layer->PreRender());
    EXPECT_FALSE(layer->IsMotionBlurEnable());
    EXPECT_EQ(layer->motionMatrix().CurrentTrans, nullptr);
    Await(sharp.layer->Cleanup());
    Await(layer->Cleanup());
}

TEST_F(MotionBlurTest, AStillLayerKeepsItsSkewThroughTheBlur) {
    // One sample of a sheared layer covers what the sharp composite covers.
    struct Case {
        float skew, axis;
    };
    for (const Case c : {Case{20.0f, 0.0f}, Case{-25.0f, 0.0f}, Case{30.0f, 90.0f}, Case{15.0f, 45.0f}}) {
        SCOPED_TRACE(testing::Message() << "skew " << c.skew << " axis " << c.axis);
        std::vector<double> rows[2];
        for (int blurred = 0; blurred < 2; ++blurred) {
            auto m = MakeMovingLayer(blurred ? 180 : 0, {24, 24}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
            // A set with the skew (a set builds its transform from the parts on the first read).
            auto fresh = Parameters(kSize, {24, 24}, {0, 0, 0});
            SetValue(*fresh, "ShotAngle", std::int32_t{blurred ? 180 : 0});
            SetValue(*fresh, "Skew", c.skew);
            SetValue(*fresh, "SkewAxis", c.axis);
            m.layer->currentFrameParameters(fresh);
            m.layer->previousFrameParameters(Parameters(kSize, {24, 24}, {0, 0, 0}));
            m.layer->nextFrameParameters(Parameters(kSize, {24, 24}, {0, 0, 0}));
            Await(m.layer->PreRender());
            const auto px = RenderOverBlack(*m.layer);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) rows[blurred].push_back(px.AtTop(x, y)[0] / 255.0);
            Await(m.layer->Cleanup());
        }
        int differing = 0, covered = 0, sheared = 0;
        for (std::size_t i = 0; i < rows[0].size(); ++i) {
            const int x = static_cast<int>(i) % kSize, y = static_cast<int>(i) / kSize;
            const bool inSquare = x >= 20 && x < 44 && y >= 20 && y < 44;
            covered += rows[0][i] > 0.5 ? 1 : 0;
            sheared += (rows[0][i] > 0.5) != inSquare ? 1 : 0;
            differing += std::abs(rows[0][i] - rows[1][i]) > 0.5 ? 1 : 0;
        }
        EXPECT_GT(covered, 400);
        EXPECT_GT(sheared, 40);  // the skew shows in the sharp drawing
        // Only pixels along the edges may fall on the other side after the 0.8 resampling.
        EXPECT_LT(differing, covered / 8) << differing << " of " << covered;
    }
}

TEST_F(MotionBlurTest, TheInstancedDrawingMatchesTheCombinedMesh) {
    // The instanced form is not chosen by the layer (PrepareMaterial clears it), but draws the
    // same samples from the transform buffer.
    auto m = MakeMovingLayer(180, {32, 64}, {-7.5f, 0, 0}, {0, 0, 0}, {7.5f, 0, 0});
    auto below = MakeTarget(kSize, kSize, kBlack);
    Await(m.layer->PrepareMaterial());
    EXPECT_FALSE(m.layer->isUseInstance());
    ASSERT_NE(m.layer->transBuffer(), nullptr);
    EXPECT_EQ(m.layer->transBuffer()->count(), 10);
    const auto args = m.layer->argsBuffer()->GetData<std::uint32_t>();
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[0], 6u);   // the quad's indices
    EXPECT_EQ(args[1], 10u);  // one instance per sample

    auto image = MakeImage(8, 8, [](int, int) { return kWhite; });
    auto draw = [&](bool instanced) {
        auto out = orvik::gpu::RenderTexture::Make(51, 51, 0, orvik::gpu::RenderTextureFormat::ARGBHalf);
        auto cache = orvik::gpu::RenderTexture::Make(51, 51);
        if (instanced)
            m.layer->ApplyTextureRenderLayerEffectWithMotionBlurV5(below, out, image, cache, Vector2(kSize, kSize));
        else
            m.layer->ApplyTextureRenderLayerEffectWithMotionBlurV4(below, out, image, cache, Vector2(kSize, kSize));
        return ReadBack(cache).data;  // the finished 8-bit sum
    };
    const auto combined = draw(false);
    const auto instanced = draw(true);
    ASSERT_EQ(combined.size(), instanced.size());
    int maxDiff = 0;
    for (std::size_t i = 0; i < combined.size(); ++i)
        maxDiff = std::max(maxDiff, std::abs(int(combined[i]) - int(instanced[i])));
    EXPECT_LE(maxDiff, 1);
    // And it is not empty: a partly covered ramp pixel exists.
    int partial = 0;
    for (std::size_t i = 3; i < combined.size(); i += 4) partial += (combined[i] > 20 && combined[i] < 235) ? 1 : 0;
    EXPECT_GT(partial, 0);
    Await(m.layer->Cleanup());
    EXPECT_EQ(m.layer->transBuffer(), nullptr);
}

}  // namespace

namespace {

// A layer that has no image this frame (a photo that did not load, a video whose seek failed).
class NoImageLayer : public ZRChildEffectHostRenderLayerBase {
public:
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Photo; }
    orvik::Vector2Int CurrentLayerSourceSize() const override { return {8, 8}; }
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(std::shared_ptr<orvik::gpu::Texture>) override {
        return orvik::Task<std::shared_ptr<orvik::gpu::Texture>>::FromResult(nullptr);
    }
};

}  // namespace

TEST_F(MotionBlurTest, ALayerWithoutAnImageDrawsNothingThroughTheBlur) {
    // The pool holds textures of the blur's sizes (0.8 of the 64 px frame, both formats) with
    // opaque red left in them: a blur that hands on a target it never drew into shows red.
    const int blurSide = static_cast<int>(kSize * 0.8f);
    for (auto format : {orvik::gpu::RenderTextureFormat::ARGBHalf, orvik::gpu::RenderTextureFormat::Default}) {
        auto dirty = ZRTempRenderTexture::ZRGetTemporary(blurSide, blurSide, "dirty", 0, 1, format);
        orvik::gpu::CommandBuffer cmd("dirty");
        cmd.SetRenderTarget(dirty->texture());
        cmd.ClearRenderTarget(true, true, orvik::Color(1.0f, 0.0f, 0.0f, 1.0f));
        cmd.Execute();
        ZRTempRenderTexture::ZRReleaseTemporary(dirty);
    }
    auto layer = std::make_shared<NoImageLayer>();
    ASSERT_TRUE(Await(layer->Prepare("{}")));
    auto current = Parameters(kSize, {32, 64}, {0, 0, 0});
    SetValue(*current, "ShotAngle", std::int32_t{180});
    layer->currentFrameParameters(current);
    layer->previousFrameParameters(Parameters(kSize, {32, 64}, {-7.5f, 0, 0}));
    layer->nextFrameParameters(Parameters(kSize, {32, 64}, {7.5f, 0, 0}));
    layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
    Await(layer->PreRender());

    auto src = MakeTarget(kSize, kSize, kBlack);
    auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
    Await(layer->Render(src, target));
    const auto px = ReadBack(target);
    int changed = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) changed += px.AtTop(x, y) == kBlack ? 0 : 1;
    EXPECT_EQ(changed, 0) << "pixels other than the opaque black below";
    Await(layer->Cleanup());
}

}  // namespace motion_blur_test
