// Procedural generators on a 1080x1920 layer on the engine's GLES context, against FFmpeg's
// mandelbrot video source run in-process through libavfilter at the same size
// (bench/peers/MandelbrotPeer.h).
//
// Timing. Each generator is created by key through the effect factory (a key whose class is not
// built on this branch is skipped with a message, and its figures are left out), given a
// 1080x1920 layer and a clip of 300 frames at 30 fps with a constant "_Speed" keyframe table, and
// rendered at frame 150 into an 8-bit 1080x1920 target; each iteration ends with glFinish, so the
// GPU work is inside the timing. 6_12_0 runs its default six octaves ("_Iterations" 6); 6_26_0
// its defaults. The peer pulls one frame from the mandelbrot source per iteration (a new frame of
// its zoom each time, with the source's defaults apart from the size). Each benchmark is repeated
// in random interleaved order and the tool prints, from the medians of one run, the ratio
// engine / FFmpeg for each generator (target below 1.0). Both sides draw a picture of every pixel
// from nothing but their parameters; the tool prints the luma spread of each, so a side that drew
// a flat frame would show.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/MandelbrotPeer.h"

#include <GLES3/gl32.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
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
using orvik::bench::peers::MandelbrotSource;

constexpr std::int32_t kFps = 30;
constexpr std::int64_t kFrames = 300, kFrame = 150;

struct GeneratorFixture {
    std::string key;
    std::shared_ptr<orvik::gpu::RenderTexture> layer, out;
    std::shared_ptr<ET::ETEffect> effect;

    GeneratorFixture(const std::string& k, const std::vector<ET::ETEffectParamEntityPtr>& values) : key(k) {
        using namespace orvik::gpu;
        auto frame = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench generator frame");
        frame->LoadRawTextureData(FrameBytes());
        frame->Apply();
        layer = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::ARGB32, 1, "bench generator layer");
        layer->Create();
        Graphics::Blit(frame, layer);
        out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench generator out");
        out->Create();
        effect = MakeEffect(key, layer, values);
        using Frames = ET::ETEffect_Ability_FPS_Struct;
        Frames ctx;
        ctx.FPS = kFps;
        ctx.CurrentFrame = ctx.RFI = kFrame;
        ctx.TotalFrame = kFrames;
        ctx.GetAllKeyFramesByParam = [](const ET::ETEffect&, const std::string& asked) {
            Frames::KeyFrameMap m;
            if (asked == "_Speed")
                for (std::int64_t i = 0; i < kFrames; ++i) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(1.0);
            return m;
        };
        effect->SetFPSParameter(ctx);
        RenderOnce();
        glFinish();
    }
    void RenderOnce() {
        if (RenderAndWait(*effect, out) != ET::ETRenderStatus::Rendered)
            throw std::runtime_error("bench: " + key + " did not render");
    }
};

// The standard deviation of the BT.601 luma over the RGBA picture, premultiplied by alpha (levels).
double LumaSpread(const std::vector<std::uint8_t>& rgba) {
    double s = 0, s2 = 0;
    const std::size_t n = rgba.size() / 4;
    for (std::size_t i = 0; i < n; ++i) {
        // Premultiplied: a generator shown alone gives straight colour with its coverage in alpha.
        const double l = (0.299 * rgba[4 * i] + 0.587 * rgba[4 * i + 1] + 0.114 * rgba[4 * i + 2]) *
                         (rgba[4 * i + 3] / 255.0);
        s += l;
        s2 += l * l;
    }
    const double mean = s / static_cast<double>(n);
    return std::sqrt(std::max(0.0, s2 / static_cast<double>(n) - mean * mean));
}

std::map<std::string, std::unique_ptr<GeneratorFixture>> g_generators;
std::unique_ptr<MandelbrotSource> g_peer;

void TimeEngine(benchmark::State& state, GeneratorFixture* f) {
    for (auto _ : state) {
        f->RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void TimePeer(benchmark::State& state, MandelbrotSource* peer) {
    for (auto _ : state) peer->Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

template <class Arg>
void Register(const std::string& name, void (*fn)(benchmark::State&, Arg*), Arg* arg) {
    benchmark::RegisterBenchmark(name.c_str(), fn, arg)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

// The generator of `key` with `values`, or none (with a message) when the key cannot be made here.
void AddGenerator(const std::string& key, const std::vector<ET::ETEffectParamEntityPtr>& values) {
    std::unique_ptr<GeneratorFixture> f;
    try {
        f = std::make_unique<GeneratorFixture>(key, values);
    } catch (const std::exception& e) {
        std::printf("%s skipped: it cannot be created or rendered on this branch yet (%s)\n", key.c_str(), e.what());
        return;
    }
    {
        orvik::gpu::DrawRecorder recorder;
        f->RenderOnce();
        glFinish();
        std::string text;
        for (const auto& d : recorder.Draws())
            text += (text.empty() ? "" : ", ") +
                    (d.isCopy() ? std::string("copy") : d.shader + " pass " + std::to_string(d.pass)) + " into " +
                    std::to_string(d.target.width) + "x" + std::to_string(d.target.height);
        std::printf("%s on %dx%d, draws per render: %zu (%s)\n", key.c_str(), kW, kH, recorder.size(), text.c_str());
    }
    const double spread = LumaSpread(orvik::gpu::ReadPixelsBlocking(*f->out));
    std::printf("%s luma spread %.1f levels\n", key.c_str(), spread);
    if (spread < 2.0) throw std::runtime_error("bench: " + key + " draws a flat frame");
    Register("BM_Engine" + key, TimeEngine, f.get());
    g_generators[key] = std::move(f);
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    std::printf("GL renderer %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    AddGenerator("6_12_0", {Param("_Iterations", ET::ETParamType::Int, std::int32_t{6})});
    AddGenerator("6_26_0", {});

    const std::string options = "size=" + std::to_string(kW) + "x" + std::to_string(kH) + ":rate=" + std::to_string(kFps);
    g_peer = std::make_unique<MandelbrotSource>(options);
    std::printf("mandelbrot=%s graph: %s\n", options.c_str(), g_peer->Describe().c_str());
    const std::vector<std::uint8_t> peer = g_peer->RunAndReadBack();
    const double peerSpread = LumaSpread(peer);
    std::printf("FFmpeg mandelbrot %dx%d luma spread %.1f levels\n", g_peer->Width(), g_peer->Height(), peerSpread);
    if (g_peer->Width() != kW || g_peer->Height() != kH) throw std::runtime_error("bench: the peer's size differs");
    if (peerSpread < 2.0) throw std::runtime_error("bench: the mandelbrot source draws a flat frame");
    Register("BM_FFmpegMandelbrot", TimePeer, g_peer.get());

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [key, f] : g_generators)
        reporter.PrintRatio((key + " / FFmpeg mandelbrot").c_str(), "BM_Engine" + key, "BM_FFmpegMandelbrot", 1.0);
    // The engine objects go while the GPU device still exists (it is destroyed among the exit handlers).
    g_generators.clear();
    g_peer.reset();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_generators_vs_mandelbrot", Run, argc, argv); }
