// The key spill cleaner 5_34_0 on a 1080x1920 green-screen frame on the engine's GLES context,
// against FFmpeg's despill filter run in-process through libavfilter on the same frame
// (bench/peers/ColoristPeers.h, FilterChain).
//
// Timing. The engine's cleaner is created by key through the effect factory, fed the frame as a
// texture and rendered as a root effect into an 8-bit 1080x1920 target (its key-colour, blur and
// refine passes at 270x480, the removal pass at full size); each iteration ends with glFinish, so
// the GPU work is inside the timing; nothing is read back. FFmpeg: the RGBA frame sits in an
// AVFrame made once, outside the timing; every iteration pushes it into the configured graph and
// takes the output frame from the sink. despill works on packed RGBA itself (the tool prints the
// graph and the conversions libavfilter put in). Each benchmark is repeated in random interleaved
// order and the tool prints, from the medians of one run, the ratio engine / FFmpeg (target below 1.0).
//
// The work. The engine: "_Intensity" 0.02 (the default: radius 1, blur strength 2) in the HSL mode
// (the default, "_Mode" 1) and, timed too, the YCbCr mode. FFmpeg: despill=type=green (mix 0.5,
// expand 0, the defaults): every pixel's green is limited against a mix of red and blue. The two
// remove spill by different rules, so their pixels differ by more than rounding (the tool states by
// how much, against the HSL mode, as the peer's counters, and against the YCbCr mode); before
// timing the tool also prints,
// for each side, the mean green lead (green minus the larger of red and blue) over the spill band
// around the subject before and after, so a side that skipped the work would show, and the
// engine's draws per render with their target sizes. A plain copy of the frame into the same
// target is timed too and printed for information: the floor under the full-size pass.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/ColoristPeers.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cmath>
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
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::FilterChain;

const std::string kDespillArgs = "despill=type=green";

// Where a pixel lies: 0 screen, 1 the spill band (the subject's outer 24 pixels), 2 the subject.
int Region(int x, int y) {
    const double dx = (x - kW * 0.5) / (kW * 0.3), dy = (y - kH * 0.45) / (kH * 0.3);
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r > 1.0) return 0;
    return r > 1.0 - 24.0 / (kW * 0.3) ? 1 : 2;
}

// A green screen with a little noise, an elliptic subject in warm greys whose outer band carries
// green spill; every pixel differs a little from its neighbours. Opaque; rows bottom first.
const std::vector<std::uint8_t>& GreenScreenBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(static_cast<std::size_t>(kW) * kH * 4);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int n = (x * 7 + y * 13) % 9;
                int r, g, bl;
                switch (Region(x, y)) {
                    case 0: r = 35 + n; g = 185 + n; bl = 55 + n; break;
                    case 1: r = 150 + n; g = 175 + n; bl = 135 + n; break;
                    default: r = 170 + (x % 40); g = 140 + (y % 30); bl = 120 + n; break;
                }
                std::uint8_t* p = &b[(static_cast<std::size_t>(y) * kW + x) * 4];
                p[0] = static_cast<std::uint8_t>(r);
                p[1] = static_cast<std::uint8_t>(g);
                p[2] = static_cast<std::uint8_t>(bl);
                p[3] = 255;
            }
        return b;
    }();
    return bytes;
}

double MeanGreenLeadInBand(const std::vector<std::uint8_t>& rgba) {
    double sum = 0;
    long count = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (Region(x, y) != 1) continue;
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kW + x) * 4];
            sum += int(p[1]) - std::max(int(p[0]), int(p[2]));
            ++count;
        }
    return count ? sum / count : 0.0;
}

// The cleaner over the green-screen frame into an 8-bit target; the first render happens before timing.
struct SpillFixture {
    std::shared_ptr<orvik::gpu::Texture2D> frame;
    std::shared_ptr<orvik::gpu::RenderTexture> out;
    std::shared_ptr<ET::ETEffect> effect;

    explicit SpillFixture(std::int32_t mode) {
        using namespace orvik::gpu;
        frame = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench green screen");
        frame->LoadRawTextureData(GreenScreenBytes());
        frame->Apply();
        out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench out");
        out->Create();
        effect = MakeEffect("5_34_0", frame,
                            {Param("_Intensity", ET::ETParamType::Double, 0.02),
                             Param("_Mode", ET::ETParamType::Int, mode)});
        RenderOnce();
        glFinish();
    }
    void RenderOnce() {
        if (effect->Render(nullptr, out).GetResult() != ET::ETRenderStatus::Rendered)
            throw std::runtime_error("bench: 5_34_0 did not render");
    }
};

