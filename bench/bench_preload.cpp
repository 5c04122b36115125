// The frame preload: resolving the frame of a 1,000-layer project with groups, binds and child
// effects (a miss builds the current, previous and next frames; a hit finds all three cached), and
// the resolved-frame cache over a 10,000-frame playback without edits.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "project/entity/ZREntityMessageHandlers.h"
#include "project/entity/ZREntityResolver.h"
#include "render/ZRLayerFactory.h"
#include "render/layers/ZRLayerCapabilities.h"
#include "render/layers/ZRRenderLayerBase.h"

namespace {

// Layers without GPU work, so the figures are those of the preload itself.
class BenchLayer : public ZRRenderLayerBase, public IOrvikChildEffectHost {
public:
    explicit BenchLayer(ZRRenderLayerType type) : type_(type) {}
    ZRRenderLayerType LayerType() const override { return type_; }
    bool PerformRendering() const override { return true; }
    orvik::Task<bool> Prepare(std::string) override { co_return true; }
    void UpdateChildEffects(std::optional<std::vector<std::shared_ptr<IOrvikChildEffect>>> e) override { effects_ = std::move(e); }

private:
    ZRRenderLayerType type_;
    std::optional<std::vector<std::shared_ptr<IOrvikChildEffect>>> effects_;
};

class BenchGroup : public BenchLayer, public IOrvikRootProvider {
public:
    BenchGroup() : BenchLayer(ZRRenderLayerType::Root) {}
    bool ParameterChanged() const override { return false; }
    bool HasPreRenderedVideo() const override { return false; }
    std::shared_ptr<ZRTempRenderTexture> RootLayerTemporaryInputTexture() const override { return nullptr; }
    void RootLayerTemporaryInputTexture(std::shared_ptr<ZRTempRenderTexture>) override {}
};

class BenchEffect : public BenchLayer, public IOrvikChildEffect {
public:
    BenchEffect() : BenchLayer(ZRRenderLayerType::MdEffect) {}
    bool LayerNeedRender() const override { return true; }
    orvik::Task<void> Cleanup() override { return ZRRenderLayerBase::Cleanup(); }
    ZRChildEffectHostRenderLayerBase* HostRenderLayer() const override { return nullptr; }
    void HostRenderLayer(ZRChildEffectHostRenderLayerBase*) override {}
    void AddTransformDeltaAsChildEffect(orvik::Vector3&, orvik::Vector3&, orvik::Vector3&) override {}
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture>,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture>,
                                                                     orvik::Vector2 s, orvik::Vector2) override {
        co_return std::pair<orvik::Vector2, bool>(s, false);
    }
};

// Groups of 10 photo layers, every third bound to the one before, a child effect on every fifth,
// and three parameters per layer: 100 groups make 1,000 layers, 1,301 nodes with groups and effects.
std::string Project(int groupCount) {
    nlohmann::ordered_json root = {{"guid", "root"}, {"type", 0}, {"enable", true}, {"duration", 600.0}};
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (int g = 0; g < groupCount; ++g) {
        nlohmann::ordered_json group = {{"guid", "g" + std::to_string(g)}, {"type", 0}, {"enable", true},
                                        {"duration", 600.0}};
        nlohmann::ordered_json layers = nlohmann::ordered_json::array();
        for (int i = 0; i < 10; ++i) {
            const std::string guid = "l" + std::to_string(g) + "_" + std::to_string(i);
            nlohmann::ordered_json layer = {
                {"guid", guid}, {"type", 1}, {"enable", true}, {"enable3D", i % 4 == 1}, {"duration", 600.0},
                {"parameters",
                 {{{"name", "Opacity"}, {"valueType", 0}, {"value", "1"}},
                  {{"name", "Translate"}, {"valueType", 101}, {"value", "{\"x\":1,\"y\":2,\"z\":0}"}},
                  {{"name", "Rotation"}, {"valueType", 101}, {"value", "{\"x\":0,\"y\":0,\"z\":15}"}}}}};
            if (i % 3 == 2) layer["bind"] = "l" + std::to_string(g) + "_" + std::to_string(i - 1);
            if (i % 5 == 0) layer["childEffects"] = {{{"guid", guid + "_fx"}, {"type", 103}, {"enable", true}}};
            layers.push_back(std::move(layer));
        }
        group["childEntities"] = std::move(layers);
        groups.push_back(std::move(group));
    }
    root["childEntities"] = std::move(groups);
    return nlohmann::json{{"preloadAllLayer", true}, {"entityData", root.dump()}}.dump();
}

struct Session {
    explicit Session(int groupCount = 100) {
        host = std::make_shared<orvik::host::RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host);
        ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Root, [] { return std::make_shared<BenchGroup>(); });
        ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Photo,
                                           [] { return std::make_shared<BenchLayer>(ZRRenderLayerType::Photo); });
        ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::MdEffect, [] { return std::make_shared<BenchEffect>(); });
        ZREntityMessageHandlers::LoadEntity(resolver, Project(groupCount)).GetResult();
    }
    ~Session() {
        resolver->Cleanup().GetResult();
        for (auto t : {ZRRenderLayerType::Root, ZRRenderLayerType::Photo, ZRRenderLayerType::MdEffect})
            ZRLayerFactory::UnregisterLayerClass(t);
        orvik::host::HostEnvironment::Reset();
    }
    ZRPreloadedFrameRenderDataPtr Preload(double t) {
        return resolver->Preload(t, std::nullopt, std::nullopt, 30.0, {1920, 1080}, {1920, 1080}, false).GetResult();
    }
    std::shared_ptr<orvik::host::RecordingHost> host;
    std::shared_ptr<ZREntityResolver> resolver;
};

// Every iteration after an edit: the three frames are built (a flush is what an edit does).
void BM_PreloadFrameMiss(benchmark::State& state) {
    Session s;
    std::size_t layers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // What every edit ends with: re-index and flush of the frame cache.
        (void)s.resolver->UpdateRootEntityForWork("root").GetResult();
        state.ResumeTiming();
        auto frame = s.Preload(1.0);
        layers = frame->layerDict()->size();
        benchmark::DoNotOptimize(frame);
    }
    state.counters["layers"] = static_cast<double>(layers);
}
BENCHMARK(BM_PreloadFrameMiss)->Unit(benchmark::kMillisecond);

// Re-rendering the same time: all three frames come from the cache, only the current frame's sets
// are handed to the layers again.
void BM_PreloadFrameHit(benchmark::State& state) {
    Session s;
    (void)s.Preload(1.0);
    for (auto _ : state) benchmark::DoNotOptimize(s.Preload(1.0));
}
BENCHMARK(BM_PreloadFrameHit)->Unit(benchmark::kMicrosecond);

// A playback of 10,000 frames without edits (a 100-layer project, so the run stays short): the
// frames the cache holds stay bounded.
void BM_PlaybackFrameCache(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    std::size_t maxCached = 0, maxRetained = 0;
    for (auto _ : state) {
        Session s(10);
        for (int i = 0; i < frames; ++i) {
            benchmark::DoNotOptimize(s.Preload(i / 30.0));
            maxCached = std::max(maxCached, s.resolver->layerPreloader()->LoadedCount());
            maxRetained = std::max(maxRetained, s.resolver->RetainedFrameReferences());
        }
    }
    state.counters["maxCachedFrames"] = static_cast<double>(maxCached);
    state.counters["maxFrameReferences"] = static_cast<double>(maxRetained);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * frames);
}
BENCHMARK(BM_PlaybackFrameCache)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
