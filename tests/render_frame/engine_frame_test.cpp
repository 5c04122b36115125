// The frame road through the booted engine, driven by host messages: preview, the older export
// mode (texture handle, then render event 10001) and the newer one (read-back bytes in one reused
// buffer), and the refused render size.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/OrvikRenderEngine.h"
#include "platform/gpu/GpuDevice.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "render/renderer/ZRLayerRenderer.h"
#include "tests/host_core/HostCoreSupport.h"
#include "tests/render_frame/FrameTestSupport.h"

namespace engine_frame_test {
namespace {

// Drives a booted engine through host messages and checks both the reply and the callbacks the
// host recorded. The fixture swaps in a render engine whose frame is always one solid layer under
// an identity root, so the expected pixels are known in advance. Each test then sends a size,
// frame or cleanup message and inspects the output texture, the engine's export buffer and the
// recorded events. The size message has to come before the first frame, because a frame request
// fails while there is no output texture.
constexpr int kWidth = 12;
constexpr int kHeight = 8;

// A render engine whose resolved frame is one group holding one solid layer; everything else of
// the frame road (times, pre-render, the layer renderer, the export) is the engine's own.
class SolidFrameEngine : public OrvikRenderEngine {
public:
    // True although no resolver is set up here: the frame is built by hand in
    // PreloadFrameForRender below.
    bool HasEntityResolver() const override { return true; }
    int preloads = 0;

protected:
    orvik::Task<ZRPreloadedFrameRenderDataPtr> PreloadFrameForRender(double, std::optional<double>,
                                                                     std::optional<double>) override {
        ++preloads;
        const orvik::Vector2 size(kWidth, kHeight);
        // The layers are created and the root prepared only on the first call; later frames reuse
        // the same two objects through the members.
        if (!root_) {
            root_ = std::make_shared<ZRRootRenderLayer>();
            (void)co_await root_->Prepare("{}");
            solid_ = std::make_shared<framefx::SolidLayer>(orvik::Color(1.0f, 0.5f, 0.0f, 1.0f));
        }
        // Parameters are set anew on each call, outside the block above, with project and render
        // size both fixed at 12 x 8, whatever size the host last sent.
        root_->currentFrameParameters(framefx::MakeIdentityRootParameters(size, size));
        solid_->currentFrameParameters(framefx::MakeParameters(size, size));
        auto frame = std::make_shared<ZRPreloadedFrameRenderData>(4);
        frame->rootLayer = root_;
        ZRRenderJob job;
        // The solid layer is what gets drawn and the root is the job's output; the job is complete
        // before it is moved into the frame.
        job.layerQueue.push_back(solid_);
        job.output = root_;
        frame->PushRenderJob(std::move(job));
        co_return frame;
    }

private:
    std::shared_ptr<ZRRootRenderLayer> root_;
    std::shared_ptr<framefx::SolidLayer> solid_;
};

class EngineFrameTest : public hostcore::BootedEngineTest {
protected:
    void SetUp() override {
        hostcore::BootedEngineTest::SetUp();
        auto renderEngine = std::make_unique<SolidFrameEngine>();
        // The raw pointer is taken before the move, as the unique_ptr is empty afterwards; the
        // engine owns the object from then on.
        solidEngine = renderEngine.get();
        engine->ReplaceRenderEngine(std::move(renderEngine));
        // The sizes are written out in the JSON text, so they must be changed together with kWidth
        // and kHeight.
        const auto sized = Run("UpdateProjectSizeAndRenderSize",
                               std::string("{\"projectSize\":{\"x\":12,\"y\":8},\"renderSize\":{\"x\":12,\"y\":8}}"));
        // The default is true here, so a reply lacking hasException stops the set-up; Failed below
        // treats the same reply as a success.
        ASSERT_FALSE(sized.args.value("hasException", true)) << sized.args.dump();
        // Drops the events of booting and sizing, so that the counts in a test start from zero.
        host->ClearEvents();
    }
    static bool Failed(const hostcore::HostEvent& e) { return e.args.value("hasException", false); }
    hostcore::HostEvent Frame(const std::string& args) { return Run("RenderFrame", args); }

