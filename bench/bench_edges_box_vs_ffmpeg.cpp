// Three effects on a 1080x1920 RGBA frame on the engine's GLES context, each against one FFmpeg
// filter run in-process through libavfilter (bench/peers/EdgeBoxPeers.h, PlanarFilter):
//   4_7_0 box blur at strength 100            against boxblur of the same spread;
//   4_74_5 find edges (threshold version)     against edgedetect;
//   4_75_0 Scharr edge detection              against scharr.
//
// Timing. The engine's effects are created by key through the effect factory, fed a render
// texture holding the frame (the find-edges and Scharr effects take render-texture inputs only; the
// box blur gets the same input) and render into an 8-bit target; each iteration ends with glFinish,
// so the GPU work is inside the timing. The peers' frames are repacked from RGBA to the filter's
// planar format once, outside the timing; what is timed is the graph taking the frame and giving a
// new one (the source keeps its reference, so no filter works in place). The graphs' threads are
// libavfilter's default (as many as the CPUs libavutil counts; of the three filters only scharr has
// slice threading). The frame is BlurBenchSupport's: every pixel different, opaque. Each benchmark
// is repeated in random interleaved order and the tool prints, from the medians of one run, the
// ratios engine / FFmpeg (target below 1.0).
//
// Pixel formats of the peers.
// - boxblur on planar G, B, R, A (gbrap), every plane at the same radius and power: the engine's box
//   blur blurs all four channels alike.
// - edgedetect on planar G, B, R (gbrp) in its "canny" mode: each colour plane smoothed (5x5
//   Gaussian), its Sobel gradient thinned to one pixel and kept by two thresholds (the defaults, high
//   50 / 255). That is the closest to the find-edges effect's colour pass (pass 0: no inversion, no
//   desaturation), which marks each colour channel's edges: the per-channel 3x3 Sobel strength of
//   the picture smoothed by five reads per tap, strengths below `_Threshold` dropped. The effect is
//   run with its smoothing on (`_IntensityBlur` 1) and `_Threshold` 50 / 255, so it smooths and
//   thresholds as edgedetect does. edgedetect takes no alpha plane (its formats are grey, gbrp and
//   planar YUV), so the alpha stays out of the peer's work; the effect's output keeps the picture's
//   alpha. The effect finds the edges on a copy whose shorter side is 480 (a 480x853 copy of this
//   frame) and draws them at the output's full size; edgedetect works on the full 1080x1920. That
//   reduction is the effect's own design and part of what is compared.
// - scharr on one grey plane (gray), the frame's BT.601 luma: the Scharr effect's colour pass takes
//   the 3x3 Scharr gradient of the alpha-weighted BT.601 luma (the frame is opaque, so the plain
//   luma) and writes a grey, opaque edge map; scharr at its default scale 1 and delta 0 computes the
//   gradient magnitude of that one plane, normalised alike (a step of d across a pixel reads d on
//   both sides, as the step probe below shows). The effect's threshold, sharpness ramp, contrast and
//   brightness (its defaults) are a few more operations per pixel on that magnitude.
//
// Same spread for the box blur. 4_7_0 maps strength 100 to n = 10 cycles of size s = 0.53 + 0.47 x
// (100 - 50) / 50 = 1 and scales the count to the frame: S = 1080, count = n + trunc((S / 480 - 1)
// n 0.8) = 20, k = S / 480 x n / count = 1.125. Cycle i (0..19) draws a horizontal box pass at
// `_IntensityTransformation` k s (i + 1) and a vertical one at k s (i + 2); the result is taken
// after the last cycle's horizontal pass, so the picture gets 20 horizontal boxes of radii 1.125 x
// 1..20 and 19 vertical ones of radii 1.125 x 2..20 (the last vertical pass is drawn but not kept).
// One pass of radius t (the class header of 4_7_0, box_blur.glsl) averages 2 t + 1 pixels along
// its axis, the centre and floor(t) pixels on each side at weight 1 and the next ones at weight
// frac(t): for whole t the radius-t box of boxblur, variance t (t + 1) / 3. A chain of boxes has the
// sum of their variances, so the effect's nominal spread per axis is the square root of the sum over
// that axis's passes (printed), about 35.9 pixels on both axes. The tool also measures the effect's
// sigma on the probes of BlurSpreadSupport.h (the mean of x and y; the 8-bit targets between the
// passes make it differ a little from the nominal one). boxblur with radius r and power p applies p
// boxes of 2 r + 1 pixels along each axis, variance p r (r + 1) / 3 per axis. The peer keeps
// boxblur's default power 2 (`boxblur=r` is what a user of the filter writes, and boxblur's cost
// grows with the power, not with the radius, so a power as high as the engine's 20 passes would only
// slow the peer down) and takes the integer radius whose spread sqrt(2 r (r + 1) / 3) is nearest the
// measured sigma: r = 43 or 44 for a sigma near 35.9. Its spread is then measured on the same probes
// (16-bit planes, so the faint tails of the single-pixel probe are kept) and printed beside the
// engine's.
//
// Edges. Before timing, both sides of each edge comparison run once on a step probe (an opaque grey
// 0.2 frame with a 0.8 square of 129 pixels in the middle, its outermost ring of pixels at 0.5: on a
// bare one-pixel step the two pixels beside it have equal gradients, and edgedetect's thinning keeps
// neither): the tool prints how many pixels each marks (any colour channel more than 0.25 away from
// what it gives in a flat area) and how many of those lie more than 6 pixels from the square's
// outline (a detector marks the step and leaves flat areas flat, so that count should be zero on
// both sides; the counts themselves differ, since edgedetect thins its edges to one pixel).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/BlurSpreadSupport.h"
#include "bench/peers/EdgeBoxPeers.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::PlanarFilter;
using orvik::bench::peers::PlaneLayout;

