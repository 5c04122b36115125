// The colour grain 6_1_4 on a 1080x1920 RGBA layer on the engine's GLES context, against FFmpeg's
// noise filter run in-process through libavfilter on the same frame (bench/peers/EdgeBoxPeers.h,
// PlanarFilter).
//
// Timing. The grain is created by key through the effect factory, fed the frame as a render
// texture (6_1_4 reads its layer's format) and rendered into an 8-bit 1080x1920 target; each
// iteration ends with glFinish, so the GPU work is inside the timing. The peer's frame is repacked
// from RGBA to planar G, B, R, A (gbrap) once, outside the timing; what is timed is the graph
// taking the frame and giving a new one (the noise filter has slice threading; the graph's threads
// are libavfilter's default). The frame is BlurBenchSupport's: every pixel different, opaque. Each
// benchmark is repeated in random interleaved order and the tool prints, from the medians of one
// run, the ratio engine / FFmpeg (target below 1.0).
//
// The same work on both sides. Both add to every colour channel of every pixel an independent
// uniform random value and leave alpha alone: 6_1_4 in colour (_Mode 1), moving (_Type 1, a
// constant speed), amount 1, scale 1 (one grain texel per pixel), blended normally over the
// layer: c + (g - 0.5) / 2, so up to +-64 levels; FFmpeg's noise with strength 64, uniform and
// temporal (c0f..c2f = t+u) on the G, B and R planes, the alpha plane untouched. The engine draws
// its 512 x 512 grain texture, the composite over the layer and the blend on every render; the
// noise filter draws new noise for every frame. The tool prints how many pixels each side changes
// (a channel more than 2 levels from the input), so a side that left the frame unchanged would
// show.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/EdgeBoxPeers.h"

#include <GLES3/gl32.h>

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
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::PlanarFilter;
using orvik::bench::peers::PlaneLayout;

const std::string kNoiseArgs = "noise=c0s=64:c1s=64:c2s=64:c0f=t+u:c1f=t+u:c2f=t+u";
constexpr std::int32_t kFps = 30;
constexpr std::int64_t kFrames = 300, kFrame = 150;

struct GrainFixture {
    std::shared_ptr<orvik::gpu::RenderTexture> layer, out;
    std::shared_ptr<ET::ETEffect> effect;

    GrainFixture() {
        using namespace orvik::gpu;
        auto frame = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench grain frame");
        frame->LoadRawTextureData(FrameBytes());
        frame->Apply();
        layer = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::ARGB32, 1, "bench grain layer");
        layer->Create();
        Graphics::Blit(frame, layer);
        out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench grain out");
        out->Create();
        effect = MakeEffect("6_1_4", layer,
                            {Param("_Mode", ET::ETParamType::Int, std::int32_t{1}),
                             Param("_Type", ET::ETParamType::Int, std::int32_t{1}),
                             Param("_Opacity", ET::ETParamType::Double, 1.0),
                             Param("_Scale", ET::ETParamType::Double, 1.0),
                             Param("_BlendMode", ET::ETParamType::Int, std::int32_t{0})});
        using Frames = ET::ETEffect_Ability_FPS_Struct;
        Frames ctx;
        ctx.FPS = kFps;
        ctx.CurrentFrame = ctx.RFI = kFrame;
        ctx.TotalFrame = kFrames;
        ctx.GetAllKeyFramesByParam = [](const ET::ETEffect&, const std::string& key) {
            Frames::KeyFrameMap m;
            if (key == "_Speed")
                for (std::int64_t i = 0; i < kFrames; ++i) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(2.0);
            return m;
        };
        effect->SetFPSParameter(ctx);
        RenderOnce();
        glFinish();
    }
    void RenderOnce() {
        if (effect->Render(nullptr, out).GetResult() != ET::ETRenderStatus::Rendered)
            throw std::runtime_error("bench: the grain did not render");
    }
};

// Pixels of `out` with a channel more than 2 levels from `in`.
long Changed(const std::vector<std::uint8_t>& in, const std::vector<std::uint8_t>& out) {
    long n = 0;
    for (std::size_t i = 0; i + 3 < in.size() && i + 3 < out.size(); i += 4) {
        bool moved = false;
        for (int c = 0; c < 4; ++c) moved = moved || std::abs(int(in[i + c]) - int(out[i + c])) > 2;
        n += moved;
    }
    return n;
}

std::unique_ptr<GrainFixture> g_grain;
std::unique_ptr<PlanarFilter> g_peer;
// The noise's picture of the timed frame against the grain's. Both draw their own random values,
// so no pixel can match but by chance: over R, G and B two independent uniform offsets in -64..64 lie 2 x 64 / 3,
// about 43 levels, apart on average (less where the frame's values clip), and that is what the
// figure should read when both add noise of the same amount.
orvik::bench::PictureDifference g_diff;

void TimeEngine(benchmark::State& state, GrainFixture* f) {
    for (auto _ : state) {
        f->RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void TimePeer(benchmark::State& state, PlanarFilter* peer) {
    for (auto _ : state) peer->Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_diff);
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

    g_grain = std::make_unique<GrainFixture>();
    {
        orvik::gpu::DrawRecorder recorder;
        g_grain->RenderOnce();
        glFinish();
        std::string text;
        for (const auto& d : recorder.Draws())
            text += (text.empty() ? "" : ", ") + (d.isCopy() ? std::string("copy") : d.shader + " pass " + std::to_string(d.pass)) +
                    " into " + std::to_string(d.target.width) + "x" + std::to_string(d.target.height);
        std::printf("6_1_4 on 1080x1920, draws per render: %zu (%s)\n", recorder.size(), text.c_str());
    }
    const std::vector<std::uint8_t> engine = orvik::gpu::ReadPixelsBlocking(*g_grain->out);
    const long engineChanged = Changed(FrameBytes(), engine);

    g_peer = std::make_unique<PlanarFilter>(kW, kH, kNoiseArgs, PlaneLayout::Gbra, FrameBytes());
    std::printf("%s graph: %s\n", kNoiseArgs.c_str(), g_peer->Describe().c_str());
    const std::vector<std::uint8_t> peer = g_peer->RunAndReadBack();
    const long peerChanged = Changed(FrameBytes(), peer);
    std::printf("pixels changed of %d: 6_1_4 %ld, FFmpeg noise %ld\n", kW * kH, engineChanged, peerChanged);
    g_diff = orvik::bench::ComparePictures(ColourValues(engine), ColourValues(peer));  // R, G, B: both leave alpha alone
    std::printf("picture difference to 6_1_4 (levels, independent noise on both sides): FFmpeg noise mean %.3f max %d\n",
                g_diff.mean, g_diff.max);
    if (engineChanged < kW * kH / 2 || peerChanged < kW * kH / 2)
        throw std::runtime_error("bench: a side leaves most of the frame unchanged");

    Register("BM_Engine6_1_4", TimeEngine, g_grain.get());
    Register("BM_FFmpegNoise", TimePeer, g_peer.get());

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("6_1_4 / FFmpeg noise", "BM_Engine6_1_4", "BM_FFmpegNoise", 1.0);
    // The engine objects go while the GPU device still exists (it is destroyed among the exit handlers).
    g_grain.reset();
    g_peer.reset();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_grain_vs_ffmpeg", Run, argc, argv); }
