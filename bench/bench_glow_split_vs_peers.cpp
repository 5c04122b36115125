// The glows 3_75_2 and 3_77_0 and the RGB split 3_40_0 on a 1080x1920 RGBA frame on the engine's
// GLES context, each created by key through the effect factory and rendered as a root effect (as a
// host layer renders it: the parameters applied, then the passes), against:
//   - Movit's GlowEffect, for each glow at a radius of the same spread (below), on a desktop OpenGL 3.3
//     core context of its own (bench/peers/GlowPeer.h, bench/peers/MovitContext.h; the engine's
//     context made current again after every Movit run);
//   - FFmpeg's rgbashift through libavfilter, for the split, at the shifts of its channel offsets,
//     on the frame in CPU memory converted once to planar gbrap outside the timing (the filter
//     works on planar RGB only; bench/peers/RgbShiftPeer.h), the graph's threads at libavfilter's
//     default (the tool prints the CPU count).
// The GPU paths end every iteration with glFinish, so the GPU work is inside the timing; nothing is
// read back. Each benchmark is repeated in random interleaved order and the tool prints, from the
// medians of one run, the ratios engine / peer (target below 1).
//
// The settings timed.
//   - 3_75_2: `_Radius` 100 (the middle of the 0..200 blur scale its Gaussian takes), `_BlendMode`
//     20 (the glow added over the input, as Movit's GlowEffect lays its glow over the input), the
//     other parameters at their defaults (`_Threshold` 0.6, `_Intensity` 1, `_Mode` 0 RGB,
//     `_GlowColors` 0 the picture's own colours).
//   - 3_77_0: its defaults (`_Strength` 30, `_Threshold` 0.6, `_Intensity` 2, `_Color` white).
//   - 3_40_0: `_Strength` 0.1, `_Angle` 0, `_Type` 0 (red stays in place), `_Mode` 0, the normal
//     look, three passes over two input-sized temporaries (the schema's default mode 1, the dark
//     look, is one pass; the normal look is the one that matches a plain channel shift).
//
// Movit's radius for each glow. Movit's GlowEffect blurs the highlights above its cut-off with one
// BlurEffect of its `radius` and adds them onto the input; its `highlight_cutoff` is the glow's
// `_Threshold` (0.6 for both) and `blurred_mix_amount` 1 while the spread is matched (then the
// weight that adds as much light to the timed frame as the glow does, MatchGlowAmount in
// bench/GlowWidthSupport.h, printed; it leaves the spread and the cost alone). The glows blur differently, and rather
// than carry their curves over by hand the tool measures the spread each one makes and gives
// Movit the radius of the same spread (above a few pixels Movit's time depends little on it: its
// blur is a fixed number of taps over a down-scaled copy):
//   - 3_75_2 hands `_Radius` to its Gaussian 4_0_3 as the `_Intensity` of its 0..200 scale (a pass
//     count and a per-pass strength), drawn on temporaries of half the output's size (the
//     output's larger side exceeds 480), so its spread in frame pixels is twice the Gaussian's on
//     the 540x960 working copy. Matched on the glow itself: the light it lays outside an opaque
//     white 129x129 square on black, fitted with a Gaussian-blurred square
//     (bench/GlowWidthSupport.h, as bench_kawase_glow does for 3_27_4), Movit's radius searched
//     until its fitted sigma is within 2 % of the glow's.
//   - 3_77_0 hands `_Strength` to the dual Kawase blur 4_6_8 (mode 0), whose strength curve sets
//     the pass count and the blur size of its pyramid, and keeps the part of the blurred copy whose
//     luma is above `_Threshold`. Around an isolated bright shape the blurred copy is at most about
//     half as bright as the shape beyond its edge, below the default threshold, so the square probe
//     finds no light outside the square to fit; the match is made on the blur instead: the sigma
//     of 4_6_8 at `_Intensity` 30, mode 0 (as 3_77_0's setup gives it) on the probes of
//     bench/BlurSpreadSupport.h, made opaque (4_6_8 weights the colour by alpha), and Movit's
//     BlurEffect radius of the same measured sigma, scaled once when it misses by more than 2 %
//     (as bench_kawase_glow matches 4_6_5).
//
// rgbashift's shifts for the split. Rendered as a root effect without an enlarged canvas, 3_40_0
// uses its `_Strength` unchanged: the non-centre channels are displaced along `_Angle` by the
// strength in texture space of the output, 0.1 x 1080 = 108 pixels here, one each way. The tool
// measures the offsets instead of assuming them: the same white square goes through 3_40_0 in float
// and the centroid of each channel, against the square's centre, gives its offset in pixels of the
// buffer; rgbashift's rh, rv, gh, gv, bh and bv are those offsets rounded, with the sign of
// rgbashift's own shift (found once by shifting the square's green by 16 pixels), and the square
// shifted by the chosen rgbashift is measured the same way and printed beside the engine's.
//
// For reading the engine's times, the tool also prints the draws of one render of each effect
// (recorded with DrawRecorder): every kind of draw (shader and pass, or a plain copy, and the
// target's size) with its count, and the pixels drawn in all; and it times, for information, the
// engine's plain copy of the frame into the 8-bit target (the floor of one full-frame pass on this
// GPU) and prints its ratio to rgbashift.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/BlurSpreadSupport.h"
#include "bench/GlowWidthSupport.h"
#include "bench/peers/BlurPeers.h"
#include "bench/peers/GlowPeer.h"
#include "bench/peers/RgbShiftPeer.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::ChannelShift;
using orvik::bench::peers::MovitBlur;
using orvik::bench::peers::FilterChain;
using orvik::bench::peers::RgbashiftFilter;

