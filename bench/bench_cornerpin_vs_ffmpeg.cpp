// The corner pin 1_34_1 on a 1080x1920 frame on the engine's GLES context, against FFmpeg's
// perspective filter run in-process through libavfilter on the same frame with the same corners
// (bench/peers/ColoristPeers.h, FilterChain).
//
// Timing. The engine: the pin is created by key through the effect factory, its four corners set
// through the value operations as a host layer sets them, fed the frame as a texture and rendered
// as a root effect into an 8-bit 1080x1920 target; a render is the whole of its work (the corner
// checks, the 8x8 perspective solve on the CPU, the one warp pass); each iteration ends with
// glFinish, so the GPU work is inside the timing; nothing is read back. FFmpeg: perspective works
// on planar formats only, so the RGBA frame is converted once, outside the timing, to planar G, B,
// R, A (gbrap: the same values, no colour conversion) and the sink takes gbrap; every iteration
// pushes the frame through the configured graph (perspective with its slice threads) and takes the
// output frame from the sink. Each benchmark is repeated in random interleaved order and the tool
// prints, from the medians of one run, the ratio engine / FFmpeg (target at most 1.0).
//
// The corners. The layer's corners go to leftTop (0.1, 0.05), rightTop (0.95, 0.1), rightBottom
// (0.85, 0.9) and leftBottom (0.05, 0.95), in fractions of the frame from its top-left corner.
// perspective maps the given points to the frame's corners by default; sense=destination sends the
// frame's corners to the points instead, as the pin does. Both sides sample bilinearly
// (interpolation=linear). The engine's texture rows run bottom first and FFmpeg's rows top first
// over the same buffer, so the engine's leftTop corner is FFmpeg's bottom-left one (x2, y2) with y
// counted from the other end: each point (x, y) becomes (x W, (1 - y) H) of the buffer.
//
// What the tool checks before timing: both pictures are read back and compared over the inside of
// the quad (pixels at least 3 pixels from its edges; the two treat the outside differently: the
// pin leaves it transparent, perspective fills it from the frame's edges), and each side's mean
// change from the frame there, so a side that skipped the warp would show; the engine's draws per
// render. For information it also times a plain copy of the frame into the same target (the floor
// of one full-size pass) and the 8x8 solve the pin makes every render (determinant, inverse and
// product through the numerics library's dense matrix, as the pin calls them).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/ColoristPeers.h"

#include <GLES3/gl32.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat1_distort/cornerpin/1_34_CCPowerPin/ETCCPowerPinShared.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::ChainInput;
using orvik::bench::peers::FilterChain;

struct Corner {
    const char* key;
    double x, y;  // fractions of the frame from its top-left corner, y down
};
constexpr std::array<Corner, 4> kCorners = {{{"_LeftTop", 0.1, 0.05},
                                             {"_RightTop", 0.95, 0.1},
                                             {"_RightBottom", 0.85, 0.9},
                                             {"_LeftBottom", 0.05, 0.95}}};

// A corner in the buffer's pixel coordinates (x, row counted from the first row of the buffer).
struct BufferPoint {
    double x, y;
};
BufferPoint InBuffer(const Corner& c) { return {c.x * kW, (1.0 - c.y) * kH}; }

// perspective's points 0 to 3 are the frame's top-left, top-right, bottom-left and bottom-right
// corners in its row order (first buffer row on top): the pin's leftBottom, rightBottom, leftTop
// and rightTop.
std::string PerspectiveArgs() {
    const BufferPoint p[4] = {InBuffer(kCorners[3]), InBuffer(kCorners[2]), InBuffer(kCorners[0]), InBuffer(kCorners[1])};
    std::string args = "perspective=";
    char part[64];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(part, sizeof part, "x%d=%.3f:y%d=%.3f:", i, p[i].x, i, p[i].y);
        args += part;
    }
    return args + "interpolation=linear:sense=destination";
}

// A smooth opaque frame with a 40-pixel checker on top, so that where each side puts a point
// shows in its picture, and a bilinear read a fraction of a pixel off changes little.
const std::vector<std::uint8_t>& CheckerBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(static_cast<std::size_t>(kW) * kH * 4);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int checker = ((x / 40 + y / 40) % 2) * 70;
                std::uint8_t* p = &b[(static_cast<std::size_t>(y) * kW + x) * 4];
                p[0] = static_cast<std::uint8_t>(30 + x * 150 / kW + checker);
                p[1] = static_cast<std::uint8_t>(40 + y * 140 / kH + checker);
                p[2] = static_cast<std::uint8_t>(200 - (x + y) * 120 / (kW + kH));
                p[3] = 255;
            }
        return b;
    }();
    return bytes;
}

// Whether the pixel centre (x + 0.5, y + 0.5) of the buffer lies inside the pinned quad, at least
// `margin` pixels from each of its edges (the quad is convex and wound the same way throughout).
bool InsideQuad(int x, int y, double margin) {
    const double px = x + 0.5, py = y + 0.5;
    double sign = 0;
    for (int i = 0; i < 4; ++i) {
        const BufferPoint a = InBuffer(kCorners[static_cast<std::size_t>(i)]);
        const BufferPoint b = InBuffer(kCorners[static_cast<std::size_t>((i + 1) % 4)]);
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double d = (ex * (py - a.y) - ey * (px - a.x)) / std::hypot(ex, ey);
        if (i == 0) sign = d < 0 ? -1 : 1;
        if (d * sign < margin) return false;
    }
    return true;
}

