// The layer renderer's order within a job: particle layers held back and flushed, the
// onlyParticleLayers flag they are given, the export memory budget between layers and the
// anti-aliasing of the job textures.
#include "render/renderer/ZRLayerRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/MainThread.h"
#include "render/ZRTempRTManager.h"
#include "render/ZRTempRenderTexture.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "tests/render_frame/FrameTestSupport.h"

namespace layer_renderer_order_test {

using namespace framefx;

namespace {

// What the stand-in layers saw when they rendered, in render order.
struct RenderRecord {
    std::string name;
    bool onlyParticleLayers = false;
    int targetAntiAliasing = 0;
    std::int64_t frame = 0;
    std::size_t poolCount = 0;
};

// A stand-in layer: records its render and may leave a freshly created, released pool texture
// behind (the kind of temporary the export budget counts).
class RecordingLayer : public ZRRenderLayerBase {
public:
    RecordingLayer(std::string name, ZRRenderLayerType type, std::vector<RenderRecord>& log)
        : name_(std::move(name)), type_(type), log_(log) {}
    ZRRenderLayerType LayerType() const override { return type_; }
    bool PerformRendering() const override { return true; }
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture>, std::shared_ptr<orvik::gpu::RenderTexture> target) override {
        auto& pool = ZRTempRTManager::Instance();
        log_.push_back({name_, currentFrameParameters()->onlyParticleLayers(), target->antiAliasing(),
                        orvik::Time::frameCount(), pool.Count()});
        if (createsTemporary > 0) {
            // A size no other texture of the frame has: the pool must create it.
            temporary = ZRTempRenderTexture::ZRGetTemporary(createsTemporary, createsTemporary, name_ + "_tmp", 0, 1);
            ZRTempRenderTexture::ZRReleaseTemporary(temporary);
        }
        orvik::gpu::CommandBuffer cmd("RecordingLayer");
        cmd.SetRenderTarget(target);
        cmd.ClearRenderTarget(true, true, orvik::Color(1.0f, 1.0f, 1.0f, 1.0f));
        cmd.Execute();
        co_return;
    }
    int createsTemporary = 0;  // side of the pool texture to create, 0 for none
    std::shared_ptr<ZRTempRenderTexture> temporary;

private:
    std::string name_;
    ZRRenderLayerType type_;
    std::vector<RenderRecord>& log_;
};

// A particle layer as the renderer recognises it: its layer type is ParticleSystem.
class StandInParticleLayer : public RecordingLayer {
public:
    StandInParticleLayer(std::string name, std::vector<RenderRecord>& log)
        : RecordingLayer(std::move(name), ZRRenderLayerType::ParticleSystem, log) {}
};

class LayerRendererOrderTest : public ::testing::Test {
protected:
    // The budget wait runs frames: the test thread is the main thread of this suite.
    static void SetUpTestSuite() {
        orvik::gpu::GpuDevice::Instance().Initialize();
        if (!orvik::MainThread::IsBound()) {
            orvik::MainThread::Bind();
            boundHere_ = true;
        }
    }
    static void TearDownTestSuite() {
        if (boundHere_) orvik::MainThread::Unbind();
        boundHere_ = false;
    }
    void SetUp() override { savedBudget_ = ZRTempRTManager::Instance().TempRTMemorySizeLimited(); }
    void TearDown() override {
        renderer.Cleanup();
        ZRTempRTManager::Instance().TempRTMemorySizeLimited(savedBudget_);
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    }

    // A layer of `kind` ("2D", "3D" or "particle", "particle3D") with its parameter set.
    std::shared_ptr<RecordingLayer> Layer(const std::string& name, const std::string& kind) {
        std::shared_ptr<RecordingLayer> layer;
        if (kind.rfind("particle", 0) == 0) layer = std::make_shared<StandInParticleLayer>(name, log);
        else layer = std::make_shared<RecordingLayer>(name, ZRRenderLayerType::Photo, log);
        auto p = MakeParameters(size, size);
        p->setEnable3D(kind == "3D" || kind == "particle3D");
        layer->currentFrameParameters(p);
        return layer;
    }

    // Numbers the 3D layers of the queue as one group (the frame preload's job).
    static void Group3D(const std::vector<std::shared_ptr<RecordingLayer>>& queue) {
        std::int32_t count = 0;
        for (const auto& l : queue)
            if (l->enable3D()) ++count;
        std::int32_t index = 0;
        for (const auto& l : queue) {
            if (!l->enable3D()) continue;
            auto& p3 = l->currentFrameParameters()->layer3DParameters;
            p3.isFirst3DLayer = index == 0;
            p3.layer3DGroupCount = index == 0 ? count : 0;
            p3.layerIndexWith3D = index++;
        }
    }

    // Renders one job holding the queue into a root layer.
    bool RenderJob(const std::vector<std::shared_ptr<RecordingLayer>>& queue, bool isExport) {
        Group3D(queue);
        auto root = std::make_shared<ZRRootRenderLayer>();
        EXPECT_TRUE(Await(root->Prepare("{}")));
        root->currentFrameParameters(MakeIdentityRootParameters(size, size));
        auto frame = std::make_shared<ZRPreloadedFrameRenderData>(4);
        ZRRenderJob job;
        for (const auto& l : queue) job.layerQueue.push_back(l);
        job.output = root;
        frame->PushRenderJob(std::move(job));
        return Await(renderer.Render(frame, orvik::Color(0.0f, 0.0f, 0.0f, 1.0f), 0.0, isExport));
    }

    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const auto& r : log) names.push_back(r.name);
        return names;
    }

    const orvik::Vector2 size{16.0f, 16.0f};
    ZRLayerRenderer renderer;
    std::vector<RenderRecord> log;