constexpr double kGlowRadius = 100.0;      // 3_75_2 `_Radius`
constexpr double kFastGlowStrength = 30.0;  // 3_77_0 `_Strength`, its default
constexpr std::int32_t kGlowBlendAdd = 20;  // 3_75_2 `_BlendMode`
constexpr float kGlowThreshold = 0.6f;      // `_Threshold` of both glows, at their defaults
constexpr double kSplitStrength = 0.1;      // 3_40_0 `_Strength`
constexpr std::int32_t kSplitMode = 0;      // 3_40_0 `_Mode`: the normal look
constexpr int kMaxShift = 255;              // rgbashift's largest shift

// ---- The engine's sides -----------------------------------------------------------------------------

std::shared_ptr<ET::ETEffect> MakeGlow3_75_2(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("3_75_2", input,
                      {Param("_Radius", ET::ETParamType::Double, kGlowRadius),
                       Param("_BlendMode", ET::ETParamType::Int, kGlowBlendAdd)});
}

std::shared_ptr<ET::ETEffect> MakeGlow3_77_0(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("3_77_0", input, {});
}

// 3_77_0's blur alone: 4_6_8 as 3_77_0's setup configures it (strength, mode 0).
std::shared_ptr<ET::ETEffect> MakeBlurOf3_77_0(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("4_6_8", input,
                      {Param("_Intensity", ET::ETParamType::Double, kFastGlowStrength),
                       Param("_Mode", ET::ETParamType::Int, std::int32_t{0})});
}

std::shared_ptr<ET::ETEffect> MakeSplit3_40_0(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("3_40_0", input,
                      {Param("_Strength", ET::ETParamType::Double, kSplitStrength),
                       Param("_Angle", ET::ETParamType::Double, 0.0),
                       Param("_Type", ET::ETParamType::Int, std::int32_t{0}),
                       Param("_Mode", ET::ETParamType::Int, kSplitMode)});
}

// ---- Channel offsets --------------------------------------------------------------------------------

// The centroid of each colour channel of `img` (RGBA, kW x kH, 4 values a pixel) against the centre
// of the kBoxSide square, in pixels of the buffer: {dx, dy} for red, green and blue.
template <class T>
std::array<std::array<double, 2>, 3> ChannelOffsets(const std::vector<T>& img, double scale) {
    const double cx = kW / 2 - kBoxSide / 2 + (kBoxSide - 1) / 2.0, cy = kH / 2 - kBoxSide / 2 + (kBoxSide - 1) / 2.0;
    std::array<std::array<double, 2>, 3> d{};
    for (int c = 0; c < 3; ++c) {
        double m = 0, sx = 0, sy = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const double v = static_cast<double>(img[(static_cast<std::size_t>(y) * kW + x) * 4 + c]) * scale;
                m += v;
                sx += v * x;
                sy += v * y;
            }
        if (m <= 0) throw std::runtime_error("bench: a channel of the shifted square is black everywhere");
        d[c] = {sx / m - cx, sy / m - cy};
    }
    return d;
}

