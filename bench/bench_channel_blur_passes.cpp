// The passes of the channel blur 4_133_4 on a 1080x1920 RGBA frame (`_Mode` 2), by how the four
// radii share tap spacings: all four at 150 (one spacing, 72 passes), R 20 / G 50 / B 100 / A 150
// (the peer bench's: G and B share a spacing, R and G finish after 10 of the 36 iterations and B
// after 20), and 150 with the other three at 0 (one channel blurs, three are carried along).
// Against them the same number of plain copies (72 ping-pong blits of the engine's copy
// material), the least that a chain of that many full-size passes costs. Every iteration ends with
// glFinish. The tool prints, from the medians of one run, each case over the copy chain.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"

#include <GLES3/gl32.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "platform/gpu/Graphics.h"

namespace {

using namespace orvik::bench::blur;

constexpr const char* kRadiusKey[4] = {"_RadiusR", "_RadiusG", "_RadiusB", "_RadiusA"};
constexpr int kPasses = 72;  // radius 150 at 1080x1920: 36 iterations of two passes

EffectMaker ChannelBlurWith(std::array<double, 4> radii) {
    return [radii](const std::shared_ptr<orvik::gpu::Texture>& input) {
        std::vector<ET::ETEffectParamEntityPtr> values;
        for (size_t c = 0; c < 4; ++c) values.push_back(Param(kRadiusKey[c], ET::ETParamType::Double, radii[c]));
        values.push_back(Param("_Mode", ET::ETParamType::Int, 2));
        return MakeEffect("4_133_4", input, values);
    };
}

void RunFixture(benchmark::State& state, EffectFixture& f) {
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_ChannelBlurEqual150(benchmark::State& state) {
    static EffectFixture f(ChannelBlurWith({150, 150, 150, 150}));
    RunFixture(state, f);
}

void BM_ChannelBlurMixed(benchmark::State& state) {
    static EffectFixture f(ChannelBlurWith({20, 50, 100, 150}));
    RunFixture(state, f);
}

void BM_ChannelBlurAlphaOnly150(benchmark::State& state) {
    static EffectFixture f(ChannelBlurWith({0, 0, 0, 150}));
    RunFixture(state, f);
}

void BM_CopyChain72(benchmark::State& state) {
    using namespace orvik::gpu;
    static const std::shared_ptr<Texture2D> frame = [] {
        auto t = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench frame");
        t->LoadRawTextureData(FrameBytes());
        t->Apply();
        return t;
    }();
    static const std::array<std::shared_ptr<RenderTexture>, 2> ping = [] {
        std::array<std::shared_ptr<RenderTexture>, 2> p{
            RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench ping"),
            RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench pong")};
        for (auto& t : p) t->Create();
        return p;
    }();
    for (auto _ : state) {
        Graphics::Blit(frame, ping[0]);
        for (int p = 1; p < kPasses; ++p)
            Graphics::Blit(ping[static_cast<size_t>(1 - p % 2)], ping[static_cast<size_t>(p % 2)]);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void Timed(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ChannelBlurEqual150)->Apply(Timed);
BENCHMARK(BM_ChannelBlurMixed)->Apply(Timed);
BENCHMARK(BM_ChannelBlurAlphaOnly150)->Apply(Timed);
BENCHMARK(BM_CopyChain72)->Apply(Timed);

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto copies = reporter.medians.find("BM_CopyChain72");
    for (const char* name : {"BM_ChannelBlurEqual150", "BM_ChannelBlurMixed", "BM_ChannelBlurAlphaOnly150"}) {
        const auto m = reporter.medians.find(name);
        if (m == reporter.medians.end() || copies == reporter.medians.end() || copies->second <= 0) continue;
        std::printf("%s / 72 copies: median %.2f ms, copies %.2f ms, ratio %.2fx\n", name, m->second, copies->second,
                    m->second / copies->second);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_channel_blur_passes", Run, argc, argv); }