// ---- The effects ---------------------------------------------------------------------------------

constexpr double kBoxStrength = 100.0;

std::shared_ptr<ET::ETEffect> MakeBoxBlur(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("4_7_0", input,
                      {Param("_Intensity", ET::ETParamType::Double, kBoxStrength), Param("_Scale", ET::ETParamType::Int, 1),
                       Param("_Style", ET::ETParamType::Int, 0), Param("_Repeat", ET::ETParamType::Int, 0)});
}

// The smoothing on (any radius above 0 costs the same five reads per tap) and a threshold of 50 / 255,
// edgedetect's default high threshold: edgedetect always smooths and thresholds.
constexpr double kEdgeSmoothing = 1.0, kEdgeThreshold = 50.0 / 255.0;

std::shared_ptr<ET::ETEffect> MakeFindEdges(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("4_74_5", input,
                      {Param("_IntensityBlur", ET::ETParamType::Double, kEdgeSmoothing),
                       Param("_Threshold", ET::ETParamType::Double, kEdgeThreshold), Param("_Type", ET::ETParamType::Int, 0),
                       Param("_Mode", ET::ETParamType::Int, 0), Param("_Opacity", ET::ETParamType::Double, 0.0)});
}

std::shared_ptr<ET::ETEffect> MakeScharr(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("4_75_0", input,
                      {Param("_Threshold", ET::ETParamType::Double, 0.25), Param("_Brightness", ET::ETParamType::Double, 1.0),
                       Param("_Contrast", ET::ETParamType::Double, 1.0), Param("_EdgeShape", ET::ETParamType::Double, 0.75),
                       Param("_Invert", ET::ETParamType::Int, 0)});
}

// Whether the effect of `key` is in this build; prints why not.
bool Loads(const char* key) {
    std::string why = "not created";
    try {
        auto effect = ET::ETEffectFactory::GetEffect(key);
        if (effect && effect->LoadEffectAsync("").GetResult()) return true;
    } catch (const std::exception& e) {
        why = e.what();
    }
    std::printf("%s: not available in this build (%s), its comparison is left out\n", key, why.c_str());
    return false;
}

// What one render of the fixture draws, summed up: "<n> draws: <count> x <pass or copy> into <w>x<h>, ...",
// in order of first appearance.
void PrintDraws(const char* who, RenderTextureFixture& f) {
    std::vector<std::string> kinds;
    std::map<std::string, int> counts;
    {
        orvik::gpu::DrawRecorder recorder;
        f.RenderOnce();
        glFinish();
        for (const auto& d : recorder.Draws()) {
            const std::string kind = (d.isCopy() ? std::string("copy") : "pass " + std::to_string(d.pass)) + " into " +
                                     std::to_string(d.target.width) + "x" + std::to_string(d.target.height);
            if (counts[kind]++ == 0) kinds.push_back(kind);
        }
    }
    std::string text;
    int total = 0;
    for (const auto& k : kinds) {
        text += (text.empty() ? "" : ", ") + std::to_string(counts[k]) + " x " + k;
        total += counts[k];
    }
    std::printf("%s draws per render: %d (%s)\n", who, total, text.c_str());
}

