// The high-pass 3_23_0 and the gamma exposure 3_22_1 on a 1080x1920 RGBA frame on the engine's
// GLES context, each against its nearest Movit effect (on a desktop OpenGL 3.3 core context of its
// own, made through EGL on the same surfaceless llvmpipe display: bench/peers/MovitContext.h).
// Four benchmarks over the same frame (every pixel different, opaque), each side into an 8-bit
// target of the frame's size, every iteration ending with glFinish so that the GPU work is inside
// the timing (neither side reads pixels back while timed):
//   - 3_23_0 made by key at its defaults, `_Intensity` 8 and `_Iterations` 3, rendered as a root
//     effect (as a host layer renders it: the parameters applied, its dual Kawase child 4_6_3 into
//     a temporary, then its own pass);
//   - Movit's UnsharpMaskEffect with the blur radius matched as below and `amount` 1
//     (output = 2 input - blur: the input with the high-pass detail added at unit weight, where
//     3_23_0 lays its high pass input - blur + 0.5 over the input in overlay; the amount only
//     weights Movit's final mix and does not change its work);
//   - 3_22_1 made by key with `_Intensity` 0.5, `_Offset` 0.05 and `_GammaCorrection` 1.4,
//     rendered as a root effect;
//   - Movit's LiftGammaGainEffect with the lift, gamma and gain matched as below.
// The tool prints, from the medians of one run, the ratios engine / Movit (target below 1). The
// repetitions run interleaved in random order (the machine may be shared: a load that comes and
// goes then falls on every benchmark alike).
//
// The high-pass's radius. 3_23_0 hands its `_Intensity` (8) to 4_6_3 as `_BlurSize` and its
// `_Iterations` (3) unchanged: three down passes (full size, half, quarter) and three up passes
// back, every tap at h = s / 2 texels of the pass's source, s = 8 (min(W, H) / 480) = 18 on this
// frame, so h = 9 source texels. Per axis, a down pass has the variance h^2 / 2 (the centre at 1/2,
// the four diagonal taps at 1/8 each), an up pass 4 h^2 / 3 (the axis taps at 2h, 1/12 each, the
// diagonal ones at h, 1/6 each), and a bilinear read between two texels adds 1/4 (a half-size down
// pass) or 3/16 (an up pass) of the source texel squared. In full-size pixels: down 40.5 + 40.75 +
// 163, up (from the quarter level, h = 36) 1728 + 3, (h = 18) 432 + 0.75, (h = 9) 108: a variance
// of about 2516, sigma about 50 pixels. The tool does not take that estimate on trust: as
// bench_kawase_glow does, it measures the standard deviation of 4_6_3's response at `_BlurSize` 8,
// `_Iterations` 3 (bench/BlurSpreadSupport.h: a bright 129x129 square, its own variance taken
// off, read back from a float target), and measures Movit's blur inside UnsharpMaskEffect
// itself: from the float output o of the mask on the probe p, blur = ((1 + amount) p - o) / amount.
// Movit's `radius` starts at the 4_6_3 sigma and is scaled once by the ratio of the sigmas when the
// measured one misses by more than 2 %. (Movit's blur is a fixed number of taps over a down-scaled
// copy, so its time barely depends on the radius.)
//
// The gamma exposure's equivalent. 3_22_1 computes (x 2^I + O)^(1/G) (negative bases clamped to
// 0), here (1.4142 x + 0.05)^(1 / 1.4). LiftGammaGainEffect computes, per channel of a linear x,
// (gain (lift + (1 - lift) x^(1/2.2))^2.2)^(1/gamma): the same 1/gamma power of an exposed value,
// but its lift is applied in gamma-2.2 space, so no setting makes the two curves identical. The
// chosen one: gamma = G = 1.4, gain = 2^I + O (white goes where 3_22_1 puts it) and
// lift = (O / gain)^(1/2.2) (black too), the same in all three channels. The tool runs both on a
// grey ramp of the 256 8-bit levels in float and prints how far apart the two curves are; the
// timing does not depend on the values (one pass of a pow per channel on either side).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/BlurSpreadSupport.h"
#include "bench/peers/TonePeers.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::LiftGammaGainSettings;
using orvik::bench::peers::MovitLiftGammaGain;
using orvik::bench::peers::MovitUnsharpMask;
using orvik::bench::peers::UnsharpSettings;

constexpr const char* kHighPassKey = "3_23_0";
constexpr const char* kBlurChildKey = "4_6_3";
constexpr const char* kExposureKey = "3_22_1";