    SolidFrameEngine* solidEngine = nullptr;
};

TEST_F(EngineFrameTest, SizeUpdateAnswersTheOutputTextureAndTheDefaultCameraDistance) {
    // Render size differs from project size on purpose: the texture must follow the 6 x 4 render
    // size, while the camera distance is checked against the 12 x 8 project size.
    const auto done = Run("UpdateProjectSizeAndRenderSize",
                          std::string("{\"projectSize\":{\"x\":12,\"y\":8},\"renderSize\":{\"x\":6,\"y\":4}}"));
    ASSERT_FALSE(Failed(done));
    const auto reply = nlohmann::json::parse(done.Text("result").value());
    // textureInfo is itself JSON text inside the JSON reply, hence the second parse.
    const auto info = nlohmann::json::parse(reply.at("textureInfo").get<std::string>());
    const auto output = engine->renderEngine().OutputTexture();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(info.at("texture").get<std::int64_t>(), static_cast<std::int64_t>(output->GetNativeTexturePtr()));
    EXPECT_NE(info.at("texture").get<std::int64_t>(), 0);
    EXPECT_EQ(info.at("width").get<int>(), 6);
    EXPECT_EQ(info.at("height").get<int>(), 4);
    EXPECT_DOUBLE_EQ(reply.at("defaultCameraZ").get<double>(),
                     CameraMatrix::GetLookAtDistance(CameraMatrices::DefaultFOV, orvik::Vector2(12.0f, 8.0f)));
}

TEST_F(EngineFrameTest, ATooLargeRenderSizeFailsTheMessageAndKeepsTheOutput) {
    const auto before = engine->renderEngine().OutputTexture();
    const int max = orvik::gpu::GpuDevice::Instance().MaxTextureSize();
    // One pixel above the device limit is the smallest width to be refused; the height of 8 is
    // harmless, so the width alone causes the failure.
    const auto done = Run("UpdateProjectSizeAndRenderSize",
                          "{\"projectSize\":{\"x\":12,\"y\":8},\"renderSize\":{\"x\":" + std::to_string(max + 1) +
                              ",\"y\":8}}");
    EXPECT_TRUE(Failed(done));
    const auto errors = ErrorTexts();
    ASSERT_GE(errors.size(), 1u);
    EXPECT_EQ(errors[0], "更新渲染尺寸失败。渲染尺寸(" + std::to_string(max + 1) + ", 8)超过最大纹理大小！");
    // Compares the texture pointers, so a new texture of the same size would fail too; the 12 x 8
    // size from SetUp must also still be in force.
    EXPECT_EQ(engine->renderEngine().OutputTexture(), before);
    EXPECT_EQ(engine->renderEngine().layerRenderer().CurrentRenderingSize(), orvik::Vector2Int(kWidth, kHeight));
}

TEST_F(EngineFrameTest, APreviewFrameCallsNeitherExportCallback) {
    const auto done = Frame("{\"time\":0.5}");
    ASSERT_FALSE(Failed(done));
    EXPECT_EQ(done.Text("result"), "true");
    EXPECT_EQ(host->CountOf("onTextureRenderEnd"), 0u);
    EXPECT_EQ(host->CountOf("OnFrameBufferAvailable"), 0u);
    EXPECT_EQ(host->CountOf("renderEvent"), 0u);
    EXPECT_DOUBLE_EQ(engine->renderEngine().CurrentTime(), 0.5);
    EXPECT_FALSE(engine->engineOutputBuffer().has_value());
    // The frame is in the output texture: the solid colour over the transparent background.
    const auto px = framefx::ReadBack(engine->renderEngine().OutputTexture());
    // The green of 0.5 becomes 0.5 * 255 = 127.5, which is stored as 128.
    EXPECT_EQ(px.AtTop(5, 5), (std::array<int, 4>{255, 128, 0, 255}));
}

TEST_F(EngineFrameTest, NewModeExportDeliversTheReadBackBytesInOneReusedBuffer) {
    // Four bytes per pixel: 12 * 8 * 4 = 384.
    const std::size_t length = static_cast<std::size_t>(kWidth) * kHeight * 4;
    const auto first = Frame("{\"time\":0,\"export\":true,\"newExport\":true}");
    ASSERT_FALSE(Failed(first));
    ASSERT_TRUE(engine->engineOutputBuffer().has_value());
    // The address is kept from the first export frame to be compared after the second; equal
    // addresses show that the buffer was reused.
    const std::uint8_t* buffer = engine->engineOutputBuffer()->data();
    const auto second = Frame("{\"time\":0.04,\"export\":true,\"newExport\":true}");
    ASSERT_FALSE(Failed(second));
    EXPECT_EQ(first.Text("result"), "true");
    EXPECT_EQ(second.Text("result"), "true");
    EXPECT_EQ(engine->engineOutputBuffer()->data(), buffer);  // reused, not re-allocated

    const auto frames = host->EventsOf("OnFrameBufferAvailable");
    ASSERT_EQ(frames.size(), 2u);
    // Read after the second frame, yet valid for both deliveries, since each frame draws the same
    // colour.
    const auto expected = framefx::ReadBack(engine->renderEngine().OutputTexture()).data;
    ASSERT_EQ(expected.size(), length);
    for (const auto& f : frames) {
        EXPECT_EQ(f.args.at("length").get<std::size_t>(), length);
        ASSERT_NE(f.bytes, nullptr);
        EXPECT_EQ(*f.bytes, expected);
    }
    EXPECT_EQ(host->CountOf("onTextureRenderEnd"), 0u);
    // A following preview frame ends the export and frees the buffer.
    ASSERT_FALSE(Failed(Frame("{\"time\":0.08}")));
    EXPECT_FALSE(engine->engineOutputBuffer().has_value());
}

TEST_F(EngineFrameTest, OldModeExportHandsOverTheTextureThenIssuesRenderEvent10001) {
    // Export without newExport selects the older mode.
    const auto done = Frame("{\"time\":1,\"export\":true}");
    ASSERT_FALSE(Failed(done));
    EXPECT_EQ(done.Text("result"), "true");
    const auto ends = host->EventsOf("onTextureRenderEnd");
    const auto events = host->EventsOf("renderEvent");
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].args.at("eventId").get<int>(), 10001);
    // The order matters: the host must have received the texture before the render event arrives.
    EXPECT_LT(ends[0].index, events[0].index);
    EXPECT_EQ(host->CountOf("OnFrameBufferAvailable"), 0u);
    EXPECT_FALSE(engine->engineOutputBuffer().has_value());
}

TEST_F(EngineFrameTest, CleanupDropsTheOutputAndTheBufferAndCanRunTwice) {
    // A new-mode export comes first so that there is a buffer for Cleanup to drop.
    ASSERT_FALSE(Failed(Frame("{\"time\":0,\"export\":true,\"newExport\":true}")));
    ASSERT_TRUE(engine->engineOutputBuffer().has_value());
    // The second pass meets an engine that is already emptied and must succeed with the same
    // results.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto done = Run("Cleanup", std::nullopt);
        EXPECT_FALSE(Failed(done));
        EXPECT_EQ(engine->renderEngine().OutputTexture(), nullptr);
        EXPECT_EQ(engine->renderEngine().layerRenderer().CurrentRenderingSize(), orvik::Vector2Int(0, 0));
        EXPECT_FALSE(engine->engineOutputBuffer().has_value());
    }
    // Without an output texture the frame texts cannot be formed: the request fails.
    EXPECT_TRUE(Failed(Frame("{\"time\":0}")));
}

}  // namespace
}  // namespace engine_frame_test
