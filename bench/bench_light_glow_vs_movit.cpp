// The light glow 3_39_0 on a 1080x1920 RGBA frame on the engine's GLES context against Movit's
// GlowEffect (on a desktop OpenGL 3.3 core context of its own, made through EGL on the same
// surfaceless llvmpipe display: bench/peers/MovitContext.h). Every iteration ends with glFinish so
// that the GPU work is inside the timing:
//   - 3_39_0 made by key with its defaults (the fast Gaussian, `_Top` 2), rendered as a root effect
//     (as a host layer renders it: the parameters applied, then the stages);
//   - 3_39_0 with the dual Kawase blur (`_Top` 1), its other values the defaults;
//   - Movit's GlowEffect with the radius of the defaults' glow, and one with the radius of the dual
//     Kawase glow;
//   - 3_39_0 with `_Iterations` 0 (the fast Gaussian copies: the key, the exposure, the composite and
//     the two copies alone), the floor of the defaults' stages without their blur passes.
// The glow's radius is matched as bench_kawase_glow matches it (bench/GlowWidthSupport.h): the width
// of the light around a bright square, Movit's `radius` searched until its fitted sigma is within
// 2 % of 3_39_0's. Movit's `highlight_cutoff` is 3_39_0's default threshold (70 of 255);
// `blurred_mix_amount` is matched to the light 3_39_0 adds to the timed frame. The tool prints, from
// the medians of one run, the ratios 3_39_0 / Movit (target below 1). The repetitions run
// interleaved in random order.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/BlurSpreadSupport.h"
#include "bench/GlowWidthSupport.h"
#include "bench/peers/GlowPeer.h"

#include <GLES3/gl32.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::MovitGlow;

constexpr const char* kKey = "3_39_0";
constexpr float kCutoff = 70.0f / 255.0f;

std::shared_ptr<ET::ETEffect> MakeDefaults(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect(kKey, input, {});
}
std::shared_ptr<ET::ETEffect> MakeDualKawase(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect(kKey, input, {Param("_Top", ET::ETParamType::Int, std::int32_t{1})});
}

std::shared_ptr<ET::ETEffect> MakeNoIterations(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect(kKey, input, {Param("_Iterations", ET::ETParamType::Int, std::int32_t{0})});
}

struct Side {
    GlowMatch match;
    float mix = 1.0f;
};
Side g_defaults, g_kawase;

EffectFixture& Defaults() {
    static EffectFixture f(MakeDefaults);
    return f;
}
EffectFixture& DualKawase() {
    static EffectFixture f(MakeDualKawase);
    return f;
}
EffectFixture& NoIterations() {
    static EffectFixture f(MakeNoIterations);
    return f;
}
MovitGlow& MovitForDefaults() {
    static MovitGlow m(kW, kH, MovitGlowSettings(g_defaults.match.radius, kCutoff, g_defaults.mix), FrameBytes());
    return m;
}
MovitGlow& MovitForKawase() {
    static MovitGlow m(kW, kH, MovitGlowSettings(g_kawase.match.radius, kCutoff, g_kawase.mix), FrameBytes());
    return m;
}

void RunEngine(benchmark::State& state, EffectFixture& f) {
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
void RunMovit(benchmark::State& state, MovitGlow& movit) {
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_Engine3_39_0Defaults(benchmark::State& state) { RunEngine(state, Defaults()); }
void BM_Engine3_39_0DualKawase(benchmark::State& state) { RunEngine(state, DualKawase()); }
void BM_Engine3_39_0NoIterations(benchmark::State& state) { RunEngine(state, NoIterations()); }
void BM_MovitGlowAsDefaults(benchmark::State& state) { RunMovit(state, MovitForDefaults()); }
void BM_MovitGlowAsDualKawase(benchmark::State& state) { RunMovit(state, MovitForKawase()); }

BENCHMARK(BM_Engine3_39_0Defaults)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitGlowAsDefaults)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Engine3_39_0DualKawase)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitGlowAsDualKawase)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Engine3_39_0NoIterations)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// The glow's width around the bright square, Movit's radius for it, and Movit's weight for the
// light the effect adds to the timed frame.
bool Match(const char* who, const EffectMaker& make, EffectFixture& fixture, Side* side) {
    const GlowWidth glow = MeasureGlow(who, RenderFloat(make, OpaqueSquare(kBoxSide)), kBoxSide);
    if (!(glow.fitSigma > 1.0)) {
        std::fprintf(stderr, "bench_light_glow_vs_movit: %s lays no measurable glow around the probe\n", who);
        return false;
    }
    side->match = MatchGlow(glow.fitSigma, kCutoff);
    MovitGlow atOne(kW, kH, MovitGlowSettings(side->match.radius, kCutoff), FrameBytes());
    side->mix = MatchGlowAmount(FrameBytes(), fixture.Picture(), MovitPicture(atOne));
    std::printf("%s: glow fitted sigma %.3f; Movit GlowEffect radius %.3f (fitted sigma %.3f), highlight_cutoff %.3f, "
                "blurred_mix_amount %.3f\n",
                who, glow.fitSigma, side->match.radius, side->match.measured.fitSigma, static_cast<double>(kCutoff),
                static_cast<double>(side->mix));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    if (!Match("3_39_0 defaults", MakeDefaults, Defaults(), &g_defaults)) return 1;
    if (!Match("3_39_0 _Top 1", MakeDualKawase, DualKawase(), &g_kawase)) return 1;

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("3_39_0 defaults / Movit GlowEffect", "BM_Engine3_39_0Defaults", "BM_MovitGlowAsDefaults", 1.0);
    reporter.PrintRatio("3_39_0 _Top 1 / Movit GlowEffect", "BM_Engine3_39_0DualKawase", "BM_MovitGlowAsDualKawase", 1.0);
    reporter.PrintRatio("3_39_0 _Iterations 0 (no blur pass) / Movit GlowEffect as the defaults", "BM_Engine3_39_0NoIterations",
                        "BM_MovitGlowAsDefaults", 1.0);
    benchmark::Shutdown();
    return 0;
}