void PrintOffsets(const char* who, const std::array<std::array<double, 2>, 3>& d) {
    std::printf("%s: channel offsets (pixels of the buffer) R (%.2f, %.2f) G (%.2f, %.2f) B (%.2f, %.2f)\n", who, d[0][0],
                d[0][1], d[1][0], d[1][1], d[2][0], d[2][1]);
}

std::array<std::array<double, 2>, 3> RgbashiftOffsets(const ChannelShift& shift) {
    return ChannelOffsets(RgbashiftFilter::ShiftRgba(kW, kH, shift, ToBytes(OpaqueSquare(kBoxSide))), 1.0 / 255.0);
}

int ClampShift(double pixels, bool* clamped) {
    const long n = std::lround(pixels);
    if (n > kMaxShift || n < -kMaxShift) *clamped = true;
    return static_cast<int>(std::clamp<long>(n, -kMaxShift, kMaxShift));
}

// rgbashift's shifts that reproduce the engine's offsets `d`, the sign of its own shift measured
// once along each axis.
ChannelShift ShiftFor(const std::array<std::array<double, 2>, 3>& d) {
    ChannelShift probeX, probeY;
    probeX.gh = 16;
    probeY.gv = 16;
    const double signX = RgbashiftOffsets(probeX)[1][0] < 0 ? -1.0 : 1.0;
    const double signY = RgbashiftOffsets(probeY)[1][1] < 0 ? -1.0 : 1.0;
    bool clamped = false;
    ChannelShift s;
    s.rh = ClampShift(signX * d[0][0], &clamped);
    s.rv = ClampShift(signY * d[0][1], &clamped);
    s.gh = ClampShift(signX * d[1][0], &clamped);
    s.gv = ClampShift(signY * d[1][1], &clamped);
    s.bh = ClampShift(signX * d[2][0], &clamped);
    s.bv = ClampShift(signY * d[2][1], &clamped);
    std::printf("rgbashift: a green shift of +16 moves it by %+.0f x, %+.0f y%s\n", signX * 16, signY * 16,
                clamped ? "; some offsets are beyond its 255 pixels and were clamped" : "");
    return s;
}

// ---- Fixtures and benchmarks ------------------------------------------------------------------------

GlowMatch g_movit3_75_2;
PeerSetting g_movit3_77_0;
ChannelShift g_shift;

EffectFixture& Glow3_75_2() {
    static EffectFixture f(MakeGlow3_75_2);
    return f;
}

EffectFixture& Glow3_77_0() {
    static EffectFixture f(MakeGlow3_77_0);
    return f;
}

EffectFixture& Split3_40_0() {
    static EffectFixture f(MakeSplit3_40_0);
    return f;
}

