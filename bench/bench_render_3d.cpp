// Cost of a 1080x1920 frame whose job is one 3D group of 10 photo layers, seen through the default
// 3D camera: per layer the perspective pass, its coverage into the mask arrays, the pre-mask
// against the earlier layers of the group and the blend into the composite; then the final pass
// over the background. The layers are turned and spread in depth so that they intersect. Reported
// as milliseconds per frame (the median is among the aggregates); glFinish per frame so the GPU
// work is part of every measurement. BM_Render2DReferenceOf10Photos draws the same layers flat;
// BM_Render3DOverFlatInTurns draws the two in turns and reports their ratio;
// BM_Render3DOverFlatInTurnsHostListsFetch does so with a host that lists framebuffer fetch.
#include <benchmark/benchmark.h>

#include <GLES3/gl32.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/CallNative.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/resources/Image.h"
#include "platform/runtime/FrameLoop.h"
#include "project/entity/ZREntityResolverPreloadPolicyV3.h"
#include "project/parameters/IOrvikParameter.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/CameraMatrices.h"
#include "render/layers/ZRPhotoRenderLayer.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "render/renderer/ZRLayerRenderer.h"

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr int kLayers = 10;

template <class T>
T Await(orvik::Task<T> task) {
    for (int i = 0; i < 1000 && !task.IsCompleted(); ++i) orvik::FrameLoop::RunOneFrame();
    if (!task.IsCompleted()) throw std::runtime_error("bench: a task did not complete");
    return task.GetResult();
}

template <class T>
void SetValue(ZRLayerParameters& p, const std::string& name, T value) {
    p.Set(name, std::make_shared<ZROrvikParameterValue<T>>(std::move(value)));
}

std::shared_ptr<ZRLayerParameters> MakeSet(bool threeD) {
    auto p = std::make_shared<ZRLayerParameters>();
    p->setProjectSize(orvik::Vector2(kW, kH));
    p->setRenderSize(orvik::Vector2(kW, kH));
    p->setRenderFrameRate(30.0);
    p->setEnable3D(threeD);
    p->setCameraMatrices(threeD ? CameraMatrices::default3DMatrices : CameraMatrices::default2DMatrices);
    return p;
}

struct Scene3D {
    std::shared_ptr<orvik::host::RecordingHost> host;
    ZRLayerRenderer renderer;
    std::shared_ptr<orvik::gpu::RenderTexture> output;
    std::shared_ptr<ZRRootRenderLayer> root;
    std::vector<std::shared_ptr<ZRPhotoRenderLayer>> photos;

    static Scene3D& Get() {
        static Scene3D s;
        return s;
    }

    // One frame: fresh parameter sets (as the frame preload makes them), the group rebuilt, the
    // job rendered.
    bool RenderFrame(bool threeD = true) {
        auto frame = std::make_shared<ZRPreloadedFrameRenderData>(16);
        auto rootSet = MakeSet(false);
        SetValue(*rootSet, "Size", orvik::Vector2(1.0f, 1.0f));
        SetValue(*rootSet, "Anchor", orvik::Vector2(0.0f, 0.0f));
        SetValue(*rootSet, "Scale", orvik::Vector3(kW, kH, 1.0f));
        root->currentFrameParameters(rootSet);
        ZRRenderJob job;
        for (int i = 0; i < kLayers; ++i) {
            auto p = MakeSet(threeD);
            SetValue(*p, "Size", orvik::Vector2(kW * 0.6f, kH * 0.6f));
            SetValue(*p, "Translate", orvik::Vector3(-300.0f + 60.0f * i, -200.0f + 40.0f * i, -150.0f + 30.0f * i));
            SetValue(*p, "Rotation", orvik::Vector3(10.0f * (i % 3), -40.0f + 9.0f * i, 0.0f));
            photos[i]->currentFrameParameters(p);
            photos[i]->IncrementalUpdateCurrentLayerTransformIfNeeded();
            frame->SetParameter(photos[i], p);
            job.layerQueue.push_back(photos[i]);
        }
        job.output = root;
        ZREntityResolverPreloadPolicyV3::ReBuild3DGroup(job);
        frame->PushRenderJob(std::move(job));
        for (auto& photo : photos) Await(photo->PreRender());
        const bool ok = Await(renderer.Render(frame, orvik::Color(0, 0, 0, 1), 0.0, false));
        glFinish();
        return ok;
    }

