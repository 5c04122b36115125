// The unsharp mask 4_2_1 (created by key through the effect factory, `_Radius` 10, `_Amount` 50,
// `_Threshold` at its default 1) on a 1080x1920 RGBA frame on the engine's GLES context, against:
//   - Movit's UnsharpMaskEffect on a desktop OpenGL context of its own (bench/peers/TonePeers.h,
//     the engine's context made current again after every Movit run);
//   - FFmpeg's unsharp filter through libavfilter on the frame in CPU memory, converted once to
//     planar YUV 4:4:4 outside the timing (the filter takes YUV and grey formats only;
//     bench/peers/UnsharpPeer.h).
// The GPU paths end every iteration with glFinish. Each benchmark is repeated in interleaved order
// and the tool prints, from the medians of one run, the ratios engine / peer (target below 1.0).
//
// Equal blur sigma. 4_2_1 blurs with its child 4_0_3 at three times `_Radius` (slider 30, `_Mode`
// 2). Before timing, the tool measures that child's sigma on the probes of BlurSpreadSupport.h
// (the standard deviation along x and y of its response to a bright pixel and to a bright square),
// then:
//   - Movit: UnsharpMaskEffect's `radius` is the radius of the BlurEffect it chains; its blur is
//     recovered from the effect's own output, blur = ((1 + amount) x - out) / amount, measured the
//     same way, and the radius scaled once when it misses the child's sigma by more than 2 %.
//   - FFmpeg: unsharp blurs with an n x n box (msize, odd, 3 to 23), whose standard deviation is
//     sqrt((n^2 - 1) / 12); n is the odd size nearest to sqrt(12 sigma^2 + 1), or the largest size
//     the filter accepts when that is beyond it. The filter's largest window is far narrower than
//     the child's sigma (about 16 pixels here), and unsharp's cost grows with its window, so the
//     FFmpeg time is a lower bound of its time at equal sigma: the ratio against it is, if
//     anything, in FFmpeg's favour. The tool prints the size used and its sigma.
// Equal amount. 4_2_1 adds `_Amount` / 100 = 0.5 of (x - blur), weighted by its blurred threshold
// mask (1 across detail, so the weight is 0.5 where it matters); Movit's `amount` is that factor
// (out = (1 + amount) x - amount blur), and so is unsharp's luma_amount / chroma_amount
// (out = x + amount (x - blur)): both 0.5.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/BlurSpreadSupport.h"
#include "bench/peers/TonePeers.h"
#include "bench/peers/UnsharpPeer.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::MovitUnsharpMask;
using orvik::bench::peers::UnsharpFilter;
using orvik::bench::peers::UnsharpSettings;

constexpr std::int32_t kRadius = 10;
constexpr std::int32_t kAmount = 50;
constexpr float kPeerAmount = kAmount / 100.0f;

std::shared_ptr<ET::ETEffect> MakeUnsharp(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("4_2_1", input,
                      {Param("_Radius", ET::ETParamType::Int, kRadius), Param("_Amount", ET::ETParamType::Int, kAmount)});
}

// The blur 4_2_1 runs, on its own: 4_0_3 at three times the radius, both directions.
std::shared_ptr<ET::ETEffect> MakeBlurChild(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("4_0_3", input,
                      {Param("_Intensity", ET::ETParamType::Double, 3.0 * kRadius),
                       Param("_Mode", ET::ETParamType::Int, std::int32_t{2})});
}

FloatImage MovitUnsharpBlur(float radius, const FloatImage& probe) {
    UnsharpSettings settings;
    settings.radius = radius;
    settings.amount = kPeerAmount;
    FloatImage out = MovitUnsharpMask::UnsharpFloat(kW, kH, settings, probe);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = ((1.0f + kPeerAmount) * probe[i] - out[i]) / kPeerAmount;
    return out;
}

// The odd box size whose standard deviation is nearest sigma, within unsharp's 3 .. 23.
int BoxSizeFor(double sigma) {
    const double n = std::sqrt(12.0 * sigma * sigma + 1.0);
    int odd = 2 * static_cast<int>(std::lround((n - 1.0) / 2.0)) + 1;
    return std::clamp(odd, 3, 23);
}