void RunEngine(EffectFixture& f, benchmark::State& state) {
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void RunMovitGlow(MovitGlow& movit, benchmark::State& state) {
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

// Movit's blurred_mix_amount for each glow, matched to the light the glow adds to the timed frame
// (MatchGlowAmount, GlowWidthSupport.h) in MatchStrengths.
float g_mix3_75_2 = 1.0f, g_mix3_77_0 = 1.0f;

MovitGlow& MovitAs3_75_2() {
    static MovitGlow movit(kW, kH, MovitGlowSettings(g_movit3_75_2.radius, kGlowThreshold, g_mix3_75_2), FrameBytes());
    return movit;
}

MovitGlow& MovitAs3_77_0() {
    static MovitGlow movit(kW, kH, MovitGlowSettings(g_movit3_77_0.value, kGlowThreshold, g_mix3_77_0), FrameBytes());
    return movit;
}

float MatchStrength(EffectFixture& f, float radius) {
    MovitGlow atOne(kW, kH, MovitGlowSettings(radius, kGlowThreshold), FrameBytes());
    return MatchGlowAmount(FrameBytes(), f.Picture(), MovitPicture(atOne));
}

void MatchStrengths() {
    g_mix3_75_2 = MatchStrength(Glow3_75_2(), g_movit3_75_2.radius);
    g_mix3_77_0 = MatchStrength(Glow3_77_0(), g_movit3_77_0.value);
    std::printf("Movit GlowEffect blurred_mix_amount matched to the light each glow adds to the timed frame: as 3_75_2 %.3f, "
                "as 3_77_0 %.3f\n",
                static_cast<double>(g_mix3_75_2), static_cast<double>(g_mix3_77_0));
}

RgbashiftFilter& Rgbashift() {
    static RgbashiftFilter filter(kW, kH, g_shift, FrameBytes());
    return filter;
}

// Each peer's picture of the timed frame against its effect's. The glows are other algorithms
// than Movit's (the spread and the light added are matched, not where the light goes), so their
// pictures differ by more than rounding; rgbashift moves whole pixels where 3_40_0 samples between them.
orvik::bench::PictureDifference g_diff3_75_2, g_diff3_77_0, g_diff3_40_0;

orvik::bench::PictureDifference MovitDifference(EffectFixture& f, MovitGlow& movit) {
    const std::vector<std::uint8_t> engine = f.Picture();
    movit.MakeCurrent();
    movit.RenderAndFinish();
    const std::vector<std::uint8_t> peer = movit.ReadBack();
    movit.Restore();
    return orvik::bench::ComparePictures(engine, peer);
}

void MeasurePeerDifferences() {
    g_diff3_75_2 = MovitDifference(Glow3_75_2(), MovitAs3_75_2());
    g_diff3_77_0 = MovitDifference(Glow3_77_0(), MovitAs3_77_0());
    g_diff3_40_0 = orvik::bench::ComparePictures(Split3_40_0().Picture(), Rgbashift().RunAndReadBack());
    std::printf("picture difference (levels): 3_75_2 / Movit GlowEffect mean %.3f max %d; 3_77_0 / Movit GlowEffect "
                "mean %.3f max %d; 3_40_0 / rgbashift mean %.3f max %d\n",
                g_diff3_75_2.mean, g_diff3_75_2.max, g_diff3_77_0.mean, g_diff3_77_0.max, g_diff3_40_0.mean, g_diff3_40_0.max);
}

void BM_Engine3_75_2Radius100Add(benchmark::State& state) { RunEngine(Glow3_75_2(), state); }

void BM_MovitGlowAs3_75_2(benchmark::State& state) {
    RunMovitGlow(MovitAs3_75_2(), state);
    orvik::bench::ReportPictureDifference(state, g_diff3_75_2);
}

void BM_Engine3_77_0Defaults(benchmark::State& state) { RunEngine(Glow3_77_0(), state); }

void BM_MovitGlowAs3_77_0(benchmark::State& state) {
    RunMovitGlow(MovitAs3_77_0(), state);
    orvik::bench::ReportPictureDifference(state, g_diff3_77_0);
}

void BM_Engine3_40_0Strength01Mode0(benchmark::State& state) { RunEngine(Split3_40_0(), state); }

void BM_EngineCopyFloor(benchmark::State& state) {
    auto& f = Split3_40_0();
    for (auto _ : state) {
        orvik::gpu::Graphics::Blit(f.frame, f.out);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_FFmpegRgbashift(benchmark::State& state) {
    RgbashiftFilter& filter = Rgbashift();
    filter.Run();  // first frame outside the timing
    for (auto _ : state) filter.Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_diff3_40_0);
}

BENCHMARK(BM_Engine3_75_2Radius100Add)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitGlowAs3_75_2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Engine3_77_0Defaults)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitGlowAs3_77_0)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Engine3_40_0Strength01Mode0)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineCopyFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FFmpegRgbashift)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

GlowMatch MatchEngineGlow(const char* who, const EffectMaker& make) {
    const GlowWidth glow = MeasureGlow(who, RenderFloat(make, OpaqueSquare(kBoxSide)), kBoxSide);
    if (!(glow.amplitude > 0.0 && glow.fitSigma > 1.0 && glow.fitSigma < 599.0))
        throw std::runtime_error(std::string(who) + " lays no measurable glow around the probe");
    GlowMatch m = MatchGlow(glow.fitSigma, kGlowThreshold);
    std::printf("%s: glow fitted sigma %.3f; Movit GlowEffect radius %.3f (fitted sigma %.3f), highlight_cutoff %.2f, "
                "blurred_mix_amount 1 while matching the width\n",
                who, glow.fitSigma, m.radius, m.measured.fitSigma, kGlowThreshold);
    return m;
}

