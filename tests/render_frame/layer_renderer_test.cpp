/*
 * Drives the layer renderer and the root layer on a real GPU device and judges them by pixels read
 * back, texture identity and logged errors. A size update has to come first, because it creates
 * the output texture that a frame is rendered into. Frames are stacks of jobs: the last job pushed
 * is drawn first, and its root layer carries the result into the job below. The temporary texture
 * pool, the mask array list, the cleanup hooks and the error event are shared beyond one renderer,
 * so tests have to put back what they change there.
 */
#include "render/renderer/ZRLayerRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ZRLogger.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/GpuDevice.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRTempRTManager.h"
#include "render/ZRTempRenderTexture.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "tests/render_frame/FrameTestSupport.h"

namespace layer_renderer_test {

using namespace framefx;

namespace {

// Collects the text of errors logged during a test in `errors`, so a test can check the exact
// message and how many there were. Tests that provoke errors on purpose clear the list first when
// earlier steps might have logged something.
class LayerRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { orvik::gpu::GpuDevice::Instance().Initialize(); }
    void SetUp() override {
        // The handler captures `this`, so it has to be removed in TearDown; left registered, the
        // next logged error would write into a destroyed fixture.
        handler_ = ZRLogger::OnErrorAction.Add([this](const std::string& text) { errors.push_back(text); });
    }
    void TearDown() override {
        ZRLogger::OnErrorAction.Remove(handler_);
        // The pool outlives the test. Emptying it keeps a texture from one test from being handed
        // out in another, which matters for the test that expects to get one particular texture
        // back.
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    }

    // A root layer prepared for a frame of `size`.
    static std::shared_ptr<ZRRootRenderLayer> MakeRoot(orvik::Vector2 size) {
        auto root = std::make_shared<ZRRootRenderLayer>();
        EXPECT_TRUE(Await(root->Prepare("{}")));
        // Passing the same size twice gives the identity placement, for which ParameterChanged is
        // false. That is what lets a nested root pass its texture on instead of being drawn.
        root->currentFrameParameters(MakeIdentityRootParameters(size, size));
        return root;
    }

    std::vector<std::string> errors;

private:
    ZRLogger::ErrorAction::HandlerId handler_ = 0;
};

TEST_F(LayerRendererTest, SizeUpdateCreatesTheOutputAndTheCameraDefaults) {
    ZRLayerRenderer renderer;
    auto output = Await(renderer.UpdateProjectSizeAndRenderSize({64, 128}, {32, 64}));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output, renderer.outputRenderTexture());
    EXPECT_EQ(output->width(), 32);
    EXPECT_EQ(output->height(), 64);
    // This is the output's own setting. The job textures get theirs from the render ratio instead,
    // here 32 / 64 = 0.5.
    EXPECT_EQ(output->antiAliasing(), 2);
    EXPECT_EQ(output->name(), "ZRLayerRenderer_Output");
    EXPECT_EQ(renderer.ProjectSize(), orvik::Vector2Int(64, 128));
    EXPECT_EQ(renderer.CurrentRenderingSize(), orvik::Vector2Int(32, 64));
    // The default 3D camera is rebuilt for the project size (not the render size).
    EXPECT_FLOAT_EQ(CameraMatrices::default3DMatrices.lookAtDistance,
                    CameraMatrix::GetLookAtDistance(CameraMatrices::DefaultFOV, orvik::Vector2(64.0f, 128.0f)));
    // The mask list holds one array at half the output size.
    ASSERT_EQ(ZRLayerRenderer::AlphaTexArrayWith3DList().size(), 1u);
    EXPECT_EQ(ZRLayerRenderer::AlphaTexArrayWith3DList().front()->width(), 16);
    EXPECT_EQ(ZRLayerRenderer::AlphaTexArrayWith3DList().front()->height(), 32);
    EXPECT_EQ(ZRLayerRenderer::AlphaTexArrayWith3DList().front()->depth(), 10);
    // The same size again keeps the texture object.
    EXPECT_EQ(Await(renderer.UpdateProjectSizeAndRenderSize({64, 128}, {32, 64})), output);
    renderer.Cleanup();
    EXPECT_EQ(renderer.outputRenderTexture(), nullptr);
    // Cleanup resets the render size along with the texture, so the renderer needs another size
    // update before it can render again. The mask list below is static and must be emptied too, or
    // its array would outlive this renderer's use of it.
    EXPECT_EQ(renderer.CurrentRenderingSize(), orvik::Vector2Int(0, 0));
    EXPECT_TRUE(ZRLayerRenderer::AlphaTexArrayWith3DList().empty());
}

