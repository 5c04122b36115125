// The single-pass colour key 5_2_5 on a 1080x1920 RGBA frame on the engine's GLES context, against
// FFmpeg's colorkey filter run in-process through libavfilter on the same frame
// (bench/peers/ColoristPeers.h, FilterChain).
//
// Timing. The engine's key is created by key through the effect factory, fed the frame as a
// texture and rendered as a root effect into an 8-bit 1080x1920 target; each iteration ends with
// glFinish, so the GPU work is inside the timing; nothing is read back. FFmpeg: the RGBA frame sits
// in an AVFrame made once, outside the timing; every iteration pushes it into the configured graph
// and takes the output frame from the sink. colorkey works on packed RGBA itself, so the graph is
// the filter alone (the tool prints it and the number of conversions libavfilter put in, 0). It has
// slice threading; the graph's threads are libavfilter's default (one per CPU libavutil counts).
// Each benchmark is repeated in random interleaved order and the tool prints, from the medians of
// one run, the ratio engine / FFmpeg (target below 1.0).
//
// The same work on both sides. Key colour pure green, threshold 0.1, feather 0.05 (the key's
// defaults, no inversion, no fringe removal) against colorkey=color=0x00FF00:similarity=0.1:
// blend=0.05. Both measure the colour distance as the root mean square of the three channel
// differences (0..1) and ramp the alpha linearly from 0 at the threshold to 1 at threshold +
// feather; the frame is opaque, so multiplying its alpha (the engine) and replacing it (colorkey)
// agree. The frame is BlurBenchSupport's (every pixel different): about one pixel in twenty lies
// within the key's reach. Before timing the tool prints, for each side, how many pixels became
// fully or partly transparent, and the largest alpha difference between the two outputs, so a side
// that skipped the work would show. A plain copy of the frame into the same target is timed too and
// printed for information: the floor under any one-pass effect on this GPU.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/ColoristPeers.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::FilterChain;

const std::string kColorkeyArgs = "colorkey=color=0x00FF00:similarity=0.1:blend=0.05";

std::shared_ptr<ET::ETEffect> MakeKey(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("5_2_5", input,
                      {Param("_KeyColor", ET::ETParamType::Color, orvik::Color(0.0f, 1.0f, 0.0f, 0.0f)),
                       Param("_Threshold", ET::ETParamType::Double, 0.1),
                       Param("_Feather", ET::ETParamType::Double, 0.05),
                       Param("_Invert", ET::ETParamType::Int, std::int32_t{0}),
                       Param("_Fade", ET::ETParamType::Int, std::int32_t{0})});
}

struct AlphaCounts {
    long cleared = 0, partial = 0;
};
AlphaCounts CountAlpha(const std::vector<std::uint8_t>& rgba) {
    AlphaCounts c;
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        c.cleared += rgba[i] == 0;
        c.partial += rgba[i] > 0 && rgba[i] < 255;
    }
    return c;
}

int LargestAlphaDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int d = 0;
    for (std::size_t i = 3; i < a.size() && i < b.size(); i += 4) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

std::unique_ptr<EffectFixture> g_key;
std::unique_ptr<FilterChain> g_peer;
orvik::bench::PictureDifference g_diff;  // colorkey's picture of the timed frame against the key's, R, G, B and A

void TimeEngine(benchmark::State& state) {
    for (auto _ : state) {
        g_key->RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

// The floor of any one-pass effect here: a plain copy of the frame into the same target, with
// glFinish (printed for information).
void TimeCopyFloor(benchmark::State& state) {
    for (auto _ : state) {
        orvik::gpu::Graphics::Blit(g_key->frame, g_key->out);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void TimePeer(benchmark::State& state) {
    for (auto _ : state) g_peer->Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_diff);
}

void Register(const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    std::printf("libavutil counts %d CPUs; GL renderer %s\n", FilterChain::CpuCount(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    g_key = std::make_unique<EffectFixture>(MakeKey);
    {
        orvik::gpu::DrawRecorder recorder;
        g_key->RenderOnce();
        glFinish();
        std::printf("5_2_5 draws per render: %zu\n", recorder.size());
        if (recorder.size() != 1) throw std::runtime_error("bench: 5_2_5 is not one pass");
    }
    const std::vector<std::uint8_t> engineOut = orvik::gpu::ReadPixelsBlocking(*g_key->out);

    g_peer = std::make_unique<FilterChain>(kW, kH, kColorkeyArgs, FrameBytes());
    std::printf("%s graph: %s (%d conversions put in)\n", kColorkeyArgs.c_str(), g_peer->Describe().c_str(),
                g_peer->InsertedConversions());
    const std::vector<std::uint8_t> peerOut = g_peer->RunToRgba();

    const AlphaCounts e = CountAlpha(engineOut), p = CountAlpha(peerOut);
    std::printf("of %d pixels: 5_2_5 cleared %ld, partly %ld; FFmpeg colorkey cleared %ld, partly %ld; largest alpha "
                "difference %d levels\n",
                kW * kH, e.cleared, e.partial, p.cleared, p.partial, LargestAlphaDifference(engineOut, peerOut));
    g_diff = orvik::bench::ComparePictures(engineOut, peerOut);
    std::printf("picture difference to 5_2_5 (levels): FFmpeg colorkey mean %.3f max %d\n", g_diff.mean, g_diff.max);
    if (e.cleared + e.partial == 0 || p.cleared + p.partial == 0)
        throw std::runtime_error("bench: a side keys out nothing of the frame");

    Register("BM_Engine5_2_5", TimeEngine);
    Register("BM_FFmpegColorkey", TimePeer);
    Register("BM_EngineCopyFloor", TimeCopyFloor);

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("5_2_5 / FFmpeg colorkey", "BM_Engine5_2_5", "BM_FFmpegColorkey", 1.0);
    reporter.PrintRatio("engine copy of the frame / FFmpeg colorkey (information: the floor of a one-pass effect)",
                        "BM_EngineCopyFloor", "BM_FFmpegColorkey", 1.0);
    // The engine objects go while the GPU device still exists (it is destroyed among the exit handlers).
    g_key.reset();
    g_peer.reset();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_colorkey_vs_ffmpeg", Run, argc, argv); }