// The pixels of a picture inside the quad (3-pixel margin), RGBA8 one after the other.
std::vector<std::uint8_t> Inside(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> in;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (InsideQuad(x, y, 3.0)) {
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kW + x) * 4];
                in.insert(in.end(), p, p + 4);
            }
    return in;
}

// The pin over the frame into an 8-bit target; the first render happens before timing.
struct PinFixture {
    std::shared_ptr<orvik::gpu::Texture2D> frame;
    std::shared_ptr<orvik::gpu::RenderTexture> out;
    std::shared_ptr<ET::ETEffect> effect;

    PinFixture() {
        using namespace orvik::gpu;
        frame = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench checker frame");
        frame->LoadRawTextureData(CheckerBytes());
        frame->Apply();
        out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench out");
        out->Create();
        std::vector<ET::ETEffectParamEntityPtr> values;
        for (const Corner& c : kCorners)
            values.push_back(Param(c.key, ET::ETParamType::Vector4,
                                   orvik::Vector4(static_cast<float>(c.x), static_cast<float>(c.y), 0, 0)));
        effect = MakeEffect("1_34_1", frame, values);
        RenderOnce();
        glFinish();
    }
    void RenderOnce() {
        if (RenderAndWait(*effect, out) != ET::ETRenderStatus::Rendered)
            throw std::runtime_error("bench: 1_34_1 did not render");
    }
};

std::unique_ptr<PinFixture> g_pin;
std::unique_ptr<FilterChain> g_peer;
orvik::bench::PictureDifference g_diff;  // perspective's picture against the pin's, inside the quad

void TimeEngine(benchmark::State& state) {
    for (auto _ : state) {
        g_pin->RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void TimePeer(benchmark::State& state) {
    for (auto _ : state) g_peer->Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_diff);
}

// The floor of any effect with a full-size pass here: a plain copy of the frame into the same
// target, with glFinish (printed for information).
void TimeCopyFloor(benchmark::State& state) {
    for (auto _ : state) {
        orvik::gpu::Graphics::Blit(g_pin->frame, g_pin->out);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

// The CPU solve of one render of 1_34_1: the 8x8 system of the four point pairs (solve space, y
// up), its determinant, then the inverse times the right-hand side.
void TimeSolve(benchmark::State& state) {
    ET::ETCCPowerPinEffect::Quad dst;
    for (std::size_t i = 0; i < 4; ++i)
        dst[i] = {static_cast<float>(kCorners[i].x), static_cast<float>(1.0 - kCorners[i].y)};
    const ET::ETCCPowerPinEffect::Quad src = ET::ETCCPowerPinEffect::Flip(ET::ETCCPowerPinEffect::UnitQuad());
    for (auto _ : state) {
        const auto solved = ET::ETCCPowerPinGuardedEffect::getPerspectiveTransform(src, dst);
        benchmark::DoNotOptimize(solved);
    }
}

void Register(const char* name, void (*fn)(benchmark::State&), benchmark::TimeUnit unit = benchmark::kMillisecond) {
    benchmark::RegisterBenchmark(name, fn)->Unit(unit)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

// The mean change of a picture from the frame inside the quad, levels per channel value.
double MeanChangeInside(const std::vector<std::uint8_t>& picture) {
    return orvik::bench::ComparePictures(Inside(picture), Inside(CheckerBytes())).mean;
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    std::printf("libavutil counts %d CPUs; GL renderer %s\n", FilterChain::CpuCount(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    g_pin = std::make_unique<PinFixture>();
    PrintDraws("1_34_1", *g_pin);
    g_pin->RenderOnce();
    const std::vector<std::uint8_t> enginePicture = orvik::gpu::ReadPixelsBlocking(*g_pin->out);

    const std::string args = PerspectiveArgs();
    g_peer = std::make_unique<FilterChain>(kW, kH, args, CheckerBytes(), ChainInput::PlanarGbra);
    std::printf("%s graph: %s (%d conversions put in)\n", args.c_str(), g_peer->Describe().c_str(),
                g_peer->InsertedConversions());
    const std::vector<std::uint8_t> peerPicture = g_peer->RunToRgba();

    g_diff = orvik::bench::ComparePictures(Inside(enginePicture), Inside(peerPicture));
    const double engineChange = MeanChangeInside(enginePicture), peerChange = MeanChangeInside(peerPicture);
    std::printf("inside the quad (levels): FFmpeg perspective against 1_34_1 mean %.3f max %d; change from the frame: "
                "1_34_1 %.1f, perspective %.1f\n",
                g_diff.mean, g_diff.max, engineChange, peerChange);
    if (!(engineChange > 1.0) || !(peerChange > 1.0)) throw std::runtime_error("bench: a side left the frame as it was");

    Register("BM_Engine1_34_1", TimeEngine);
    Register("BM_FFmpegPerspective", TimePeer);
    Register("BM_EngineCopyFloor", TimeCopyFloor);
    Register("BM_Solve8x8", TimeSolve, benchmark::kMicrosecond);

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("1_34_1 / FFmpeg perspective", "BM_Engine1_34_1", "BM_FFmpegPerspective", 1.0);
    reporter.PrintRatio("engine copy of the frame / FFmpeg perspective (information: the floor of a full-size pass)",
                        "BM_EngineCopyFloor", "BM_FFmpegPerspective", 1.0);
    // The engine objects go while the GPU device still exists (it is destroyed among the exit handlers).
    g_pin.reset();
    g_peer.reset();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_cornerpin_vs_ffmpeg", Run, argc, argv); }