TEST_F(LayerRendererTest, CleanupRunsTheHooksInOrderAfterItsOwnSteps) {
    ZRLayerRenderer renderer;
    ASSERT_NE(Await(renderer.UpdateProjectSizeAndRenderSize({32, 32}, {16, 16})), nullptr);
    std::vector<std::string> calls;
    // Each hook sees the renderer's own clean-up already done.
    const auto first = ZRLayerRenderer::AddCleanupHook([&] {
        calls.push_back(renderer.outputRenderTexture() == nullptr && ZRLayerRenderer::AlphaTexArrayWith3DList().empty()
                            ? "first after"
                            : "first before");
    });
    const auto second = ZRLayerRenderer::AddCleanupHook([&] { calls.push_back("second"); });
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, first);
    // A null hook is not registered and gets the id 0. Real ids are therefore never 0, and
    // removing 0 below finds nothing.
    EXPECT_EQ(ZRLayerRenderer::AddCleanupHook(nullptr), 0u);

    renderer.Cleanup();
    renderer.Cleanup();  // a clean renderer still runs its hooks
    EXPECT_EQ(calls, (std::vector<std::string>{"first after", "second", "first after", "second"}));

    // Hooks belong to the class, not to one renderer, and both lambdas capture locals by
    // reference. Each must be removed before the test ends, or a later Cleanup of another renderer
    // would call them on destroyed objects. Removing the same id twice answers false the second
    // time.
    EXPECT_TRUE(ZRLayerRenderer::RemoveCleanupHook(first));
    EXPECT_FALSE(ZRLayerRenderer::RemoveCleanupHook(first));
    EXPECT_FALSE(ZRLayerRenderer::RemoveCleanupHook(0));
    calls.clear();
    renderer.Cleanup();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_TRUE(ZRLayerRenderer::RemoveCleanupHook(second));
    renderer.Cleanup();
    // The one entry is from the Cleanup before the second hook was removed; the last Cleanup added
    // nothing.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(LayerRendererTest, RenderSizeAboveTheMaximumTextureSizeIsRefusedAndChangesNothing) {
    ZRLayerRenderer renderer;
    auto output = Await(renderer.UpdateProjectSizeAndRenderSize({64, 64}, {64, 64}));
    ASSERT_NE(output, nullptr);
    // The limit is read from the device because it differs between GPUs; one pixel more on a
    // single side is enough for the refusal.
    const int max = orvik::gpu::GpuDevice::Instance().MaxTextureSize();
    errors.clear();
    EXPECT_EQ(Await(renderer.UpdateProjectSizeAndRenderSize({128, 128}, {max + 1, 16})), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "更新渲染尺寸失败。渲染尺寸" + ZRLogger::Format(orvik::Vector2Int(max + 1, 16)) + "超过最大纹理大小！");
    // The refusal comes before any state is touched: the old texture object and both sizes are
    // still those of the first update, and the new project size of 128 x 128 was not taken over
    // either.
    EXPECT_EQ(renderer.outputRenderTexture(), output);
    EXPECT_EQ(renderer.ProjectSize(), orvik::Vector2Int(64, 64));
    EXPECT_EQ(renderer.CurrentRenderingSize(), orvik::Vector2Int(64, 64));
    // Exactly the maximum on the larger side is allowed.
    EXPECT_EQ(Await(renderer.UpdateProjectSizeAndRenderSize({16, 16}, {0, max})), nullptr);
    // A null result has two meanings. Above the maximum it is an error that keeps the old output;
    // with a side of 0 nothing is logged, the size is accepted and the old output is dropped.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(renderer.outputRenderTexture(), nullptr);  // a side below 1: no output texture
}

TEST_F(LayerRendererTest, RenderFailsWithoutFrameDataOrOutput) {
    ZRLayerRenderer renderer;
    auto frame = std::make_shared<ZRPreloadedFrameRenderData>(4);
    EXPECT_FALSE(Await(renderer.Render(frame, orvik::Color(0, 0, 0, 0), 2.5, false)));
    // Both the frame data and the output are missing in this call, and the message is the one
    // about the frame data, so that check runs before the output check.
    EXPECT_FALSE(Await(renderer.Render(nullptr, orvik::Color(0, 0, 0, 0), 1.5, false)));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "渲染帧[2.5]失败，OutputTexture未初始化成功！");
    EXPECT_EQ(errors[1], "渲染帧[1.5]失败，预加载Layer栈为空，考虑Layer栈加载失败！");
}