// What the effect makes of `rgba` (given as a render texture), read back as 8-bit RGBA.
std::vector<std::uint8_t> RenderBytes(const EffectMaker& make, const std::vector<std::uint8_t>& rgba) {
    using namespace orvik::gpu;
    auto input = UploadAsRenderTexture(rgba, "bench probe");
    auto out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench probe out");
    out->Create();
    auto effect = make(input);
    if (effect->Render(nullptr, out).GetResult() != ET::ETRenderStatus::Rendered)
        throw std::runtime_error("bench: the effect did not render the probe");
    return ReadPixelsBlocking(*out);
}

// ---- Box blur spread ------------------------------------------------------------------------------

constexpr int kBoxPower = 2;

std::string BoxblurArgs(int radius, int power) {
    const std::string r = std::to_string(radius), p = std::to_string(power);
    return "boxblur=luma_radius=" + r + ":luma_power=" + p + ":chroma_radius=" + r + ":chroma_power=" + p +
           ":alpha_radius=" + r + ":alpha_power=" + p;
}

// The variance of one box pass of radius r (> 0): weight 1 out to floor(r), frac(r) at floor(r) + 1,
// 2 r + 1 in all.
double BoxPassVariance(double r) {
    const double whole = std::floor(r), part = r - whole;
    double moment = 2.0 * part * (whole + 1.0) * (whole + 1.0);
    for (int d = 1; d <= static_cast<int>(whole); ++d) moment += 2.0 * d * d;
    return moment / (2.0 * r + 1.0);
}

// The box passes 4_7_0 keeps at strength 100 on the frame, and their spread per axis.
struct BoxSchedule {
    int count = 0;
    float k = 0;
    std::vector<double> horizontal, vertical;  // radii of the kept passes
    double spreadX = 0, spreadY = 0;
};

BoxSchedule ScheduleAtStrength100() {
    constexpr int n = 10;      // strength 100: the mapping's middle branch
    constexpr float s = 1.0f;  // 0.53 + 0.47 (100 - 50) / 50
    const float scale = static_cast<float>(std::min(kW, kH)) / 480.0f;
    BoxSchedule b;
    b.count = n + static_cast<int>((scale - 1.0f) * static_cast<float>(n) * 0.8f);
    b.k = scale * (static_cast<float>(n) / static_cast<float>(b.count));
    double vx = 0, vy = 0;
    for (int i = 0; i < b.count; ++i) {
        b.horizontal.push_back(b.k * s * static_cast<float>(i + 1));
        vx += BoxPassVariance(b.horizontal.back());
        if (i + 1 == b.count) break;  // the last cycle's vertical pass is not kept
        b.vertical.push_back(b.k * s * static_cast<float>(i + 2));
        vy += BoxPassVariance(b.vertical.back());
    }
    b.spreadX = std::sqrt(vx);
    b.spreadY = std::sqrt(vy);
    return b;
}

double BoxblurSpread(int radius, int power) { return std::sqrt(power * radius * (radius + 1.0) / 3.0); }

// The integer radius whose boxblur spread at `power` is nearest `sigma`.
int BoxblurRadiusFor(double sigma, int power) {
    int best = 1;
    for (int r = 1; r <= std::min(kW, kH) / 2; ++r)
        if (std::abs(BoxblurSpread(r, power) - sigma) < std::abs(BoxblurSpread(best, power) - sigma)) best = r;
    return best;
}

// ---- Edge probe -------------------------------------------------------------------------------------

constexpr int kStepSide = 129;
constexpr double kMarkLevel = 0.25;  // a marked pixel differs from the flat corner by more than this
constexpr int kNearStep = 6;         // pixels from the square's outline still counted as on the step

std::vector<std::uint8_t> StepProbe() {
    std::vector<std::uint8_t> b(static_cast<std::size_t>(kW) * kH * 4);
    const int x0 = kW / 2 - kStepSide / 2, y0 = kH / 2 - kStepSide / 2;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= x0 && x < x0 + kStepSide && y >= y0 && y < y0 + kStepSide;
            const bool ring = inside && (x == x0 || x == x0 + kStepSide - 1 || y == y0 || y == y0 + kStepSide - 1);
            std::uint8_t* p = b.data() + (static_cast<std::size_t>(y) * kW + x) * 4;
            p[0] = p[1] = p[2] = ring ? 128 : (inside ? 204 : 51);
            p[3] = 255;
        }
    return b;
}

struct EdgeMarks {
    long marked = 0, away = 0;  // away: marked more than kNearStep pixels from the outline
};