// 3_23_0's schema defaults.
constexpr double kHighPassIntensity = 8.0;
constexpr std::int32_t kHighPassIterations = 3;
// The unsharp mask's weight of the detail.
constexpr float kUnsharpAmount = 1.0f;

// 3_22_1's values in this bench.
constexpr double kExposureIntensity = 0.5;
constexpr double kExposureOffset = 0.05;
constexpr double kExposureGamma = 1.4;

// ---- The engine's sides -----------------------------------------------------------------------------

std::shared_ptr<ET::ETEffect> MakeHighPass(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect(kHighPassKey, input,
                      {Param("_Intensity", ET::ETParamType::Double, kHighPassIntensity),
                       Param("_Iterations", ET::ETParamType::Int, kHighPassIterations)});
}

// The blur 3_23_0 runs, on its own: what its `_Intensity` and `_Iterations` become in the child.
std::shared_ptr<ET::ETEffect> MakeBlurChild(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect(kBlurChildKey, input,
                      {Param("_BlurSize", ET::ETParamType::Double, kHighPassIntensity),
                       Param("_Iterations", ET::ETParamType::Int, kHighPassIterations)});
}

std::shared_ptr<ET::ETEffect> MakeExposure(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect(kExposureKey, input,
                      {Param("_Intensity", ET::ETParamType::Double, kExposureIntensity),
                       Param("_Offset", ET::ETParamType::Double, kExposureOffset),
                       Param("_GammaCorrection", ET::ETParamType::Double, kExposureGamma)});
}

// ---- The unsharp mask's blur ------------------------------------------------------------------------

// Movit's blur as UnsharpMaskEffect applies it: ((1 + amount) p - o) / amount on every value.
FloatImage MovitUnsharpBlur(float radius, const FloatImage& probe) {
    UnsharpSettings settings;
    settings.radius = radius;
    settings.amount = kUnsharpAmount;
    FloatImage out = MovitUnsharpMask::UnsharpFloat(kW, kH, settings, probe);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = ((1.0f + kUnsharpAmount) * probe[i] - out[i]) / kUnsharpAmount;
    return out;
}

// ---- The gamma exposure's equivalent ----------------------------------------------------------------

double ExposureCurve(double x) {
    return std::pow(std::max(x * std::exp2(kExposureIntensity) + kExposureOffset, 0.0), 1.0 / kExposureGamma);
}

LiftGammaGainSettings MatchedGrade() {
    const double gain = std::exp2(kExposureIntensity) + kExposureOffset;
    const double lift = std::pow(kExposureOffset / gain, 1.0 / 2.2);
    LiftGammaGainSettings s;
    s.lift.fill(static_cast<float>(lift));
    s.gamma.fill(static_cast<float>(kExposureGamma));
    s.gain.fill(static_cast<float>(gain));
    return s;
}

// Opaque grey; the pixel in column x has the level x mod 256 in every row (so the sides' row
// orders do not matter).
FloatImage GreyRamp() {
    FloatImage img(static_cast<std::size_t>(kW) * kH * 4);
    for (std::size_t i = 0; i < img.size() / 4; ++i) {
        const float v = static_cast<float>(i % kW % 256) / 255.0f;
        img[4 * i + 0] = img[4 * i + 1] = img[4 * i + 2] = v;
        img[4 * i + 3] = 1.0f;
    }
    return img;
}

// How far each side is from 3_22_1's curve, and from the other, over the 256 levels (red channel
// of the first row's first 256 pixels).
void CompareCurves() {
    const FloatImage ramp = GreyRamp();
    const FloatImage engine = RenderFloat(MakeExposure, ramp);
    const FloatImage movit = MovitLiftGammaGain::GradeFloat(kW, kH, MatchedGrade(), ramp);
    double engineOff = 0, movitOff = 0, apart = 0;
    int worst = 0;
    for (int level = 0; level < 256; ++level) {
        const double expected = ExposureCurve(level / 255.0);
        const double e = engine[4 * static_cast<std::size_t>(level)];
        const double m = movit[4 * static_cast<std::size_t>(level)];
        engineOff = std::max(engineOff, std::abs(e - expected));
        movitOff = std::max(movitOff, std::abs(m - expected));
        if (std::abs(e - m) > apart) {
            apart = std::abs(e - m);
            worst = level;
        }
    }
    const LiftGammaGainSettings g = MatchedGrade();
    std::printf("3_22_1 (%.2f, %.2f, %.2f): (x 2^I + O)^(1/G); Movit LiftGammaGainEffect lift %.4f, gamma %.4f, gain %.4f\n",
                kExposureIntensity, kExposureOffset, kExposureGamma, g.lift[0], g.gamma[0], g.gain[0]);
    std::printf("over the 256 levels: 3_22_1 within %.4f of its curve, Movit within %.4f of it; the two at most %.4f apart "
                "(level %d)\n",
                engineOff, movitOff, apart, worst);
}

