// The deep glows most used as children, each made by key with its defaults and rendered as a root
// effect over the same 1080x1920 RGBA frame (bench/BlurBenchSupport.h) into an 8-bit target:
//   - 3_27_4, the chain at the output's size (16 steps of two blur passes at a shorter side of 1080);
//   - 3_27_5, the chain at 0.67 of the picture's size;
//   - 3_27_10, the chain on the diagonal working size (about 0.32 of a 9:16 picture).
// Every iteration ends with glFinish so that the GPU work is inside the timing; the repetitions
// run interleaved in random order. Before timing, the tool prints the draws of one render of each
// (blur passes, copies, all draws), which the blur's kernel does not change.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"

#include <GLES3/gl32.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/gpu/DrawRecorder.h"

namespace {

using namespace orvik::bench::blur;

// Emptied at the end of main, before the GPU device goes.
std::map<std::string, std::unique_ptr<EffectFixture>> g_fixtures;

EffectFixture& Fixture(const std::string& key) {
    auto& f = g_fixtures[key];
    if (!f) f = std::make_unique<EffectFixture>([key](const auto& input) { return MakeEffect(key, input, {}); });
    return *f;
}

void PrintDraws(const std::string& key) {
    auto& f = Fixture(key);
    orvik::gpu::DrawRecorder rec;
    f.RenderOnce();
    glFinish();
    int blur = 0, copies = 0;
    for (const auto& d : rec.Draws()) {
        if (d.isCopy()) ++copies;
        else if (d.pass == 1 || d.pass == 2) ++blur;
    }
    std::printf("%s defaults at %dx%d: %zu draws, %d blur passes, %d copies\n", key.c_str(), kW, kH, rec.Draws().size(), blur,
                copies);
}

void Render(benchmark::State& state, const std::string& key) {
    auto& f = Fixture(key);
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_DeepGlow3_27_4Defaults(benchmark::State& state) { Render(state, "3_27_4"); }
void BM_DeepGlow3_27_5Defaults(benchmark::State& state) { Render(state, "3_27_5"); }
void BM_DeepGlow3_27_10Defaults(benchmark::State& state) { Render(state, "3_27_10"); }

BENCHMARK(BM_DeepGlow3_27_4Defaults)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DeepGlow3_27_5Defaults)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DeepGlow3_27_10Defaults)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    for (const char* key : {"3_27_4", "3_27_5", "3_27_10"}) PrintDraws(key);
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_fixtures.clear();
    return 0;
}
