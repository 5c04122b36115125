// The lens 1_32_0 on a 1080x1920 RGBA frame on the engine's GLES context, against FFmpeg's
// lenscorrection filter run in-process through libavfilter on the same frame
// (bench/peers/EdgeBoxPeers.h, PlanarFilter).
//
// Timing. The engine's lens is created by key through the effect factory, fed the frame as a
// texture and rendered into an 8-bit 1080x1920 target; each iteration ends with glFinish, so the
// GPU work is inside the timing. The peer's frame is repacked from RGBA to planar G, B, R, A
// (gbrap) once, outside the timing; what is timed is the graph taking the frame and giving a new
// one. lenscorrection has slice threading; the graph's threads are libavfilter's default (as many
// as the CPUs libavutil counts). The frame is BlurBenchSupport's: every pixel different, opaque.
// Each benchmark is repeated in random interleaved order and the tool prints, from the medians of
// one run, the ratio engine / FFmpeg (target at most 1.0).
//
// The same work on both sides. Both warp every pixel of the frame: the lens zone is given the
// radius 1.05 shorter sides, beyond the frame's half diagonal (0.5 sqrt(1 + (1920 / 1080)^2) =
// 1.0199), so no pixel takes the lens's early exit outside its zone; lenscorrection corrects the
// whole frame about the centre (k1 0.3, k2 0.1). Both read the source with bilinear interpolation
// (lenscorrection's i=bilinear; the engine's texture filtering), all four channels (gbrap). The
// two distortion curves differ (the lens's r / (1 + a (1 - r^2)) inside its zone, lenscorrection's
// r (1 + k1 r^2 + k2 r^4)); per pixel either is a handful of arithmetic operations and one
// interpolated read per channel. lenscorrection computes its per-pixel source table once, at its
// first frame, before any timing; the lens computes its source point on every render. The tool
// prints how many pixels each side moves (any channel more than 2 levels from the input), so a
// side that left the frame unchanged would show.
//
// Grown canvas (printed beside, not the target). Inside an effect-package layer the lens first
// grows the canvas so that the layer's diagonal fits both ways: a 1080x1920 layer becomes
// 2203x3917 (Expand), the frame centred on a transparent canvas 4.16 times its area, and the lens
// draws that canvas with "_Size" divided by the growth ratio. The tool also times that render, so
// the cost of the canvas growth shows as a second figure.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/EdgeBoxPeers.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::PlanarFilter;
using orvik::bench::peers::PlaneLayout;

constexpr double kLensSize = 1.05, kLensIntensity = 0.5;
const std::string kLenscorrectionArgs = "lenscorrection=cx=0.5:cy=0.5:k1=0.3:k2=0.1:i=bilinear";

std::shared_ptr<ET::ETEffect> MakeLens(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("1_32_0", input,
                      {Param("_Size", ET::ETParamType::Double, kLensSize),
                       Param("_Intensity", ET::ETParamType::Double, kLensIntensity),
                       Param("_Anchor", ET::ETParamType::Vector4, orvik::Vector4{0.5f, 0.5f, 0.0f, 0.0f})});
}

// The lens over a w x h picture holding `rgba` into a w x h 8-bit target; with `layer` (the layer's
// own size) it is first told the canvas growth as a package layer tells it (Expand). The first
// render (compilation, allocation) happens before any timing.
struct LensFixture {
    std::shared_ptr<orvik::gpu::Texture2D> frame;
    std::shared_ptr<orvik::gpu::RenderTexture> out;
    std::shared_ptr<ET::ETEffect> effect;

    LensFixture(int w, int h, const std::vector<std::uint8_t>& rgba, const orvik::Vector2Int* layer = nullptr) {
        using namespace orvik::gpu;
        frame = Texture2D::Create(w, h, TextureFormat::RGBA32, "bench lens frame");
        frame->LoadRawTextureData(rgba);
        frame->Apply();
        out = RenderTexture::Make(w, h, 0, RenderTextureFormat::Default, 1, "bench lens out");
        out->Create();
        effect = MakeLens(frame);
        if (layer) {
            auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(effect.get());
            if (!expanding) throw std::runtime_error("bench: 1_32_0 does not grow the canvas");
            Modrel::MdExpandSizeEntity size;
            size.oriRenderSize = size.renderSize = size.privExpandedSize = *layer;
            const orvik::Vector2Int grown = expanding->Expand(0, size);
            if (grown.x != w || grown.y != h)
                throw std::runtime_error("bench: the grown canvas is " + std::to_string(grown.x) + "x" +
                                         std::to_string(grown.y) + ", not the fixture's size");
        }
        RenderOnce();
        glFinish();
    }
    void RenderOnce() {
        if (effect->Render(nullptr, out).GetResult() != ET::ETRenderStatus::Rendered)
            throw std::runtime_error("bench: the lens did not render");
    }
};

