// The 3D cube 5_70_1 with its default supersampling ("_Mode" 2, "_Ratio" 1.25) on a 540x960
// output through the effect framework (parameters, pass 0 into a 675x1200 temporary, copy down,
// temporary check) against the same pass drawn straight through the GPU layer into a 675x1200
// target and copied (no framework). glFinish per iteration so the GPU work is measured; compare
// the medians (target: effect <= 1.05x direct).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"

#include <GLES3/gl32.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "bench/BenchRatioReporter.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"

namespace {

using namespace orvik::gpu;

constexpr int kW = 540, kH = 960, kSW = 675, kSH = 1200;

struct CubeFixture {
    std::shared_ptr<Texture2D> src;
    std::shared_ptr<RenderTexture> dst, big;
    std::shared_ptr<ET::ETEffect> effect;
    std::shared_ptr<Material> material;
    ET::ETEffectParamEntityPtr input;

    static CubeFixture& Get() {
        static CubeFixture f;
        return f;
    }

private:
    CubeFixture() {
        orvik::bench::InitializeGpuWithBundledShaders();
        src = orvik::bench::MakeCountingTexture(512, 512, "bench cube picture");
        dst = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::ARGB32, 1, "bench cube dst");
        dst->Create();
        big = RenderTexture::Make(kSW, kSH, 0, RenderTextureFormat::ARGB32, 1, "bench cube supersampled");
        big->Create();
        effect = ET::ETEffectFactory::GetEffect("5_70_1");
        if (!effect || !effect->LoadEffectAsync("").GetResult()) throw std::runtime_error("bench_cube3d: no 5_70_1");
        const int id = Shader::PropertyToID("_InputTex");
        input = std::make_shared<ET::ETEffectParamEntity>("_InputTex", ET::ETParamType::RetainInput, ET::ETTexturePtr(src), id);
        // The shader's defaults are the schema's (mode 2, ratio 1.25): only the picture is set.
        material = std::make_shared<Material>(Shader::Find(effect->ShaderName()));
        material->SetTexture(id, src);
        effect->UpdateEffectParameterAsync(input);
        effect->Render(nullptr, dst).GetResult();  // compile and upload before timing
        Graphics::Blit(Texture2D::blackTexture(), big, *material, 0);
        glFinish();
    }
};

void BM_Cube3DEffectSupersampled(benchmark::State& state) {
    CubeFixture& f = CubeFixture::Get();
    for (auto _ : state) {
        f.effect->UpdateEffectParameterAsync(f.input);
        benchmark::DoNotOptimize(f.effect->Render(nullptr, f.dst).GetResult());
        glFinish();
    }
}

void BM_Cube3DDirectPassAndCopy(benchmark::State& state) {
    CubeFixture& f = CubeFixture::Get();
    for (auto _ : state) {
        Graphics::Blit(Texture2D::blackTexture(), f.big, *f.material, 0);
        Graphics::Blit(f.big, f.dst);
        glFinish();
    }
}

BENCHMARK(BM_Cube3DEffectSupersampled)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Cube3DDirectPassAndCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int RunCubeBench(int argc, char** argv) {
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("3D cube 5_70_1 supersampled 540x960", "BM_Cube3DEffectSupersampled",
                        "BM_Cube3DDirectPassAndCopy", 1.05);
    benchmark::Shutdown();
    return 0;
}

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_cube3d", RunCubeBench, argc, argv); }
