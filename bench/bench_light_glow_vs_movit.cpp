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
// Before timing, the tool prints how far the defaults' picture of a sharp probe (a bright disc and a
// checker) with the fast Gaussian's sparse reads of its already smooth input lies from the picture
// with every pass read densely (max and mean difference in 8-bit levels).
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
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/library/cat3_colour/3_39_lightGlow/ETEffect_3_39_0_lightGlow.h"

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

// A white disc of radius 200 on black and, above it, a black and white checker of 8-pixel cells.
std::vector<std::uint8_t> SharpProbe() {
    std::vector<std::uint8_t> b(static_cast<std::size_t>(kW) * kH * 4, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int dx = x - kW / 2, dy = y - 1300;
            const bool disc = dx * dx + dy * dy <= 200 * 200;
            const bool checker = y >= 200 && y < 800 && x >= 140 && x < 940 && ((x / 8 + y / 8) % 2 == 0);
            std::uint8_t* p = &b[(static_cast<std::size_t>(y) * kW + x) * 4];
            p[0] = p[1] = p[2] = (disc || checker) ? 255 : 0;
            p[3] = 255;
        }
    return b;
}

std::vector<std::uint8_t> DefaultsPicture(const std::vector<std::uint8_t>& picture, bool sparse) {
    using namespace orvik::gpu;
    auto input = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench sharp probe");
    input->LoadRawTextureData(picture);
    input->Apply();
    auto out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench sharp probe out");
    out->Create();
    auto effect = MakeDefaults(input);
    auto* glow = dynamic_cast<ET::ETEffect_3_39_0_lightGlow*>(effect.get());
    if (glow == nullptr) throw std::runtime_error("bench: 3_39_0 is not the light glow class");
    glow->SetSparseSmoothReads(sparse);
    if (effect->Render(nullptr, out).GetResult() != ET::ETRenderStatus::Rendered)
        throw std::runtime_error("bench: 3_39_0 did not render the sharp probe");
    return ReadPixelsBlocking(*out);
}

void PrintSparseReadError() {
    const std::vector<std::uint8_t> probe = SharpProbe();
    const std::vector<std::uint8_t> dense = DefaultsPicture(probe, false);
    const std::vector<std::uint8_t> sparse = DefaultsPicture(probe, true);
    const orvik::bench::PictureDifference d = orvik::bench::ComparePictures(sparse, dense);
    const orvik::bench::PictureDifference glow = orvik::bench::ComparePictures(dense, probe);
    std::size_t atMax = 0;
    for (std::size_t i = 0; i < dense.size(); ++i)
        if (d.max > 0 && std::abs(static_cast<int>(sparse[i]) - static_cast<int>(dense[i])) == d.max) ++atMax;
    std::printf("3_39_0 defaults on the sharp probe, sparse reads of the smooth input against dense reads: max %d "
                "(%zu of %zu values), mean %.4f levels (the glow itself: max %d, mean %.3f levels from the probe)\n",
                d.max, atMax, dense.size(), d.mean, glow.max, glow.mean);
}

}  // namespace

int main(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    PrintSparseReadError();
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