PeerSetting g_movitRadius;
int g_boxSize = 3;

EffectFixture& Unsharp() {
    static EffectFixture f(MakeUnsharp);
    return f;
}

void BM_Engine4_2_1(benchmark::State& state) {
    auto& f = Unsharp();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

MovitUnsharpMask& Movit() {
    static MovitUnsharpMask movit(kW, kH, UnsharpSettings{g_movitRadius.value, kPeerAmount}, FrameBytes());
    return movit;
}
// Each peer's picture of the timed frame against the engine's.
orvik::bench::PictureDifference g_movitDiff, g_unsharpDiff;

void BM_MovitUnsharpMask(benchmark::State& state) {
    MovitUnsharpMask& movit = Movit();
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_movitDiff);
}

std::unique_ptr<UnsharpFilter> g_filter;

// The filter at the box size for sigma, or the largest size below it that the filter accepts.
void MakeFilter(double sigma) {
    for (int n = BoxSizeFor(sigma); n >= 3; n -= 2) {
        try {
            g_filter = std::make_unique<UnsharpFilter>(kW, kH, n, kPeerAmount, FrameBytes());
            g_boxSize = n;
            return;
        } catch (const std::exception&) {
        }
    }
    throw std::runtime_error("FFmpeg unsharp accepts no window size");
}

void BM_FFmpegUnsharp(benchmark::State& state) {
    for (auto _ : state) g_filter->Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_unsharpDiff);
}

BENCHMARK(BM_Engine4_2_1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitUnsharpMask)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FFmpegUnsharp)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;

    const double sigma =
        ReadSigma("4_0_3 _Intensity 30 _Mode 2", [](const FloatImage& probe) { return RenderFloat(MakeBlurChild, probe); })
            .Sigma();
    if (!(sigma > 0.0)) {
        std::fprintf(stderr, "bench_unsharp_vs_peers: 4_0_3 at slider 30 does not spread the probes\n");
        return 1;
    }
    g_movitRadius = MatchSigma("Movit UnsharpMaskEffect radius", sigma, [](float radius) {
        return ReadSigma("Movit UnsharpMaskEffect blur", [radius](const FloatImage& in) { return MovitUnsharpBlur(radius, in); });
    });
    MakeFilter(sigma);
    {
        const std::vector<std::uint8_t> engine = Unsharp().Picture();
        Movit().MakeCurrent();
        Movit().RenderAndFinish();
        const std::vector<std::uint8_t> movit = Movit().ReadBack();
        Movit().Restore();
        g_movitDiff = orvik::bench::ComparePictures(engine, movit);
        // unsharp's window stops far short of the engine's blur (see above), so its picture
        // differs by more than rounding; the figure says by how much.
        g_unsharpDiff = orvik::bench::ComparePictures(engine, g_filter->RunAndReadBack());
        std::printf("picture difference to 4_2_1 (levels): Movit UnsharpMaskEffect mean %.3f max %d; "
                    "FFmpeg unsharp mean %.3f max %d\n",
                    g_movitDiff.mean, g_movitDiff.max, g_unsharpDiff.mean, g_unsharpDiff.max);
    }

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("4_2_1 _Radius %d _Amount %d: blur sigma %.3f; Movit radius %.3f (measured sigma %.3f), amount %.2f; "
                "unsharp msize %d (box sigma %.3f), amount %.2f\n",
                kRadius, kAmount, sigma, g_movitRadius.value, g_movitRadius.measured, kPeerAmount, g_boxSize,
                std::sqrt((g_boxSize * g_boxSize - 1.0) / 12.0), kPeerAmount);
    reporter.PrintRatio("4_2_1 / Movit UnsharpMaskEffect", "BM_Engine4_2_1", "BM_MovitUnsharpMask", 1.0);
    reporter.PrintRatio("4_2_1 / FFmpeg unsharp", "BM_Engine4_2_1", "BM_FFmpegUnsharp", 1.0);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_unsharp_vs_peers", Run, argc, argv); }
