// The adjustment layer: the composite below moved by the layer's own transform or passed
// unmoved, blended back over itself with the blend mode, track matte and opacity, and the
// transform deltas of its children.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "project/transform/MdTransform.h"
#include "render/ZRLayerFactory.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "render/renderer/ZRLayerRenderer.h"
#include "render/layers/ZRAdjustRenderLayer.h"
#include "tests/render_adjust_blur/AdjustBlurTestSupport.h"

namespace adjust_layer_test {

using namespace adjustblur;
using framefx::Await;
using framefx::ReadBack;
using framefx::SetValue;
using orvik::Vector2;
using orvik::Vector3;

namespace {

constexpr int kSize = 64;
const Px kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kClear{0, 0, 0, 0};

// Vertical stripes of 16 px: red, green, blue, white.
Px Stripes(int x, int) {
    const Px stripes[4] = {kRed, kGreen, kBlue, kWhite};
    return stripes[x / 16];
}

void ExpectNear(const Px& actual, const Px& expected, int tolerance, const char* where) {
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << where << " channel " << k;
}

class AdjustLayerTest : public GpuLayerTest {};

TEST_F(AdjustLayerTest, BlendsTheCompositeBelowBackWithItsModeMatteAndOpacity) {
    // The layer's own transform scales the composite to half its size about the centre, so
    // inside x 16..48 the stripes appear at half width (red 16..24, green 24..32, blue 32..40,
    // white 40..48); outside, the adjusted image is empty.
    struct Case {
        const char* what;
        int blendMode;
        float opacity;
        bool movesLayersBelow;  // the frame preload parented the layers below to its transform
        Px at20, at44, at5, at58;
    };
    const Case cases[] = {
        {"normal", 0, 1.0f, false, kRed, kWhite, kRed, kWhite},
        {"alpha matte: the composite outside the matte goes", 1001, 1.0f, false, kRed, kWhite, kClear, kClear},
        {"normal at half opacity", 0, 0.5f, false, {128, 128, 0, 255}, {128, 128, 255, 255}, kRed, kWhite},
        {"multiply", 2, 1.0f, false, {0, 0, 0, 255}, kBlue, kRed, kWhite},
        {"multiply at opacity 0 leaves the composite", 2, 0.0f, false, kGreen, kBlue, kRed, kWhite},
        {"moved with the layers below: the composite arrives unmoved", 0, 1.0f, true, kGreen, kBlue, kRed, kWhite},
        {"alpha matte over an opaque unmoved composite keeps it", 1001, 1.0f, true, kGreen, kBlue, kRed, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto layer = std::make_shared<ZRAdjustRenderLayer>();
        ASSERT_TRUE(Await(layer->Prepare("{}")));
        EXPECT_TRUE(layer->IsVectorMode);
        auto p = framefx::MakeParameters({kSize, kSize}, {kSize, kSize});
        p->setCameraMatrices(CameraMatrices::default2DMatrices);
        SetValue(*p, "Scale", Vector3(0.5f, 0.5f, 1.0f));
        SetValue(*p, "BlendMode", std::int32_t{c.blendMode});
        SetValue(*p, "Opacity", c.opacity);
        p->setIsTransformWillRoundToChildLayers(c.movesLayersBelow);
        layer->currentFrameParameters(p);
        layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
        Await(layer->PreRender());
        auto src = MakeTarget(kSize, kSize, Stripes);
        auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
        Await(layer->Render(src, target));
        const auto px = ReadBack(target);
        ExpectNear(px.AtTop(20, 32), c.at20, 2, "x 20");
        ExpectNear(px.AtTop(44, 32), c.at44, 2, "x 44");
        ExpectNear(px.AtTop(5, 32), c.at5, 2, "x 5");
        ExpectNear(px.AtTop(58, 32), c.at58, 2, "x 58");
        Await(layer->Cleanup());
    }
}

TEST_F(AdjustLayerTest, AnAlphaMatteMasksByTheCoverageOfTheComposite) {
    // Unmoved composite: opaque red on the left half, transparent on the right, with a
    // half-covered column band at x 28..36. The matte is the composite's own coverage.
    auto layer = std::make_shared<ZRAdjustRenderLayer>();
    ASSERT_TRUE(Await(layer->Prepare("{}")));
    auto p = framefx::MakeParameters({kSize, kSize}, {kSize, kSize});
    p->setCameraMatrices(CameraMatrices::default2DMatrices);
    SetValue(*p, "BlendMode", std::int32_t{1001});
    p->setIsTransformWillRoundToChildLayers(true);
    layer->currentFrameParameters(p);
    Await(layer->PreRender());
    auto src = MakeTarget(kSize, kSize, [](int x, int) -> Px {
        if (x < 28) return kRed;
        if (x < 36) return {255, 0, 0, 128};
        return kClear;
    });
    auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
    Await(layer->Render(src, target));
    const auto px = ReadBack(target);
    ExpectNear(px.AtTop(10, 10), kRed, 1, "inside");
    ExpectNear(px.AtTop(50, 10), kClear, 1, "outside");
    // Half coverage masked by half coverage.
    const Px band = px.AtTop(32, 10);
    EXPECT_NEAR(band[3], 64, 4);
    EXPECT_NEAR(band[0], 255, 2);
    Await(layer->Cleanup());
}

// A child effect that moves, turns and scales its host.
class TransformChild : public IOrvikChildEffect {
public:
    TransformChild(Vector3 p, Vector3 a, Vector3 s) : p_(p), a_(a), s_(s) {}
    bool LayerNeedRender() const override { return false; }
    orvik::Task<void> Cleanup() override { co_return; }
    ZRChildEffectHostRenderLayerBase* HostRenderLayer() const override { return host_; }
    void HostRenderLayer(ZRChildEffectHostRenderLayerBase* host) override { host_ = host; }
    void AddTransformDeltaAsChildEffect(Vector3& position, Vector3& eulerAngles, Vector3& scale) override {
        position = position + p_;
        eulerAngles = eulerAngles + a_;
        scale = Vector3(scale.x * s_.x, scale.y * s_.y, scale.z * s_.z);
    }
    orvik::Task<std::pair<Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture>,
                                                               std::shared_ptr<orvik::gpu::RenderTexture>, Vector2 s,
                                                               Vector2) override {
        co_return std::make_pair(s, false);
    }

private:
    Vector3 p_, a_, s_;
    ZRChildEffectHostRenderLayerBase* host_ = nullptr;
};

// A motion-tile child: a render layer of that type that would add a delta if asked.
class MotionTileChild : public ZRRenderLayerBase, public TransformChild {
public:
    MotionTileChild() : TransformChild({100, 0, 0}, {0, 0, 90}, {3, 3, 3}) {}
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::MotionTileEffect; }
    bool PerformRendering() const override { return false; }
    bool LayerNeedRender() const override { return true; }
    orvik::Task<void> Cleanup() override { co_return; }
};

TEST_F(AdjustLayerTest, TransformChildrenAddUpAndMotionTilesAddNothing) {
    ZRAdjustRenderLayer layer;
    MdTransform t;
    t.SetLocalSpaceValue({1, 2, 0}, {0, 0, 5}, {1, 1, 1}, {64, 64}, {0.5f, 0.5f}, false);
    layer.IncrementalUpdateLayerTransform(t);  // no children: untouched
    EXPECT_EQ(t.localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));

