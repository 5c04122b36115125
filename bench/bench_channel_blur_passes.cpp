// The passes of the channel blur 4_133_4 on a 1080x1920 RGBA frame (`_Mode` 2), by how the four
// radii share tap spacings: all four at 150 (one spacing, 72 passes), R 20 / G 50 / B 100 / A 150
// (the peer bench's: G and B share a spacing, R and G finish after 10 of the 36 iterations and B
// after 20), and 150 with the other three at 0 (one channel blurs, three are carried along).
// Against them the same number of plain copies (72 ping-pong blits of the engine's copy
// material), the least that a chain of that many full-size passes costs, and 72 draws of the
// effect's own pass 0 with no group keyword (every channel carried on from its one centre read),
// the least that its shader's passes cost. Every iteration ends with glFinish. The tool prints, from
// the medians of one run, each case over the copy chain.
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
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"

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

// The frame and two full-size targets for the chains of bare passes.
struct PingPong {
    std::shared_ptr<orvik::gpu::Texture2D> frame;
    std::array<std::shared_ptr<orvik::gpu::RenderTexture>, 2> buffers;

    static PingPong& Get() {
        using namespace orvik::gpu;
        static PingPong p = [] {
            PingPong q;
            q.frame = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench frame");
            q.frame->LoadRawTextureData(FrameBytes());
            q.frame->Apply();
            q.buffers = {RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench ping"),
                         RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench pong")};
            for (auto& t : q.buffers) t->Create();
            return q;
        }();
        return p;
    }
    // Draw p of a chain: the frame into the first buffer, then each buffer into the other.
    std::shared_ptr<orvik::gpu::Texture> Source(int p) const {
        if (p == 0) return frame;
        return buffers[static_cast<size_t>(1 - p % 2)];
    }
    const std::shared_ptr<orvik::gpu::RenderTexture>& Target(int p) const {
        return buffers[static_cast<size_t>(p % 2)];
    }
};

void BM_CopyChain72(benchmark::State& state) {
    PingPong& pp = PingPong::Get();
    for (auto _ : state) {
        for (int p = 0; p < kPasses; ++p) orvik::gpu::Graphics::Blit(pp.Source(p), pp.Target(p));
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_CentreOnlyPasses72(benchmark::State& state) {
    PingPong& pp = PingPong::Get();
    static const std::shared_ptr<ET::ETEffect> effect = ChannelBlurWith({150, 150, 150, 150})(pp.frame);
    const auto material = effect->GetMaterial();
    for (const auto& k : material->shaderKeywords()) material->DisableKeyword(k);
    const int input = orvik::gpu::Shader::PropertyToID("_InputTex");
    auto chain = [&] {
        for (int p = 0; p < kPasses; ++p) {
            material->SetTexture(input, pp.Source(p));
            orvik::gpu::Graphics::Blit(pp.Source(p), pp.Target(p), *material, 0);
        }
        glFinish();
    };
    chain();  // compiles the variant outside the timing
    for (auto _ : state) chain();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void Timed(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ChannelBlurEqual150)->Apply(Timed);
BENCHMARK(BM_ChannelBlurMixed)->Apply(Timed);
BENCHMARK(BM_ChannelBlurAlphaOnly150)->Apply(Timed);
BENCHMARK(BM_CopyChain72)->Apply(Timed);
BENCHMARK(BM_CentreOnlyPasses72)->Apply(Timed);

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto copies = reporter.medians.find("BM_CopyChain72");
    for (const char* name :
         {"BM_ChannelBlurEqual150", "BM_ChannelBlurMixed", "BM_ChannelBlurAlphaOnly150", "BM_CentreOnlyPasses72"}) {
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
