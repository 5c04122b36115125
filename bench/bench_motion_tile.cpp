// A 1080x1920 frame tiled 25 x 25 (270 x 480 tiles): the engine's motion-tile layer (one
// full-screen pass that maps every pixel into the tile grid) against the raw instanced draw of
// the same 625 quads through the GPU layer. glFinish per iteration so GPU work is measured.
// Medians over repetitions; the ratio is engine / raw of the reported medians.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"

#include <GLES3/gl32.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "effects/framework/layers/ZRMotionTileRenderLayer.h"
#include "effects/framework/motiontile/ZRMotionTileUtils.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/runtime/FrameLoop.h"
#include "project/params/ZRLayerParameters.h"
#include "project/parameters/IOrvikParameter.h"

namespace {

using namespace orvik::gpu;
using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using Ovrik_AE::MdEffects::ZRMotionTileRenderLayer;

// Fills one target from one small texture in two ways and times each. Both benchmarks share a
// fixture that sets up the GPU, the layer, the instancing material and the tile matrices on first
// use, ahead of either timed loop. The engine road awaits a layer task; the raw road records and
// executes a command buffer.
constexpr int kW = 1080, kH = 1920, kTileW = 270, kTileH = 480;

// Pumps the frame loop until the task completes and throws if 100 frames are not enough. A task
// already complete costs no frame; otherwise the frames run here count towards the caller's
// timing.
template <class T>
T AwaitBench(orvik::Task<T> task) {
    for (int i = 0; i < 100 && !task.IsCompleted(); ++i) orvik::FrameLoop::RunOneFrame();
    if (!task.IsCompleted()) throw std::runtime_error("bench_motion_tile: a task did not complete");
    return task.GetResult();
}

struct MotionTileFixture {
    std::shared_ptr<Texture2D> src;
    std::shared_ptr<RenderTexture> dst;
    std::shared_ptr<ZRMotionTileRenderLayer> layer;
    std::shared_ptr<Material> instanced;
    std::vector<Matrix4x4> matrices;

    static MotionTileFixture& Get() {
        static MotionTileFixture f;
        return f;
    }

private:
    MotionTileFixture() {
        orvik::bench::InitializeGpuWithBundledShaders();
        src = Texture2D::Create(kTileW, kTileH, TextureFormat::RGBA32, "bench tile src");
        std::vector<orvik::Color32> px(static_cast<size_t>(kTileW) * kTileH);
        // Red takes the low byte of the index and green the next one: pixel 1000 = 3 x 256 + 232
        // gets red 232 and green 3.
        for (size_t i = 0; i < px.size(); ++i)
            px[i] = orvik::Color32(static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 128, 255);
        src->SetPixels32(px);
        src->Apply();
        dst = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::ARGB32, 1, "bench tile dst");
        dst->Create();

        layer = std::make_shared<ZRMotionTileRenderLayer>();
        AwaitBench(layer->Prepare("{}"));
        auto params = std::make_shared<ZRLayerParameters>();
        params->setProjectSize(Vector2(kW, kH));
        params->setRenderSize(Vector2(kW, kH));
        params->Set("_MotionTileRotation:bench", std::make_shared<ZROrvikParameterValue<double>>(0.0));
        layer->currentFrameParameters(params);
        layer->motionTileHostSettings().isFirst = true;

        // The same grid as the layer: 25 x 25 tiles centred on the canvas.
        const auto [rows, cols] = ZRMotionTileUtils::GetMotionTileCountWithMaxOffset(Vector2(kW, kH), Vector2(kTileW, kTileH));
        // The loops below need odd counts: -25 / 2 truncates to -12, so r runs from -12 to 12, 25
        // values. A count of 24 would give 25 as well.
        if (rows != 25 || cols != 25) throw std::runtime_error("bench_motion_tile: the grid is not 25 x 25");
        // Maps canvas pixels, with the origin at the centre, to clip space: x = 540 becomes 540 x
        // 2 / 1080 = 1.
        const Matrix4x4 toClip = Matrix4x4::Scale(Vector3(2.0f / kW, 2.0f / kH, 1.0f));
        // The rightmost factor applies first: scale to half the tile size, move to the grid place,
        // then map to clip space. Column 2 is centred at x = 540, on the canvas edge.
        for (int r = -rows / 2; r <= rows / 2; ++r)
            for (int c = -cols / 2; c <= cols / 2; ++c)
                matrices.push_back(toClip * Matrix4x4::Translate(Vector3(c * kTileW, r * kTileH, 0)) *
                                   Matrix4x4::Scale(Vector3(kTileW * 0.5f, kTileH * 0.5f, 1)));
        instanced = std::make_shared<Material>(Shader::Find("MotionTileEffect/InstancedTileCopy"));
        instanced->SetTexture(Shader::PropertyToID("_MainTex"), src);
        AwaitBench(layer->RenderAsChildEffect(src, dst, {1, 1}, {kW, kH}));  // compile before timing
        // Waits for the warm-up draw, so that none of its GPU work runs into the first timed
        // iteration.
        glFinish();
    }
};

void BM_EngineMotionTile(benchmark::State& state) {
    MotionTileFixture& f = MotionTileFixture::Get();
    for (auto _ : state) {
        AwaitBench(f.layer->RenderAsChildEffect(f.src, f.dst, {1, 1}, {kW, kH}));
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_RawInstancedTiles(benchmark::State& state) {
    MotionTileFixture& f = MotionTileFixture::Get();
    const auto quad = Mesh::FullScreenQuad();
    for (auto _ : state) {
        // Recording the commands is timed along with running them; the matrices and the material
        // come ready from the fixture.
        CommandBuffer cmd("bench_motion_tile_raw");
        cmd.SetRenderTarget(f.dst);
        cmd.ClearRenderTarget(false, true, orvik::Color(0, 0, 0, 0));
        cmd.DrawMeshInstanced(quad, 0, f.instanced, 0, f.matrices.data(), static_cast<int>(f.matrices.size()));
        cmd.Execute();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

// Wall time is used because the calling thread may spend little CPU time while it waits in
// glFinish.
BENCHMARK(BM_EngineMotionTile)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawInstancedTiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