EdgeMarks CountMarks(const std::vector<std::uint8_t>& out) {
    const int x0 = kW / 2 - kStepSide / 2, y0 = kH / 2 - kStepSide / 2;
    const int x1 = x0 + kStepSide - 1, y1 = y0 + kStepSide - 1;
    const std::uint8_t* flat = out.data() + (static_cast<std::size_t>(kH / 8) * kW + kW / 8) * 4;
    EdgeMarks m;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint8_t* p = out.data() + (static_cast<std::size_t>(y) * kW + x) * 4;
            bool marked = false;
            for (int c = 0; c < 3; ++c) marked = marked || std::abs(p[c] - flat[c]) > kMarkLevel * 255.0;
            if (!marked) continue;
            ++m.marked;
            // Distance (Chebyshev) to the outline of the square x0..x1 by y0..y1.
            const int dx = x < x0 ? x0 - x : (x > x1 ? x - x1 : 0);
            const int dy = y < y0 ? y0 - y : (y > y1 ? y - y1 : 0);
            const int outside = std::max(dx, dy);
            const int inside = std::min(std::min(x - x0, x1 - x), std::min(y - y0, y1 - y));
            const int distance = (dx > 0 || dy > 0) ? outside : inside;
            if (distance > kNearStep) ++m.away;
        }
    return m;
}

void PrintMarks(const char* who, const EdgeMarks& m) {
    std::printf("%s on the step probe: %ld pixels marked, %ld of them more than %d px from the step\n", who, m.marked,
                m.away, kNearStep);
}

// ---- Benchmarks -------------------------------------------------------------------------------------

std::unique_ptr<RenderTextureFixture> g_boxEngine, g_edgesEngine, g_scharrEngine;
std::unique_ptr<PlanarFilter> g_boxblur, g_edgedetect, g_scharr;
// Each peer's picture of the timed frame against its effect's (R, G, B and A; a grey peer's plane
// stands for all three colours, its alpha is opaque).
std::map<const PlanarFilter*, orvik::bench::PictureDifference> g_diff;

void MeasureDifference(const char* who, RenderTextureFixture& engine, PlanarFilter& peer) {
    const orvik::bench::PictureDifference d = orvik::bench::ComparePictures(engine.Picture(), peer.RunAndReadBack());
    g_diff[&peer] = d;
    std::printf("picture difference to %s (levels): mean %.3f max %d\n", who, d.mean, d.max);
}

