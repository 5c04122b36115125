// Cost of one horizontal plus one vertical step of the Gaussian engine 4_0_2 on a 1080x1920 RGBA8
// frame, read two ways by the same material: the bilinear taps (`spread` texels apart, each read
// clamped to the edge texel centres) and the whole-texel reads of the keyword _GAUSS_TEXELS with
// the offsets and weights of guass_blur::TexelKernelOf. The spreads are those of 4_0_3 at slider
// 100 on this frame (1.125 x i for i = 1 .. 20): the first, the middle and the last iteration.
// glFinish per iteration, real time. The counter process_cpu_ms is the CPU time of the whole
// process (the rasteriser's threads included) per iteration: on a loaded host it tracks the work
// of a pass more steadily than the wall time does.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BlurBenchSupport.h"

#include <GLES3/gl32.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurEngine.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"

namespace {

using namespace orvik::gpu;
using orvik::bench::blur::kH;
using orvik::bench::blur::kW;

double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct Fixture {
    std::shared_ptr<Texture2D> src;
    std::shared_ptr<RenderTexture> mid, dst;
    std::shared_ptr<ET::ETEffect> engine;
    std::shared_ptr<Material> material;

    static Fixture& Get() {
        static Fixture f;
        return f;
    }

private:
    Fixture() {
        orvik::bench::InitializeGpuWithBundledShaders();
        src = orvik::bench::MakeCountingTexture(kW, kH, "bench src");
        mid = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench mid");
        mid->Create();
        dst = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench dst");
        dst->Create();
        engine = orvik::bench::blur::MakeEffect("4_0_2", src, {});
        material = engine->GetMaterial();
    }
};

void Step(benchmark::State& state, bool texels) {
    Fixture& f = Fixture::Get();
    const float spread = static_cast<float>(state.range(0)) / 1000.0f;
    Material& m = *f.material;
    m.SetFloat(Shader::PropertyToID("_IntensityTransformation"), spread);
    const ET::guass_blur::TexelReads reads = ET::guass_blur::TexelReadsOf(3, spread, f.src, f.mid);
    m.SetVector(ET::guass_blur::GaussTexelsId(), reads.texels);
    m.SetVector(ET::guass_blur::GaussWeightsId(), reads.weights);
    if (texels) m.EnableKeyword(ET::guass_blur::kTexelsKeyword);
    else m.DisableKeyword(ET::guass_blur::kTexelsKeyword);
    const int inputId = Shader::PropertyToID("_InputTex");
    auto draw = [&] {
        m.SetTexture(inputId, f.src);
        Graphics::Blit(f.src, f.mid, m, 0);
        m.SetTexture(inputId, f.mid);
        Graphics::Blit(f.mid, f.dst, m, 1);
        glFinish();
    };
    draw();  // compile before timing
    const double cpu0 = ProcessCpuMs();
    for (auto _ : state) draw();
    state.counters["process_cpu_ms"] = (ProcessCpuMs() - cpu0) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * 2 * kW * kH);
}

void BM_BilinearTaps(benchmark::State& state) { Step(state, false); }
void BM_WholeTexels(benchmark::State& state) { Step(state, true); }

BENCHMARK(BM_BilinearTaps)->Arg(1125)->Arg(11250)->Arg(22500)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WholeTexels)->Arg(1125)->Arg(11250)->Arg(22500)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