TEST_F(LayerRendererTest, AnEmptyJobStackClearsTheOutputToTheBackground) {
    ZRLayerRenderer renderer;
    auto output = Await(renderer.UpdateProjectSizeAndRenderSize({8, 8}, {8, 8}));
    auto frame = std::make_shared<ZRPreloadedFrameRenderData>(4);
    // An empty stack is a valid frame and succeeds, unlike a null frame.
    EXPECT_TRUE(Await(renderer.Render(frame, orvik::Color(0.0f, 0.0f, 1.0f, 1.0f), 0.0, false)));
    const auto px = ReadBack(output);
    EXPECT_EQ(px.AtTop(3, 3), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_DOUBLE_EQ(renderer.CurrentRenderTime(), 0.0);
}

TEST_F(LayerRendererTest, JobsRenderTopFirstAndNestedGroupsPassThroughWhenUnchanged) {
    ZRLayerRenderer renderer;
    const orvik::Vector2 size(8.0f, 8.0f);
    auto output = Await(renderer.UpdateProjectSizeAndRenderSize({8, 8}, {8, 8}));
    auto outerRoot = MakeRoot(size);
    auto innerRoot = MakeRoot(size);
    auto solid = std::make_shared<SolidLayer>(orvik::Color(1.0f, 0.0f, 0.0f, 1.0f));
    solid->currentFrameParameters(MakeParameters(size, size));
    auto skipped = std::make_shared<SolidLayer>(orvik::Color(0.0f, 1.0f, 0.0f, 1.0f));
    skipped->currentFrameParameters(MakeParameters(size, size));
    skipped->perform = false;

    auto frame = std::make_shared<ZRPreloadedFrameRenderData>(4);
    // Bottom of the stack: the outer job, whose only layer is the unchanged inner group.
    ZRRenderJob outer;
    outer.layerQueue.push_back(innerRoot);
    outer.output = outerRoot;
    frame->PushRenderJob(std::move(outer));
    // Top of the stack, drawn first: the inner group's layers.
    ZRRenderJob inner;
    inner.layerQueue.push_back(solid);
    // Queued after the red layer, so a green pixel in the read-back would show that it had been
    // drawn.
    inner.layerQueue.push_back(skipped);
    inner.output = innerRoot;
    frame->PushRenderJob(std::move(inner));

    // The background is fully transparent, so opaque red in the output can only have come from
    // `solid`, handed from innerRoot to outerRoot and then to the output.
    EXPECT_TRUE(Await(renderer.Render(frame, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f), 1.0, false)));
    EXPECT_EQ(solid->renderCount, 1);
    EXPECT_EQ(skipped->renderCount, 0);  // PerformRendering false: skipped, the result stays
    const auto px = ReadBack(output);
    EXPECT_EQ(px.AtTop(0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(px.AtTop(7, 7), (std::array<int, 4>{255, 0, 0, 255}));
    // Every job texture went back to the pool by the end of the frame.
    EXPECT_EQ(innerRoot->RootLayerTemporaryInputTexture(), nullptr);
    EXPECT_EQ(outerRoot->RootLayerTemporaryInputTexture(), nullptr);
}

// A job stack that yields no image is a failure, while a stack with no jobs at all succeeds. No
// job fills `inner` here, so there is nothing to hand on.
TEST_F(LayerRendererTest, TheLastGroupOutputWithoutATextureFailsTheFrame) {
    ZRLayerRenderer renderer;
    const orvik::Vector2 size(8.0f, 8.0f);
    (void)Await(renderer.UpdateProjectSizeAndRenderSize({8, 8}, {8, 8}));
    auto root = MakeRoot(size);
    auto inner = MakeRoot(size);  // holds no texture: the pass-through hands on none
    auto frame = std::make_shared<ZRPreloadedFrameRenderData>(4);
    ZRRenderJob job;
    job.layerQueue.push_back(inner);
    job.output = root;
    frame->PushRenderJob(std::move(job));
    EXPECT_FALSE(Await(renderer.Render(frame, orvik::Color(0, 0, 0, 1), 3.0, false)));
}

TEST_F(LayerRendererTest, AnEmptyGroupWithEffectsStartsFromACleanRootClearTexture) {
    // Leave a red texture of the frame size free in the pool, as an earlier frame would.
    auto dirty = ZRTempRenderTexture::ZRGetTemporary(16, 16, "earlier-frame");
    {
        orvik::gpu::CommandBuffer cmd("dirty");
        cmd.SetRenderTarget(dirty->texture());
        cmd.ClearRenderTarget(true, true, orvik::Color(1.0f, 0.0f, 0.0f, 1.0f));
        cmd.Execute();
    }
    // The release has to succeed for the rest to mean anything: only a free texture can be handed
    // out again, and it keeps its red pixels while it waits.
    ASSERT_TRUE(ZRTempRenderTexture::ZRReleaseTemporary(dirty));

    // Same 16 x 16 size as the released texture, so that the pool can answer the root's request
    // with it.
    auto root = MakeRoot(orvik::Vector2(16.0f, 16.0f));
    auto input = orvik::gpu::RenderTexture::Make(16, 16);
    input->Create();
    // Without effects an empty group has no image at all.
    EXPECT_EQ(Await(root->GetLayerSourceTexture(input)), nullptr);

    // A child effect that is only attached, never run here.
    struct NoEffect : IOrvikChildEffect {
        bool LayerNeedRender() const override { return true; }
        orvik::Task<void> Cleanup() override { co_return; }
        ZRChildEffectHostRenderLayerBase* HostRenderLayer() const override { return nullptr; }
        void HostRenderLayer(ZRChildEffectHostRenderLayerBase*) override {}
        void AddTransformDeltaAsChildEffect(orvik::Vector3&, orvik::Vector3&, orvik::Vector3&) override {}
        orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture>,
                                                                         std::shared_ptr<orvik::gpu::RenderTexture>,
                                                                         orvik::Vector2 scale, orvik::Vector2) override {
            co_return std::pair<orvik::Vector2, bool>(scale, false);
        }
    };
    // Attaching an effect is enough to change the answer: the group now needs an image for the
    // effect to work on, even though it has no layers.
    root->UpdateChildEffects(std::vector<std::shared_ptr<IOrvikChildEffect>>{std::make_shared<NoEffect>()});
    auto image = Await(root->GetLayerSourceTexture(input));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(root->tempInputRenderTexture(), nullptr);
    // Proves that the image really is the formerly red texture. With a newly created one, the
    // transparent pixels below would not show that the root clears what it gets.
    EXPECT_EQ(root->tempInputRenderTexture()->texture(), dirty->texture());  // the pool reused it
    const auto px = ReadBack(image);
    for (int y : {0, 8, 15})
        for (int x : {0, 8, 15}) EXPECT_EQ(px.AtTop(x, y), (std::array<int, 4>{0, 0, 0, 0})) << x << "," << y;
    // Cleanup also drops the temporary input texture, which the root otherwise keeps after the
    // image was fetched.
    Await(root->Cleanup());
    EXPECT_EQ(root->tempInputRenderTexture(), nullptr);
}

TEST_F(LayerRendererTest, RootParameterChangedFollowsPlacementAndBlendMode) {
    const orvik::Vector2 size(100.0f, 50.0f);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*edit)(ZRLayerParameters&);
        bool changed;
    };
    const Case cases[] = {
        {"identity", [](ZRLayerParameters&) {}, false},
        {"scale x + 1", [](ZRLayerParameters& p) { SetValue(p, "Scale", orvik::Vector3(101.0f, 50.0f, 1.0f)); }, true},
        {"translate", [](ZRLayerParameters& p) { SetValue(p, "Translate", orvik::Vector3(0.0f, 2.0f, 0.0f)); }, true},
        {"rotation", [](ZRLayerParameters& p) { SetValue(p, "Rotation", orvik::Vector3(0.0f, 0.0f, 5.0f)); }, true},
        {"anchor", [](ZRLayerParameters& p) { SetValue(p, "Anchor", orvik::Vector2(0.5f, 0.5f)); }, true},
        {"size", [](ZRLayerParameters& p) { SetValue(p, "Size", orvik::Vector2(2.0f, 1.0f)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new root and new parameters for each case, so one edit cannot hide or cause the result
        // of the next. For a root the identity scale is the frame size, 100 x 50, which makes 101
        // a change of a single unit.
        ZRRootRenderLayer root;
        auto p = MakeIdentityRootParameters(size, size);
        c.edit(*p);
        root.currentFrameParameters(p);
        // PreRender has not run on this root, so no blend mode is known and the placement alone
        // decides.
        EXPECT_EQ(root.ParameterChanged(), c.changed);
    }
    ZRRootRenderLayer bare;
    // With no parameters there is no identity placement to find, so the root counts as changed.
    EXPECT_TRUE(bare.ParameterChanged());  // no parameter set
}

}  // namespace
}  // namespace layer_renderer_test
