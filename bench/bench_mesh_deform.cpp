// The mesh deformation 1_49_0 on a 1080x1920 resource layer with its 10 x 10 grid, the centre
// control point moved, in one run:
//   - a cached frame (the mesh of the frame's key is already built: one lookup and one mesh draw
//     onto the doubled 2160x3840 canvas) against a raw copy pass of that canvas (Graphics::Blit of
//     the same input into the same target), target ratio <= 1.5;
//   - a frame that misses the cache (the centre point moves by a millionth every frame, so every
//     frame builds its mesh: the moving-least-squares lattice over the layer, the grid, the mesh
//     upload, then the same draw) against the cached frame, target ratio <= 3.
// Every iteration renders the effect as a host layer renders a root effect and ends with
// glFinish, so the GPU work is inside the timing. The input (the layer already enlarged to the
// canvas) is uploaded once, outside the timing. Medians over interleaved repetitions; the ratios
// are of the reported medians.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"

#include <GLES3/gl32.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat1_distort/geometry/1_49_meshDeformation/ETEffect_1_49_0_meshDeformation.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

namespace {

using namespace orvik::gpu;
using Effect = ET::ETEffect_1_49_0_meshDeformation;

constexpr int kLayerW = 1080, kLayerH = 1920;
// Cached meshes kept before the missing frames clear them (outside the timing).
constexpr std::size_t kMaxCachedMeshes = 256;

ET::ETEffectParamEntityPtr Param(const std::string& key, ET::ETParamType type, ET::ETParamValue value) {
    return std::make_shared<ET::ETEffectParamEntity>(key, type, std::move(value), Shader::PropertyToID(key));
}

struct MeshDeformFixture {
    std::shared_ptr<Effect> effect;
    std::shared_ptr<Modrel::MdExpandSizeEntity> record;
    std::shared_ptr<Texture2D> input;
    std::shared_ptr<RenderTexture> out;
    orvik::Vector2Int canvas;
    long misses = 0;

    static MeshDeformFixture& Get() {
        static MeshDeformFixture f;
        return f;
    }

    void Render() {
        if (effect->Render(nullptr, out).GetResult() != ET::ETRenderStatus::Rendered)
            throw std::runtime_error("bench_mesh_deform: 1_49_0 did not render");
    }
    void SetCentre(float x, float y) {
        effect->UpdateEffectParameterAsync(Param("_X4", ET::ETParamType::Vector4, orvik::Vector4(x, y, 0, 0)));
    }

private:
    MeshDeformFixture() {
        effect = std::dynamic_pointer_cast<Effect>(ET::ETEffectFactory::GetEffect("1_49_0"));
        if (!effect || !effect->LoadEffectAsync("").GetResult()) throw std::runtime_error("bench_mesh_deform: 1_49_0 did not load");
        ET::ETEffect_Ability_FPS_Struct ctx;
        ctx.FPS = 30;
        ctx.LayerType = ET::ETClipType::ResourceLayer;
        ctx.PreviewSize = {kLayerW, kLayerH};
        effect->SetFPSParameter(ctx);
        record = std::make_shared<Modrel::MdExpandSizeEntity>();
        record->oriRenderSize = record->privExpandedSize = record->expandedSize = {kLayerW, kLayerH};
        canvas = static_cast<Modrel::IMdExpandSizeEffect&>(*effect).Expand(0, *record);
        record->expandedSize = record->renderSize = canvas;
        effect->ExpandSize(record);

        input = orvik::bench::MakeCountingTexture(canvas.x, canvas.y, "bench mesh deform input");
        out = RenderTexture::Make(canvas.x, canvas.y, 0, RenderTextureFormat::Default, 1, "bench mesh deform out");
        out->Create();
        effect->UpdateEffectParameterAsync(Param("_InputTex", ET::ETParamType::RetainInput, ET::ETTexturePtr(input)));
        effect->UpdateEffectParameterAsync(Param("_ScaleX", ET::ETParamType::Int, std::int32_t{10}));
        effect->UpdateEffectParameterAsync(Param("_ScaleY", ET::ETParamType::Int, std::int32_t{10}));
        SetCentre(0.6f, 0.45f);
        Render();  // compiles the pass and builds the cached mesh before any timing
        Graphics::Blit(input, out);
        glFinish();
    }
};

void BM_MeshDeformCachedFrame(benchmark::State& state) {
    auto& f = MeshDeformFixture::Get();
    f.SetCentre(0.6f, 0.45f);
    f.Render();
    glFinish();
    for (auto _ : state) {
        f.Render();
        glFinish();
    }
    state.counters["cachedMeshes"] = static_cast<double>(f.effect->CachedMeshes().Count());
}

void BM_RawCopyPass(benchmark::State& state) {
    auto& f = MeshDeformFixture::Get();
    for (auto _ : state) {
        Graphics::Blit(f.input, f.out);
        glFinish();
    }
}

void BM_MeshDeformMissedFrame(benchmark::State& state) {
    auto& f = MeshDeformFixture::Get();
    for (auto _ : state) {
        if (f.effect->CachedMeshes().Count() >= kMaxCachedMeshes) {
            state.PauseTiming();
            f.effect->DoClear();
            state.ResumeTiming();
        }
        ++f.misses;
        // A new centre every frame: a key never seen before.
        f.SetCentre(0.55f + static_cast<float>(f.misses % 100000) * 1e-6f, 0.45f);
        const std::size_t before = f.effect->CachedMeshes().Count();
        f.Render();
        glFinish();
        if (f.effect->CachedMeshes().Count() != before + 1) state.SkipWithError("a frame meant to miss hit the cache");
    }
}

void Register(const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    auto& f = MeshDeformFixture::Get();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::printf("engine GL renderer: %s\n", renderer ? renderer : "(unknown)");
    std::printf("layer %dx%d, canvas %dx%d, grid 10 x 10, deformation domain %d x %d\n", kLayerW, kLayerH, f.canvas.x,
                f.canvas.y, f.effect->Deformation().dst_width(), f.effect->Deformation().dst_height());
    Register("BM_MeshDeformCachedFrame", BM_MeshDeformCachedFrame);
    Register("BM_RawCopyPass", BM_RawCopyPass);
    Register("BM_MeshDeformMissedFrame", BM_MeshDeformMissedFrame);
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("1_49_0 cached frame / raw copy pass of the canvas", "BM_MeshDeformCachedFrame", "BM_RawCopyPass",
                        1.5);
    reporter.PrintRatio("1_49_0 frame missing the cache / cached frame", "BM_MeshDeformMissedFrame",
                        "BM_MeshDeformCachedFrame", 3.0);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_mesh_deform", Run, argc, argv); }