// ---- Fixtures and benchmarks ------------------------------------------------------------------------

PeerSetting g_movitRadius;

EffectFixture& HighPass() {
    static EffectFixture f(MakeHighPass);
    return f;
}

EffectFixture& Exposure() {
    static EffectFixture f(MakeExposure);
    return f;
}

void BM_Engine3_23_0Defaults(benchmark::State& state) {
    auto& f = HighPass();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

MovitUnsharpMask& MovitHighPass() {
    static MovitUnsharpMask movit(kW, kH, UnsharpSettings{g_movitRadius.value, kUnsharpAmount}, FrameBytes());
    return movit;
}

MovitLiftGammaGain& MovitGrade() {
    static MovitLiftGammaGain movit(kW, kH, MatchedGrade(), FrameBytes());
    return movit;
}

// Each Movit picture of the timed frame against its effect's. The unsharp mask adds the detail
// at unit weight where 3_23_0 lays it over the input in overlay (see above), so those two pictures
// differ by more than rounding; the grade follows 3_22_1's curve within the figures CompareCurves
// prints.
orvik::bench::PictureDifference g_highPassDiff, g_gradeDiff;

void MeasurePeerDifferences() {
    g_highPassDiff = orvik::bench::ComparePictures(HighPass().Picture(), MovitPicture(MovitHighPass()));
    g_gradeDiff = orvik::bench::ComparePictures(Exposure().Picture(), MovitPicture(MovitGrade()));
    std::printf("picture difference (levels): 3_23_0 / Movit UnsharpMaskEffect mean %.3f max %d; 3_22_1 / Movit "
                "LiftGammaGainEffect mean %.3f max %d\n",
                g_highPassDiff.mean, g_highPassDiff.max, g_gradeDiff.mean, g_gradeDiff.max);
}

void BM_MovitUnsharpMask(benchmark::State& state) {
    MovitUnsharpMask& movit = MovitHighPass();
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_highPassDiff);
}

void BM_Engine3_22_1Gamma(benchmark::State& state) {
    auto& f = Exposure();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_MovitLiftGammaGain(benchmark::State& state) {
    MovitLiftGammaGain& movit = MovitGrade();
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_gradeDiff);
}

BENCHMARK(BM_Engine3_23_0Defaults)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitUnsharpMask)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Engine3_22_1Gamma)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitLiftGammaGain)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;

    // The high-pass: the sigma of its blur, and Movit's radius for it.
    const double sigma =
        ReadSigma("4_6_3 _BlurSize 8 _Iterations 3", [](const FloatImage& probe) { return RenderFloat(MakeBlurChild, probe); })
            .Sigma();
    if (!(sigma >= 1.0)) {
        std::fprintf(stderr, "bench_tone_highpass: 4_6_3 spreads the probes by less than a pixel\n");
        return 1;
    }
    g_movitRadius = MatchSigma("Movit UnsharpMaskEffect radius", sigma, [](float radius) {
        return ReadSigma("Movit UnsharpMaskEffect blur", [radius](const FloatImage& in) { return MovitUnsharpBlur(radius, in); });
    });

    // The gamma exposure: how close Movit's curve comes.
    CompareCurves();
    MeasurePeerDifferences();

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("3_23_0 defaults: blur sigma %.3f; Movit UnsharpMaskEffect radius %.3f (measured sigma %.3f), amount %.1f\n",
                sigma, g_movitRadius.value, g_movitRadius.measured, kUnsharpAmount);
    reporter.PrintRatio("3_23_0 defaults / Movit UnsharpMaskEffect", "BM_Engine3_23_0Defaults", "BM_MovitUnsharpMask", 1.0);
    reporter.PrintRatio("3_22_1 gamma exposure / Movit LiftGammaGainEffect", "BM_Engine3_22_1Gamma", "BM_MovitLiftGammaGain", 1.0);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_tone_highpass", Run, argc, argv); }