    // Whether the host answers "getGLExtensionString" with the context's extensions (else with
    // nothing); the engine asks it again.
    void HostListsContextExtensions(bool lists) {
        host->SetGLExtensionString(lists ? orvik::gpu::GpuDevice::Instance().GetExtensionString() : std::string());
        CallNative::ResetForShutdown();
        orvik::host::HostEnvironment::InstallAll(host);
    }

private:
    Scene3D() {
        orvik::gpu::GpuDevice::Instance().Initialize();
        host = std::make_shared<orvik::host::RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host);
        output = Await(renderer.UpdateProjectSizeAndRenderSize({kW, kH}, {kW, kH}));
        if (!output) throw std::runtime_error("bench: no output texture");
        const auto dir = std::filesystem::temp_directory_path() / "orvik-bench-3d";
        std::filesystem::create_directories(dir);
        const auto path = dir / "layer.png";
        orvik::Image image(512, 512, 4);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                std::uint8_t* px = image.at(x, y);
                px[0] = static_cast<std::uint8_t>(x / 2);
                px[1] = static_cast<std::uint8_t>(y / 2);
                px[2] = 128;
                px[3] = 255;
            }
        orvik::WritePNG(path, image);
        root = std::make_shared<ZRRootRenderLayer>();
        (void)Await(root->Prepare("{}"));
        for (int i = 0; i < kLayers; ++i) {
            auto photo = std::make_shared<ZRPhotoRenderLayer>();
            if (!Await(photo->Prepare("{\"imagePath\":\"" + path.string() + "\"}")))
                throw std::runtime_error("bench: the photo could not be prepared");
            photos.push_back(photo);
        }
    }
};

void BM_Render3DGroupOf10Photos_1080x1920(benchmark::State& state) {
    Scene3D& scene = Scene3D::Get();
    if (!scene.RenderFrame()) {  // warm: shaders compiled, pool filled, images decoded
        state.SkipWithError("the frame failed");
        return;
    }
    for (auto _ : state) {
        if (!scene.RenderFrame()) {
            state.SkipWithError("the frame failed");
            break;
        }
    }
}
BENCHMARK(BM_Render3DGroupOf10Photos_1080x1920)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same layers drawn flat (no 3D group): the reference for what the 3D bookkeeping adds.
void BM_Render2DReferenceOf10Photos_1080x1920(benchmark::State& state) {
    Scene3D& scene = Scene3D::Get();
    if (!scene.RenderFrame(false)) {
        state.SkipWithError("the frame failed");
        return;
    }
    for (auto _ : state) {
        if (!scene.RenderFrame(false)) {
            state.SkipWithError("the frame failed");
            break;
        }
    }
}
BENCHMARK(BM_Render2DReferenceOf10Photos_1080x1920)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The 3D frame and the flat frame in turns, each timed on its own: the counters give their mean
// times and the ratio of the two over the same stretch of time, which a machine whose load drifts
// skews far less than two benchmarks run one after the other.
void RenderInTurns(benchmark::State& state) {
    Scene3D& scene = Scene3D::Get();
    if (!scene.RenderFrame(true) || !scene.RenderFrame(false)) {
        state.SkipWithError("the frame failed");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double threeD = 0.0, flat = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool ok3D = scene.RenderFrame(true);
        const auto t1 = Clock::now();
        const bool okFlat = scene.RenderFrame(false);
        const auto t2 = Clock::now();
        if (!ok3D || !okFlat) {
            state.SkipWithError("the frame failed");
            break;
        }
        threeD += std::chrono::duration<double, std::milli>(t1 - t0).count();
        flat += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && flat > 0.0) {
        state.counters["ms_3D"] = threeD / n;
        state.counters["ms_flat"] = flat / n;
        state.counters["ratio"] = threeD / flat;
    }
}

// The scene's host lists no GL extensions, so the flat layers blend over a copy of the composite
// (the 2D blend takes the host's word for framebuffer fetch) while the 3D layers read the
// composite in place where the context offers it.
void BM_Render3DOverFlatInTurns_1080x1920(benchmark::State& state) { RenderInTurns(state); }
BENCHMARK(BM_Render3DOverFlatInTurns_1080x1920)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same with a host that lists the context's extensions, framebuffer fetch among them: both
// routes then draw in place and the ratio is that of the 3D bookkeeping alone.
void BM_Render3DOverFlatInTurnsHostListsFetch_1080x1920(benchmark::State& state) {
    Scene3D& scene = Scene3D::Get();
    scene.HostListsContextExtensions(true);
    RenderInTurns(state);
    scene.HostListsContextExtensions(false);
}
BENCHMARK(BM_Render3DOverFlatInTurnsHostListsFetch_1080x1920)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
