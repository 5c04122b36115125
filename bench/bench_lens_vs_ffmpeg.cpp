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
// whole frame about the centre, its k1 and k2 fitted to the lens's curve (below). Both read the
// source with bilinear interpolation (lenscorrection's i=bilinear; the engine's texture
// filtering), all four channels (gbrap). The two distortion curves differ (the lens's
// r / (1 + a (1 - r^2)) inside its zone, lenscorrection's r (1 + k1 r^2 + k2 r^4), fitted to the
// former as far as its range allows); per pixel either is a handful of arithmetic operations and
// one interpolated read per channel. lenscorrection computes its per-pixel source table once, at
// its first frame, before any timing; the lens computes its source point on every render. The tool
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
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/EdgeBoxPeers.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cmath>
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

// lenscorrection's curve fitted to the lens's. The timed frame numbers its pixels (pixel i holds i
// in R + 256 G + 65536 B), so the lens's picture of it says, at every output pixel, which source
// pixel it read: where the four source pixels around the read point do not carry over a byte, the
// number decodes to a point between them. lenscorrection reads output pixel p from centre +
// (p - centre) (1 + k1 r^2 + k2 r^4), r^2 = |p - centre|^2 / ((w^2 + h^2) / 4), so q = |source -
// centre| / |p - centre| - 1 = k1 r^2 + k2 r^4: k1 and k2 are the least-squares fit of q over the
// opaque output pixels more than 100 pixels from the centre whose source point lies along the same
// ray (a number decoded across a carry points elsewhere and is left out), fitted twice, the second
// time without the points more than three median misses off the first fit. The filter takes k1
// and k2 in -1..1 only: where the lens bends more than that allows, the fit is held to the range
// and the pictures differ by what the filter cannot follow.
struct CurveFit {
    double k1 = 0, k2 = 0;
    std::size_t points = 0;
};

CurveFit FitLenscorrection(const std::vector<std::uint8_t>& picture) {
    const double cx = kW / 2.0, cy = kH / 2.0, norm = (static_cast<double>(kW) * kW + static_cast<double>(kH) * kH) / 4.0;
    struct Point {
        double r2, q;
    };
    std::vector<Point> points;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint8_t* p = picture.data() + (static_cast<std::size_t>(y) * kW + x) * 4;
            if (p[3] != 255) continue;
            const long i = p[0] + 256L * p[1] + 65536L * p[2];
            const double sx = static_cast<double>(i % kW) - cx, sy = static_cast<double>(i / kW) - cy;
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy), sd = std::sqrt(sx * sx + sy * sy);
            if (d < 100.0 || sd < 1.0) continue;
            if ((dx * sx + dy * sy) / (d * sd) < 0.999) continue;  // not along the ray
            points.push_back({d * d / norm, sd / d - 1.0});
        }
    CurveFit fit;
    double limit = -1;
    for (int round = 0; round < 2; ++round) {
        double a = 0, b = 0, c = 0, u = 0, v = 0;  // normal equations of q = k1 r2 + k2 r2^2
        std::size_t n = 0;
        for (const Point& pt : points) {
            if (limit >= 0 && std::abs(pt.q - (fit.k1 * pt.r2 + fit.k2 * pt.r2 * pt.r2)) > limit) continue;
            const double r4 = pt.r2 * pt.r2;
            a += pt.r2 * pt.r2;
            b += pt.r2 * r4;
            c += r4 * r4;
            u += pt.q * pt.r2;
            v += pt.q * r4;
            ++n;
        }
        const double det = a * c - b * b;
        if (n < 1000 || !(std::abs(det) > 0)) throw std::runtime_error("bench: too few pixels to fit lenscorrection's curve");
        fit.k1 = (u * c - v * b) / det;
        fit.k2 = (a * v - b * u) / det;
        // lenscorrection takes k1 and k2 in -1..1: a k1 beyond is held there and k2 fitted again
        // with it, then held there too.
        if (std::abs(fit.k1) > 1.0) {
            fit.k1 = std::clamp(fit.k1, -1.0, 1.0);
            fit.k2 = (v - fit.k1 * b) / c;
        }
        fit.k2 = std::clamp(fit.k2, -1.0, 1.0);
        fit.points = n;
        std::vector<double> miss;
        miss.reserve(points.size());
        for (const Point& pt : points) miss.push_back(std::abs(pt.q - (fit.k1 * pt.r2 + fit.k2 * pt.r2 * pt.r2)));
        std::nth_element(miss.begin(), miss.begin() + static_cast<std::ptrdiff_t>(miss.size() / 2), miss.end());
        limit = 3.0 * miss[miss.size() / 2];
    }
    return fit;
}

std::string LenscorrectionArgs(const CurveFit& fit) {
    char text[160];
    std::snprintf(text, sizeof text, "lenscorrection=cx=0.5:cy=0.5:k1=%.6f:k2=%.6f:i=bilinear", fit.k1, fit.k2);
    return text;
}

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
// lenscorrection's picture of the timed frame against the lens's. The two distortion curves
// differ (see above), so the pictures differ by more than interpolation and rounding.
orvik::bench::PictureDifference g_diff;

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

    g_lens = std::make_unique<LensFixture>(kW, kH, FrameBytes());
    PrintDraws("1_32_0 on 1080x1920", *g_lens);
    const std::vector<std::uint8_t> enginePicture = orvik::gpu::ReadPixelsBlocking(*g_lens->out);
    const long engineMoved = Moved(FrameBytes(), enginePicture);

    const CurveFit fit = FitLenscorrection(enginePicture);
    const std::string lenscorrectionArgs = LenscorrectionArgs(fit);
    std::printf("lenscorrection fitted to 1_32_0's curve on %zu pixels: k1 %.6f, k2 %.6f\n", fit.points, fit.k1, fit.k2);
    g_peer = std::make_unique<PlanarFilter>(kW, kH, lenscorrectionArgs, PlaneLayout::Gbra, FrameBytes());
    std::printf("%s graph: %s\n", lenscorrectionArgs.c_str(), g_peer->Describe().c_str());
    const std::vector<std::uint8_t> peerPicture = g_peer->RunAndReadBack();
    const long peerMoved = Moved(FrameBytes(), peerPicture);
    std::printf("pixels moved of %d: 1_32_0 %ld, FFmpeg lenscorrection %ld\n", kW * kH, engineMoved, peerMoved);
    g_diff = orvik::bench::ComparePictures(enginePicture, peerPicture);
    std::printf("picture difference to 1_32_0 (levels): FFmpeg lenscorrection mean %.3f max %d\n", g_diff.mean, g_diff.max);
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