// The frame centred on a transparent w x h canvas.
std::vector<std::uint8_t> Centred(int w, int h) {
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(w) * h * 4, 0);
    const int x0 = (w - kW) / 2, y0 = (h - kH) / 2;
    const std::vector<std::uint8_t>& f = FrameBytes();
    for (int y = 0; y < kH; ++y)
        std::copy_n(f.begin() + static_cast<std::ptrdiff_t>(y) * kW * 4, kW * 4,
                    canvas.begin() + (static_cast<std::ptrdiff_t>(y + y0) * w + x0) * 4);
    return canvas;
}

// Pixels of `out` with a channel more than 2 levels from `in`.
long Moved(const std::vector<std::uint8_t>& in, const std::vector<std::uint8_t>& out) {
    long n = 0;
    for (std::size_t i = 0; i + 3 < in.size() && i + 3 < out.size(); i += 4) {
        bool moved = false;
        for (int c = 0; c < 4; ++c) moved = moved || std::abs(int(in[i + c]) - int(out[i + c])) > 2;
        n += moved;
    }
    return n;
}

void PrintDraws(const char* who, LensFixture& f) {
    orvik::gpu::DrawRecorder recorder;
    f.RenderOnce();
    glFinish();
    std::string text;
    for (const auto& d : recorder.Draws())
        text += (text.empty() ? "" : ", ") + (d.isCopy() ? std::string("copy") : "pass " + std::to_string(d.pass)) +
                " into " + std::to_string(d.target.width) + "x" + std::to_string(d.target.height);
    std::printf("%s draws per render: %zu (%s)\n", who, recorder.size(), text.c_str());
}

std::unique_ptr<LensFixture> g_lens, g_grown;
std::unique_ptr<PlanarFilter> g_peer;

void TimeEngine(benchmark::State& state, LensFixture* f) {
    for (auto _ : state) {
        f->RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * f->out->width() * f->out->height());
}

void TimePeer(benchmark::State& state, PlanarFilter* peer) {
    for (auto _ : state) peer->Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

template <class Arg>
void Register(const char* name, void (*fn)(benchmark::State&, Arg*), Arg* arg) {
    benchmark::RegisterBenchmark(name, fn, arg)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    std::printf("libavutil counts %d CPUs; GL renderer %s\n", PlanarFilter::CpuCount(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    g_lens = std::make_unique<LensFixture>(kW, kH, FrameBytes());
    PrintDraws("1_32_0 on 1080x1920", *g_lens);
    const long engineMoved = Moved(FrameBytes(), orvik::gpu::ReadPixelsBlocking(*g_lens->out));

    g_peer = std::make_unique<PlanarFilter>(kW, kH, kLenscorrectionArgs, PlaneLayout::Gbra, FrameBytes());
    std::printf("%s graph: %s\n", kLenscorrectionArgs.c_str(), g_peer->Describe().c_str());
    const long peerMoved = Moved(FrameBytes(), g_peer->RunAndReadBack());
    std::printf("pixels moved of %d: 1_32_0 %ld, FFmpeg lenscorrection %ld\n", kW * kH, engineMoved, peerMoved);
    if (engineMoved < kW * kH / 2 || peerMoved < kW * kH / 2)
        throw std::runtime_error("bench: a side leaves most of the frame unchanged");

    const orvik::Vector2Int layer{kW, kH};
    g_grown = std::make_unique<LensFixture>(2203, 3917, Centred(2203, 3917), &layer);
    PrintDraws("1_32_0 on the grown canvas", *g_grown);

    Register("BM_Engine1_32_0", TimeEngine, g_lens.get());
    Register("BM_Engine1_32_0GrownCanvas", TimeEngine, g_grown.get());
    Register("BM_FFmpegLenscorrection", TimePeer, g_peer.get());

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("1_32_0 / FFmpeg lenscorrection", "BM_Engine1_32_0", "BM_FFmpegLenscorrection", 1.0);
    const auto grown = reporter.medians.find("BM_Engine1_32_0GrownCanvas");
    const auto peer = reporter.medians.find("BM_FFmpegLenscorrection");
    if (grown != reporter.medians.end() && peer != reporter.medians.end() && peer->second > 0)
        std::printf("for information, no target: 1_32_0 on the grown canvas (2203x3917) median %.2f, %.2fx FFmpeg "
                    "lenscorrection on 1080x1920\n",
                    grown->second, grown->second / peer->second);
    // The engine objects go while the GPU device still exists (it is destroyed among the exit handlers).
    g_lens.reset();
    g_grown.reset();
    g_peer.reset();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_lens_vs_ffmpeg", Run, argc, argv); }