private:
    static inline bool boundHere_ = false;
    float savedBudget_ = 512.0f;
};

TEST_F(LayerRendererOrderTest, ParticleLayersAreHeldBackUntilTheNext2DLayerOrTheEndOfTheJob) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> queue;  // name, kind
        std::vector<std::string> order;
        bool onlyParticleLayers;  // what the particle layers are told
    };
    const std::vector<Case> cases = {
        {"3D, particle, 3D, 2D: the particle layer renders after the second 3D layer, right before the 2D one",
         {{"a3d", "3D"}, {"p", "particle"}, {"b3d", "3D"}, {"c2d", "2D"}},
         {"a3d", "b3d", "p", "c2d"},
         false},
        {"only particle layers: all of them at the end of the job, in the order held back",
         {{"p1", "particle"}, {"p2", "particle"}, {"p3", "particle3D"}},
         {"p1", "p2", "p3"},
         true},
        {"a 2D particle layer met while others are held back flushes them, then is held back itself",
         {{"p1", "particle"}, {"p2", "particle"}, {"a3d", "3D"}, {"c2d", "2D"}},
         {"p1", "a3d", "p2", "c2d"},
         false},
        {"a 3D particle layer does not flush",
         {{"p1", "particle"}, {"p2", "particle3D"}, {"c2d", "2D"}},
         {"p1", "p2", "c2d"},
         false},
        {"held back at the end of a mixed job",
         {{"c2d", "2D"}, {"p", "particle"}},
         {"c2d", "p"},
         false},
    };
    (void)Await(renderer.UpdateProjectSizeAndRenderSize({16, 16}, {16, 16}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        std::vector<std::shared_ptr<RecordingLayer>> queue;
        for (const auto& [name, kind] : c.queue) {
            queue.push_back(Layer(name, kind));
            // A stale flag from an earlier frame must be overwritten.
            queue.back()->currentFrameParameters()->setOnlyParticleLayers(!c.onlyParticleLayers);
        }
        ASSERT_TRUE(RenderJob(queue, false));
        EXPECT_EQ(Order(), c.order);
        for (std::size_t i = 0; i < c.queue.size(); ++i)
            if (c.queue[i].second.rfind("particle", 0) == 0) {
                EXPECT_EQ(queue[i]->currentFrameParameters()->onlyParticleLayers(), c.onlyParticleLayers)
                    << c.queue[i].first;
            }
        for (const auto& r : log)
            if (r.name[0] == 'p') { EXPECT_EQ(r.onlyParticleLayers, c.onlyParticleLayers) << r.name; }
    }
}

TEST_F(LayerRendererOrderTest, ExportBudgetFreesMarkedTexturesAndWaitsOneFrameAfterALayerThatCreatedSome) {
    (void)Await(renderer.UpdateProjectSizeAndRenderSize({16, 16}, {16, 16}));
    auto& pool = ZRTempRTManager::Instance();
    pool.TempRTMemorySizeLimited(0.0f);

    // Export: the layer that created a texture is followed by a JustReleaseMarked clean (its
    // released temporary is destroyed) and one frame of waiting before the next layer.
    auto a = Layer("a", "2D");
    a->createsTemporary = 40;  // 40 x 40 in the default format: 200 bytes, above a budget of 0
    auto b = Layer("b", "2D");
    auto c = Layer("c", "2D");
    ASSERT_TRUE(RenderJob({a, b, c}, true));
    ASSERT_EQ(Order(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(pool.FindItem(a->temporary), nullptr) << "the marked temporary survived the budget clean";
    EXPECT_EQ(log[1].frame, log[0].frame + 1) << "no wait of exactly one frame after the layer over budget";
    EXPECT_EQ(log[2].frame, log[1].frame) << "a layer that created nothing must not wait";
    // The clean left only the two job textures (both in use).
    EXPECT_EQ(log[1].poolCount, 2u);

    // Not exporting: the budget is never looked at.
    log.clear();
    auto d = Layer("d", "2D");
    d->createsTemporary = 60;
    auto e = Layer("e", "2D");
    ASSERT_TRUE(RenderJob({d, e}, false));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(pool.FindItem(d->temporary), nullptr);
    EXPECT_EQ(log[1].frame, log[0].frame);

    // The count restarts before every non-particle layer and particle layers are not checked:
    // a particle layer's new texture does not trigger the clean after the next layer.
    log.clear();
    auto p = Layer("p", "particle");
    p->createsTemporary = 80;
    auto f = Layer("f", "2D");
    auto g = Layer("g", "2D");
    ASSERT_TRUE(RenderJob({p, f, g}, true));
    ASSERT_EQ(Order(), (std::vector<std::string>{"p", "f", "g"}));
    EXPECT_NE(pool.FindItem(p->temporary), nullptr);
    EXPECT_EQ(log[2].frame, log[0].frame);
}

TEST_F(LayerRendererOrderTest, JobTexturesUseAntiAliasingFourBelowARenderRatioOfThreeTenths) {
    struct Case {
        int projectWidth, renderWidth;
        int anti;
    };
    // The ratio is the render width over the project width; only the widths count.
    const Case cases[] = {{40, 10, 4}, {40, 12, 1}, {100, 29, 4}, {100, 30, 1}, {40, 20, 1}, {40, 40, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.renderWidth) + " / " + std::to_string(c.projectWidth));
        log.clear();
        ASSERT_NE(Await(renderer.UpdateProjectSizeAndRenderSize({c.projectWidth, 8}, {c.renderWidth, 8})), nullptr);
        ASSERT_TRUE(RenderJob({Layer("a", "2D")}, false));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].targetAntiAliasing, c.anti);
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    }
}

}  // namespace
}  // namespace layer_renderer_order_test
