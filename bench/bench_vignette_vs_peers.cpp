// The optimised vignette 5_32_1 on a 1080x1920 RGBA frame on the engine's GLES context, created by
// key through the effect factory and rendered as a root effect (the parameters applied, then its
// pass), against:
//   - Movit's VignetteEffect on a desktop OpenGL 3.3 core context of its own (bench/peers/VignettePeer.h,
//     bench/peers/MovitContext.h; the engine's context made current again after every Movit run);
//   - FFmpeg's vignette filter through libavfilter on the frame in CPU memory, converted once to
//     planar YUV 4:4:4 outside the timing (the filter takes YUV, grey and packed RGB24 only;
//     bench/peers/ColoristPeers.h), the graph's threads at libavfilter's default (the tool prints
//     the CPU count).
// The GPU paths end every iteration with glFinish, so the GPU work is inside the timing. Each
// benchmark is repeated in random interleaved order and the tool prints, from the medians of one
// run, the ratios engine / peer (target below 1).
//
// The look timed: a circular vignette about the frame's centre that keeps the middle and darkens
// toward the corners, as all three draw it.
//   - 5_32_1: `_Amount` -5 (the colour down to 1/32), `_MidPoint` 30, `_Roundness` 100 (pass 2,
//     the circle in pixels), `_Feather` 50.
//   - Movit: VignetteEffect about (0.5, 0.5), `inner_radius` 0.2 and `radius` 0.6 (its cos^2 fall
//     off to black, a circle in pixels).
//   - FFmpeg: vignette with `angle` PI/4, `eval` init (the factors computed once, as the engine's
//     uniforms are), `dither` 0 (the cheaper path), about the frame's centre, aspect 1 (a circle).
// The three falloff curves differ (a smoothstep of the distance in stops, cos^2, cos^4), so the
// pictures are not compared level for level; each is one pointwise pass whose cost does not depend
// on the radii. The tool prints the mean of the centre and of the corners of each picture, so that
// every side is seen to keep the middle and darken the corners. For reading the engine's time, the
// tool also times a plain copy of the frame into the same target (BM_CopyFloor, for information:
// the floor of any full-size pass on this renderer) and prints the draws of one render.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/ColoristPeers.h"
#include "bench/peers/VignettePeer.h"

#include <GLES3/gl32.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::ChainInput;
using orvik::bench::peers::FilterChain;
using orvik::bench::peers::MovitVignette;
using orvik::bench::peers::VignetteSettings;

std::shared_ptr<ET::ETEffect> MakeVignette(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("5_32_1", input,
                      {Param("_Amount", ET::ETParamType::Double, -5.0), Param("_MidPoint", ET::ETParamType::Double, 30.0),
                       Param("_Roundness", ET::ETParamType::Double, 100.0),
                       Param("_Feather", ET::ETParamType::Double, 50.0)});
}

EffectFixture& Engine() {
    static EffectFixture f(MakeVignette);
    return f;
}

MovitVignette& Movit() {
    static MovitVignette movit(kW, kH, VignetteSettings{0.5f, 0.5f, 0.6f, 0.2f}, FrameBytes());
    return movit;
}

const char* const kFFmpegVignette = "vignette=angle=PI/4:eval=init:dither=0";
std::unique_ptr<FilterChain> g_filter;

void BM_Engine5_32_1(benchmark::State& state) {
    auto& f = Engine();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_MovitVignette(benchmark::State& state) {
    MovitVignette& movit = Movit();
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_FFmpegVignette(benchmark::State& state) {
    for (auto _ : state) g_filter->Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

// The floor of any effect with a full-size pass here: a plain copy of the frame into the same
// target, with glFinish (printed for information).
void BM_CopyFloor(benchmark::State& state) {
    auto& f = Engine();
    for (auto _ : state) {
        orvik::gpu::Graphics::Blit(f.frame, f.out);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

BENCHMARK(BM_Engine5_32_1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitVignette)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FFmpegVignette)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// The mean colour value (R, G, B) of a 32x32 block of an RGBA picture of the frame's size.
double BlockMean(const std::vector<std::uint8_t>& rgba, int x0, int y0) {
    double sum = 0;
    for (int y = y0; y < y0 + 32; ++y)
        for (int x = x0; x < x0 + 32; ++x)
            for (int c = 0; c < 3; ++c) sum += rgba[(static_cast<std::size_t>(y) * kW + x) * 4 + c];
    return sum / (32.0 * 32.0 * 3.0);
}

// The centre block's mean and the mean of the four corner blocks, each against the frame's, printed;
// throws when the picture does not keep more of the centre than of the corners.
void PrintCentreAndCorners(const char* who, const std::vector<std::uint8_t>& picture) {
    if (picture.size() != FrameBytes().size()) throw std::runtime_error(std::string("bench: ") + who + " picture size");
    const auto corners = [](const std::vector<std::uint8_t>& p) {
        return (BlockMean(p, 0, 0) + BlockMean(p, kW - 32, 0) + BlockMean(p, 0, kH - 32) + BlockMean(p, kW - 32, kH - 32)) / 4;
    };
    const double centre = BlockMean(picture, kW / 2 - 16, kH / 2 - 16), frameCentre = BlockMean(FrameBytes(), kW / 2 - 16, kH / 2 - 16);
    const double corner = corners(picture), frameCorner = corners(FrameBytes());
    std::printf("%-22s centre %.1f (frame %.1f), corners %.1f (frame %.1f)\n", who, centre, frameCentre, corner, frameCorner);
    if (!(centre / frameCentre > corner / frameCorner)) throw std::runtime_error(std::string("bench: ") + who + " does not vignette");
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    std::printf("libavutil counts %d CPUs; GL renderer %s\n", FilterChain::CpuCount(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    PrintDraws("5_32_1", Engine());
    PrintCentreAndCorners("5_32_1", Engine().Picture());
    Movit().MakeCurrent();
    Movit().RenderAndFinish();
    const std::vector<std::uint8_t> movitPicture = Movit().ReadBack();
    Movit().Restore();
    PrintCentreAndCorners("Movit VignetteEffect", movitPicture);
    g_filter = std::make_unique<FilterChain>(kW, kH, kFFmpegVignette, FrameBytes(), ChainInput::PlanarYuv444);
    std::printf("%s graph: %s (%d conversions put in)\n", kFFmpegVignette, g_filter->Describe().c_str(),
                g_filter->InsertedConversions());
    PrintCentreAndCorners("FFmpeg vignette", g_filter->RunToRgba());

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("5_32_1 / Movit VignetteEffect", "BM_Engine5_32_1", "BM_MovitVignette", 1.0);
    reporter.PrintRatio("5_32_1 / FFmpeg vignette", "BM_Engine5_32_1", "BM_FFmpegVignette", 1.0);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_vignette_vs_peers", Run, argc, argv); }