std::unique_ptr<SpillFixture> g_hsl, g_ycbcr;
std::unique_ptr<FilterChain> g_peer;
orvik::bench::PictureDifference g_diff;  // despill's picture of the timed frame against 5_34_0 HSL's

void TimeEngineHsl(benchmark::State& state) {
    for (auto _ : state) {
        g_hsl->RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void TimeEngineYCbCr(benchmark::State& state) {
    for (auto _ : state) {
        g_ycbcr->RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

// The floor of any effect with a full-size pass here: a plain copy of the frame into the same
// target, with glFinish (printed for information).
void TimeCopyFloor(benchmark::State& state) {
    for (auto _ : state) {
        orvik::gpu::Graphics::Blit(g_hsl->frame, g_hsl->out);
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

    g_hsl = std::make_unique<SpillFixture>(1);
    g_ycbcr = std::make_unique<SpillFixture>(0);
    {
        orvik::gpu::DrawRecorder recorder;
        g_hsl->RenderOnce();
        glFinish();
        std::printf("5_34_0 draws per render: %zu (", recorder.size());
        for (std::size_t i = 0; i < recorder.size(); ++i)
            std::printf("%s%dx%d", i ? ", " : "", recorder[i].target.width, recorder[i].target.height);
        std::printf(")\n");
    }
    const double before = MeanGreenLeadInBand(GreenScreenBytes());
    const std::vector<std::uint8_t> hslPicture = orvik::gpu::ReadPixelsBlocking(*g_hsl->out);
    const std::vector<std::uint8_t> ycbcrPicture = orvik::gpu::ReadPixelsBlocking(*g_ycbcr->out);
    const double hsl = MeanGreenLeadInBand(hslPicture);
    const double ycbcr = MeanGreenLeadInBand(ycbcrPicture);

    g_peer = std::make_unique<FilterChain>(kW, kH, kDespillArgs, GreenScreenBytes());
    std::printf("%s graph: %s (%d conversions put in)\n", kDespillArgs.c_str(), g_peer->Describe().c_str(),
                g_peer->InsertedConversions());
    const std::vector<std::uint8_t> peerPicture = g_peer->RunToRgba();
    const double peer = MeanGreenLeadInBand(peerPicture);
    g_diff = orvik::bench::ComparePictures(hslPicture, peerPicture);
    const orvik::bench::PictureDifference toYCbCr = orvik::bench::ComparePictures(ycbcrPicture, peerPicture);
    std::printf("picture difference to 5_34_0 (levels): FFmpeg despill against HSL mean %.3f max %d, against YCbCr mean "
                "%.3f max %d\n",
                g_diff.mean, g_diff.max, toYCbCr.mean, toYCbCr.max);
    std::printf("mean green lead over the spill band: source %.1f; 5_34_0 HSL %.1f, YCbCr %.1f; FFmpeg despill %.1f\n",
                before, hsl, ycbcr, peer);
    if (!(hsl < before) || !(ycbcr < before) || !(peer < before))
        throw std::runtime_error("bench: a side left the spill band as it was");

    Register("BM_Engine5_34_0_HSL", TimeEngineHsl);
    Register("BM_Engine5_34_0_YCbCr", TimeEngineYCbCr);
    Register("BM_FFmpegDespill", TimePeer);
    Register("BM_EngineCopyFloor", TimeCopyFloor);

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("5_34_0 (HSL) / FFmpeg despill", "BM_Engine5_34_0_HSL", "BM_FFmpegDespill", 1.0);
    reporter.PrintRatio("5_34_0 (YCbCr) / FFmpeg despill", "BM_Engine5_34_0_YCbCr", "BM_FFmpegDespill", 1.0);
    reporter.PrintRatio("engine copy of the frame / FFmpeg despill (information: the floor of a full-size pass)",
                        "BM_EngineCopyFloor", "BM_FFmpegDespill", 1.0);
    // The engine objects go while the GPU device still exists (it is destroyed among the exit handlers).
    g_hsl.reset();
    g_ycbcr.reset();
    g_peer.reset();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_spill_vs_ffmpeg", Run, argc, argv); }