void TimeEngine(benchmark::State& state, RenderTextureFixture* f) {
    for (auto _ : state) {
        f->RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void TimePeer(benchmark::State& state, PlanarFilter* peer) {
    for (auto _ : state) peer->Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_diff.at(peer));
}

void Register(const char* name, void (*fn)(benchmark::State&, RenderTextureFixture*), RenderTextureFixture* f) {
    benchmark::RegisterBenchmark(name, fn, f)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}
void Register(const char* name, void (*fn)(benchmark::State&, PlanarFilter*), PlanarFilter* peer) {
    benchmark::RegisterBenchmark(name, fn, peer)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

const std::string kEdgedetectArgs = "edgedetect=mode=canny";
const std::string kScharrArgs = "scharr";

// ---- Set-up of each comparison ------------------------------------------------------------------

// The kernel sigma (mean of x and y) from the 129x129 square probe: the single pixel's faint tails
// are lost to the engine's 8-bit targets between its passes, and partly to the rounding of boxblur's
// integer passes even on 16 bits, so both sides are read from the same probe.
double SquareSigma(const SigmaReading& r) { return 0.5 * (r.squareSigmaX + r.squareSigmaY); }

void SetUpBoxBlur() {
    const BoxSchedule schedule = ScheduleAtStrength100();
    std::printf("4_7_0 strength 100 on %dx%d: %d cycles, k %.4f; kept passes: %zu horizontal, radii %.3f..%.3f, %zu "
                "vertical, radii %.3f..%.3f; nominal spread x %.3f y %.3f\n",
                kW, kH, schedule.count, static_cast<double>(schedule.k), schedule.horizontal.size(),
                schedule.horizontal.front(), schedule.horizontal.back(), schedule.vertical.size(),
                schedule.vertical.front(), schedule.vertical.back(), schedule.spreadX, schedule.spreadY);
    const double sigma = SquareSigma(
        ReadSigma("4_7_0 strength 100", [](const FloatImage& probe) { return RenderFloat(MakeBoxBlur, probe); }));
    if (!(sigma >= 1.0)) throw std::runtime_error("4_7_0 spreads the probes by less than a pixel");
    const int radius = BoxblurRadiusFor(sigma, kBoxPower);
    const std::string args = BoxblurArgs(radius, kBoxPower);
    const double peerSigma = SquareSigma(ReadSigma("FFmpeg boxblur", [&args](const FloatImage& probe) {
        return PlanarFilter::RunWide(kW, kH, args, PlaneLayout::Gbra, probe);
    }));
    std::printf("spread: 4_7_0 strength 100 nominal %.3f, measured %.3f; FFmpeg boxblur radius %d power %d nominal "
                "sqrt(p r (r + 1) / 3) %.3f, measured %.3f\n",
                0.5 * (schedule.spreadX + schedule.spreadY), sigma, radius, kBoxPower, BoxblurSpread(radius, kBoxPower),
                peerSigma);
    g_boxEngine = std::make_unique<RenderTextureFixture>(MakeBoxBlur);
    PrintDraws("4_7_0 strength 100", *g_boxEngine);
    g_boxblur = std::make_unique<PlanarFilter>(kW, kH, args, PlaneLayout::Gbra, FrameBytes());
    std::printf("%s graph: %s\n", args.c_str(), g_boxblur->Describe().c_str());
    MeasureDifference("4_7_0 strength 100, FFmpeg boxblur", *g_boxEngine, *g_boxblur);
    Register("BM_Engine4_7_0Strength100", TimeEngine, g_boxEngine.get());
    Register("BM_FFmpegBoxblur", TimePeer, g_boxblur.get());
}

void SetUpEdges(const char* key, const EffectMaker& make, const std::string& peerArgs, PlaneLayout layout,
                std::unique_ptr<RenderTextureFixture>& engine, std::unique_ptr<PlanarFilter>& peer, const char* engineName,
                const char* peerName) {
    const std::vector<std::uint8_t> probe = StepProbe();
    PrintMarks(key, CountMarks(RenderBytes(make, probe)));
    PrintMarks(("FFmpeg " + peerArgs).c_str(), CountMarks(PlanarFilter(kW, kH, peerArgs, layout, probe).RunAndReadBack()));
    engine = std::make_unique<RenderTextureFixture>(make);
    PrintDraws(key, *engine);
    peer = std::make_unique<PlanarFilter>(kW, kH, peerArgs, layout, FrameBytes());
    std::printf("%s graph: %s\n", peerArgs.c_str(), peer->Describe().c_str());
    // The detectors differ (see above: thinned Canny edges against a thresholded Sobel strength
    // found on a reduced copy, the effect's ramp and contrast against a plain magnitude), so the
    // pictures differ by more than rounding; the figure says by how much.
    MeasureDifference((std::string(key) + ", FFmpeg " + peerArgs).c_str(), *engine, *peer);
    Register(engineName, TimeEngine, engine.get());
    Register(peerName, TimePeer, peer.get());
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    std::printf("libavutil counts %d CPUs\n", PlanarFilter::CpuCount());

    const bool box = Loads("4_7_0"), edges = Loads("4_74_5"), scharr = Loads("4_75_0");
    if (box) SetUpBoxBlur();
    if (edges)
        SetUpEdges("4_74_5", MakeFindEdges, kEdgedetectArgs, PlaneLayout::Gbr, g_edgesEngine, g_edgedetect,
                   "BM_Engine4_74_5", "BM_FFmpegEdgedetect");
    if (scharr)
        SetUpEdges("4_75_0", MakeScharr, kScharrArgs, PlaneLayout::Grey, g_scharrEngine, g_scharr, "BM_Engine4_75_0",
                   "BM_FFmpegScharr");

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("4_7_0 strength 100 / FFmpeg boxblur", "BM_Engine4_7_0Strength100", "BM_FFmpegBoxblur", 1.0);
    reporter.PrintRatio("4_74_5 / FFmpeg edgedetect", "BM_Engine4_74_5", "BM_FFmpegEdgedetect", 1.0);
    reporter.PrintRatio("4_75_0 / FFmpeg scharr", "BM_Engine4_75_0", "BM_FFmpegScharr", 1.0);
    // The engine objects go while the GPU device still exists (it is destroyed among the exit handlers).
    g_boxEngine.reset();
    g_edgesEngine.reset();
    g_scharrEngine.reset();
    g_boxblur.reset();
    g_edgedetect.reset();
    g_scharr.reset();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_edges_box_vs_ffmpeg", Run, argc, argv); }