    layer.UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{
        std::make_shared<TransformChild>(Vector3(10, 0, 0), Vector3(0, 0, 1), Vector3(2, 2, 1)),
        std::make_shared<MotionTileChild>(),
        std::make_shared<TransformChild>(Vector3(10, 0, 0), Vector3(0, 0, 2), Vector3(2, 2, 1)),
    });
    layer.IncrementalUpdateLayerTransform(t);
    EXPECT_EQ(t.localPosition(), Vector3(21, 2, 0));
    EXPECT_EQ(t.localEulerAngles(), Vector3(0, 0, 8));
    EXPECT_EQ(t.localScale(), Vector3(4, 4, 1));
    EXPECT_EQ(t.localSize(), Vector2(64, 64));
    EXPECT_EQ(t.localPivot(), Vector2(0.5f, 0.5f));

    // A part of the chain only.
    MdTransform u;
    layer.CombineChildSPTR(u, 1, 3);
    EXPECT_EQ(u.localPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(u.localScale(), Vector3(2, 2, 1));
}

TEST_F(AdjustLayerTest, TheRendererHandsTheCompositeSoFarToTheLayer) {
    // A job of a red layer under an adjustment layer that halves the composite and mattes it by
    // itself: the frame shows red in the centre and the background colour around it.
    ZRLayerRenderer renderer;
    auto output = Await(renderer.UpdateProjectSizeAndRenderSize({kSize, kSize}, {kSize, kSize}));
    auto below = std::make_shared<framefx::SolidLayer>(orvik::Color(1, 0, 0, 1));
    below->currentFrameParameters(framefx::MakeParameters({kSize, kSize}, {kSize, kSize}));
    auto adjust = std::make_shared<ZRAdjustRenderLayer>();
    ASSERT_TRUE(Await(adjust->Prepare("{}")));
    auto p = framefx::MakeParameters({kSize, kSize}, {kSize, kSize});
    p->setCameraMatrices(CameraMatrices::default2DMatrices);
    SetValue(*p, "Scale", Vector3(0.5f, 0.5f, 1.0f));
    SetValue(*p, "BlendMode", std::int32_t{1001});
    adjust->currentFrameParameters(p);
    Await(adjust->PreRender());
    auto root = std::make_shared<ZRRootRenderLayer>();
    ASSERT_TRUE(Await(root->Prepare("{}")));
    root->currentFrameParameters(framefx::MakeIdentityRootParameters({kSize, kSize}, {kSize, kSize}));
    auto frame = std::make_shared<ZRPreloadedFrameRenderData>(4);
    ZRRenderJob job;
    job.layerQueue.push_back(below);
    job.layerQueue.push_back(adjust);
    job.output = root;
    frame->PushRenderJob(std::move(job));
    ASSERT_TRUE(Await(renderer.Render(frame, orvik::Color(0, 0, 1, 1), 0.0, false)));
    const auto px = ReadBack(output);
    ExpectNear(px.AtTop(32, 32), kRed, 2, "centre");
    ExpectNear(px.AtTop(4, 4), kBlue, 2, "corner");
    Await(adjust->Cleanup());
    Await(root->Cleanup());
}

TEST_F(AdjustLayerTest, TheFactoryMakesAdjustmentLayers) {
    auto layer = ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::Adjust);
    auto adjust = std::dynamic_pointer_cast<ZRAdjustRenderLayer>(layer);
    ASSERT_NE(adjust, nullptr);
    EXPECT_EQ(adjust->LayerType(), ZRRenderLayerType::Adjust);
    EXPECT_NE(dynamic_cast<IOrvikLayerTransformModifier*>(layer.get()), nullptr);
    auto p = framefx::MakeParameters({kSize, kSize}, {63.5f, 40.5f});
    adjust->currentFrameParameters(p);
    EXPECT_EQ(adjust->CurrentLayerSourceSize(), orvik::Vector2Int(64, 40));  // half to even
}

}  // namespace
}  // namespace adjust_layer_test