// The probe with every pixel opaque.
FloatImage Opaque(FloatImage img) {
    for (std::size_t i = 3; i < img.size(); i += 4) img[i] = 1.0f;
    return img;
}

PeerSetting MatchBlurOf3_77_0() {
    const double sigma =
        ReadSigma("4_6_8 _Intensity 30 _Mode 0", [](const FloatImage& probe) { return RenderFloat(MakeBlurOf3_77_0, Opaque(probe)); })
            .Sigma();
    if (!(sigma >= 1.0)) throw std::runtime_error("4_6_8 at 30 spreads the probes by less than a pixel");
    const PeerSetting m = MatchSigma("Movit BlurEffect radius", sigma, [](float radius) {
        return ReadSigma("Movit BlurEffect",
                         [radius](const FloatImage& in) { return MovitBlur::BlurFloat(kW, kH, radius, Opaque(in)); });
    });
    std::printf("3_77_0 defaults: blur sigma %.3f; Movit GlowEffect radius %.3f (its blur's measured sigma %.3f), "
                "highlight_cutoff %.2f, blurred_mix_amount 1 while matching the width\n",
                sigma, m.value, m.measured, kGlowThreshold);
    return m;
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;

    g_movit3_75_2 = MatchEngineGlow("3_75_2 _Radius 100 _BlendMode 20", MakeGlow3_75_2);
    g_movit3_77_0 = MatchBlurOf3_77_0();

    const auto engineOffsets = ChannelOffsets(RenderFloat(MakeSplit3_40_0, OpaqueSquare(kBoxSide)), 1.0);
    PrintOffsets("3_40_0 _Strength 0.1 _Mode 0", engineOffsets);
    g_shift = ShiftFor(engineOffsets);
    PrintOffsets(orvik::bench::peers::RgbashiftOptions(g_shift).c_str(), RgbashiftOffsets(g_shift));
    {
        RgbashiftFilter filter(kW, kH, g_shift, FrameBytes());
        std::printf("rgbashift graph: %s; threads: libavfilter default, %d CPUs counted\n", filter.Describe().c_str(),
                    FilterChain::CpuCount());
    }

    PrintDraws("3_75_2 _Radius 100 _BlendMode 20", Glow3_75_2());
    PrintDraws("3_77_0 defaults", Glow3_77_0());
    PrintDraws("3_40_0 _Strength 0.1 _Mode 0", Split3_40_0());
    MatchStrengths();
    MeasurePeerDifferences();

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("3_75_2 _Radius 100 _BlendMode 20: Movit GlowEffect radius %.3f (fitted sigma %.3f)\n", g_movit3_75_2.radius,
                g_movit3_75_2.measured.fitSigma);
    std::printf("3_77_0 defaults: Movit GlowEffect radius %.3f (its blur's measured sigma %.3f)\n", g_movit3_77_0.value,
                g_movit3_77_0.measured);
    std::printf("3_40_0 _Strength 0.1 _Mode 0 (normal, 3 passes): %s\n", orvik::bench::peers::RgbashiftOptions(g_shift).c_str());
    reporter.PrintRatio("3_75_2 / Movit GlowEffect", "BM_Engine3_75_2Radius100Add", "BM_MovitGlowAs3_75_2", 1.0);
    reporter.PrintRatio("3_77_0 / Movit GlowEffect", "BM_Engine3_77_0Defaults", "BM_MovitGlowAs3_77_0", 1.0);
    reporter.PrintRatio("3_40_0 / FFmpeg rgbashift", "BM_Engine3_40_0Strength01Mode0", "BM_FFmpegRgbashift", 1.0);
    std::printf("for information, not a target:\n");
    reporter.PrintRatio("engine plain copy of the frame / FFmpeg rgbashift", "BM_EngineCopyFloor", "BM_FFmpegRgbashift", 1.0);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_glow_split_vs_peers", Run, argc, argv); }
