// The separable bokeh blur 4_4_1 at `_Rank` 3 on a 1080x1920 RGBA frame on the engine's GLES
// context, against Movit's FFTConvolutionEffect (on a desktop OpenGL 3.3 core context of its own,
// made through EGL on the same surfaceless display: bench/peers/MovitContext.h) convolving the
// engine's working image with the same 21x21 kernel; the lens blur 4_4_5, which convolves its
// working image with a 21x21 kernel picture directly, in the same run. Three benchmarks, every
// iteration ending with glFinish so that the GPU work is inside the timing:
//   - 4_4_1 made by key, `_Rank` 3, its other parameters at their defaults (the hexagon kernel
//     file), preview 1080x1920, rendered as a root effect into an 8-bit 1080x1920 target;
//   - Movit's FFTConvolutionEffect on an RGBA32F image of 4_4_1's working size, kernel = the
//     hexagon kernel file's U W VT, into an RGBA32F target of that size;
//   - 4_4_5 made by key with its defaults, preview 1080x1920, the same frame and target.
// The tool prints, from the medians of one run, the ratio 4_4_1 / Movit (target below 1) and the
// ratios of 4_4_5 to Movit and to 4_4_1 (no target: reported). The repetitions run interleaved in
// random order (the machine may be shared: a load that comes and goes then falls on every
// benchmark alike).
//
// Working sizes. 4_4_1 scales `_BlurSigma` by the preview width: 0.5 x 1080 / 480 = 1.125; its
// working ratio is `_Quality` x max(0.5, min(1, 1 - 1.125)) = 0.8 x 0.5 = 0.4 (single precision),
// so its working image is trunc(0.4 x 1080) x trunc(0.4 x 1920) = 432 x 768; it prefilters the
// frame into it, runs 3 components of one horizontal and one vertical 21-tap pass each there,
// sums them (one combining pass into the working size, the last into the 1080x1920 output).
// 4_4_5 at that preview: calCompress = `_Quality` = 0.4 (the shorter side is 1080), working size
// ceil(0.4 x 1080) x ceil(0.4 x 1920) = 432 x 768, maxBlurSize 22.5, b = nearest(0.6 x 22.5 x
// 0.8) = 11, k = 2 b - 1 = 21: a 21x21 kernel drawn from its picture, the prefilter, one 441-tap
// pass at the working size, a copy into the output. Before timing, one render of each effect is
// recorded (DrawRecorder) and its draws printed (pass, target size); the tool stops unless 4_4_1
// draws 3 horizontal passes and 4_4_5 one convolution pass, all at 432 x 768, so the peer always
// works at the engine's size.
//
// The peer's image. The frame the engines see (every pixel different, BlurBenchSupport.h),
// sampled at the working size (the nearest source pixel) and taken as floats in [0, 1]: the
// engine's working image is that frame, prefiltered, in RGBA32F; the FFTs' cost does not depend
// on the values.
//
// The kernel. The hexagon kernel file that 4_4_1 loads by default, read here on its own: header
// fields W and H (bytes 8 to 10, 11 to 13, decimal text), then W x H texels of four floats R, G,
// B, A, raw row 0 first; R of texel (r, c) = U(r, c), G of (i, i) = W(i, i), B of (r, c) = VT(r,
// c). The kernel value at column x, row y is M(x, y) = sum over i of U(x, i) W(i, i) VT(i, y),
// all N components (rank 3 keeps the strongest three; the FFT's cost does not depend on it). The
// peer gets it with kernel row y = raw row y, the image rows in the same order.
//
// The peer's check. Before timing, the peer convolves a lone bright pixel (1 in all four channels,
// on black) at the working size with two kernels, the hexagon and a 21x21 ramp that differs in
// every position (1 + x + 21 y, divided by its sum, so a transposed or flipped kernel shows):
// Movit's convolution is not centred (out(x, y) = sum k(i, j) in(x - i, y - j), see
// MovitFFTConvolution.h), so the response must be the kernel with its first weight on the bright
// pixel and zero around it. The tool stops when any value misses by more than 2 % of the kernel's
// largest weight.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/MovitFFTConvolution.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/layers/ZREffectRenderBase.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Texture.h"

namespace {

using namespace orvik::gpu;
using namespace orvik::bench::blur;
using orvik::bench::peers::MovitFFTConvolution;

constexpr const char* kSeparableKey = "4_4_1";
constexpr const char* kSeparableShader = "ETEffect_4_4_1_bokehBlur";
constexpr const char* kDirectKey = "4_4_5";
constexpr const char* kDirectShader = "ETEffect_4_4_5_bokehBlur";
constexpr std::int32_t kRank = 3;
constexpr int kWorkW = 432, kWorkH = 768;  // both effects' working size at this preview (above)
constexpr int kKernel = 21;

// ---- The kernel -------------------------------------------------------------------------------------

// A kernel image: n x n weights, row y at [y * n, (y + 1) * n).
struct Kernel {
    int n = 0;
    std::vector<float> weights;
    float Max() const { return *std::max_element(weights.begin(), weights.end()); }
};

int HeaderNumber(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t length, const std::string& path) {
    const std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (!used || text.find_first_not_of(" \t", used) != std::string::npos)
        throw std::runtime_error(path + ": header field \"" + text + "\" is not a number");
    return value;
}

// The kernel of a decomposed kernel file, every component summed (see the header comment).
Kernel ReadDecomposedKernel(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the kernel file " + path);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 18) throw std::runtime_error(path + ": " + std::to_string(bytes.size()) + " bytes, no header");
    const int w = HeaderNumber(bytes, 8, 3, path), h = HeaderNumber(bytes, 11, 3, path);
    if (w != h || w < 1) throw std::runtime_error(path + ": a " + std::to_string(w) + "x" + std::to_string(h) + " kernel, not square");
    const std::size_t n = static_cast<std::size_t>(w);
    if (bytes.size() - 18 != n * n * 16)
        throw std::runtime_error(path + ": " + std::to_string(bytes.size() - 18) + " texel bytes for " + std::to_string(w) + "x" +
                                 std::to_string(h));
    std::vector<float> t(n * n * 4);
    std::memcpy(t.data(), bytes.data() + 18, t.size() * sizeof(float));
    auto U = [&](std::size_t r, std::size_t c) { return static_cast<double>(t[(r * n + c) * 4 + 0]); };
    auto W = [&](std::size_t i) { return static_cast<double>(t[(i * n + i) * 4 + 1]); };
    auto VT = [&](std::size_t r, std::size_t c) { return static_cast<double>(t[(r * n + c) * 4 + 2]); };
    Kernel k{w, std::vector<float>(n * n)};
    for (std::size_t y = 0; y < n; ++y)
        for (std::size_t x = 0; x < n; ++x) {
            double m = 0;
            for (std::size_t i = 0; i < n; ++i) m += U(x, i) * W(i) * VT(i, y);
            k.weights[y * n + x] = static_cast<float>(m);
        }
    double sum = 0;
    for (float v : k.weights) sum += v;
    std::printf("kernel %s: %dx%d, weights sum %.6f, largest %.6f, singular values", path.c_str(), w, h, sum, k.Max());
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 4); ++i) std::printf(" %.4f", W(i));
    std::printf("%s\n", n > 4 ? " ..." : "");
    return k;
}

// 1 + x + n y at column x, row y, divided by the sum: every weight different.
Kernel Ramp(int n) {
    Kernel k{n, std::vector<float>(static_cast<std::size_t>(n) * n)};
    double sum = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) sum += 1 + x + n * y;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) k.weights[static_cast<std::size_t>(y) * n + x] = static_cast<float>((1 + x + n * y) / sum);
    return k;
}

// ---- The peer's check -------------------------------------------------------------------------------

// A lone bright pixel at (x0, y0) through the peer: the kernel, its first weight on the pixel.
void CheckPeer(const char* name, const Kernel& k) {
    constexpr int x0 = 200, y0 = 300;  // far from the edges, which Movit repeats outwards
    std::vector<float> impulse(static_cast<std::size_t>(kWorkW) * kWorkH * 4, 0.0f);
    for (int c = 0; c < 4; ++c) impulse[(static_cast<std::size_t>(y0) * kWorkW + x0) * 4 + c] = 1.0f;
    MovitFFTConvolution peer(kWorkW, kWorkH, k.n, k.n, k.weights, impulse);
    const std::vector<float> out = peer.ReadBack();
    const float tolerance = 0.02f * k.Max();
    double worst = 0;
    int wx = -1, wy = -1, wc = -1;
    for (int y = y0 - 2 * k.n; y < y0 + 2 * k.n; ++y)
        for (int x = x0 - 2 * k.n; x < x0 + 2 * k.n; ++x) {
            const int i = x - x0, j = y - y0;
            const bool inside = i >= 0 && i < k.n && j >= 0 && j < k.n;
            const float expected = inside ? k.weights[static_cast<std::size_t>(j) * k.n + i] : 0.0f;
            for (int c = 0; c < 4; ++c) {
                const double miss = std::abs(out[(static_cast<std::size_t>(y) * kWorkW + x) * 4 + c] - expected);
                if (miss > worst) worst = miss, wx = x, wy = y, wc = c;
            }
        }
    std::printf("Movit FFTConvolutionEffect, %s kernel on a lone pixel: largest miss %.2e (%.2f %% of the largest weight)\n", name,
                worst, 100.0 * worst / k.Max());
    if (!(worst <= tolerance))
        throw std::runtime_error(std::string("Movit FFTConvolutionEffect does not give back the ") + name + " kernel: channel " +
                                 std::to_string(wc) + " at (" + std::to_string(wx) + ", " + std::to_string(wy) + ") misses by " +
                                 std::to_string(worst));
}

// ---- The engine's sides -----------------------------------------------------------------------------

// The effect resource folder of the repository, where the effects' kernel files and pictures lie.
const std::string kResourceFolder = std::string(ORVIK_RESOURCE_DIR) + "/TimeLineAndResources/AlgorithmResources/";

// The path an effect-package layer hands an effect for the resource its `_Intensity` names by
// default: the resource folder followed by the name.
std::string DefaultResource(const ET::ETEffect& effect) {
    const auto intensity = effect.LoadedParameter("_Intensity");
    const std::string* name = intensity ? std::get_if<std::string>(&intensity->paramValue) : nullptr;
    if (!name || name->empty()) throw std::runtime_error(effect.EffectName() + " names no resource in `_Intensity`");
    ZREffectRenderBase::SetDefaultResourcesPath(kResourceFolder);
    return ZREffectRenderBase::ResolveResourcePath(*name);
}

// The effect of `key` with `values`, `_Intensity` = its default resource, preview 1080x1920.
std::shared_ptr<ET::ETEffect> MakeAtPreview(const char* key, const std::shared_ptr<Texture>& input,
                                            std::vector<ET::ETEffectParamEntityPtr> values) {
    auto effect = MakeEffect(key, input, {});
    values.push_back(Param("_Intensity", ET::ETParamType::UrlData, DefaultResource(*effect)));
    for (const auto& v : values) effect->UpdateEffectParameterAsync(v);
    ET::ETEffect_Ability_FPS_Struct fps;
    fps.FPS = 30;
    fps.PreviewSize = {kW, kH};
    effect->SetFPSParameter(fps);
    return effect;
}

std::shared_ptr<ET::ETEffect> MakeSeparable(const std::shared_ptr<Texture>& input) {
    return MakeAtPreview(kSeparableKey, input, {Param("_Rank", ET::ETParamType::Int, kRank)});
}

std::shared_ptr<ET::ETEffect> MakeDirect(const std::shared_ptr<Texture>& input) { return MakeAtPreview(kDirectKey, input, {}); }

// Records one render, prints its draws and answers the size of the targets of `pass` of `shader`
// (throws when there are not `count` such draws or their targets differ in size).
std::pair<int, int> PrintDraws(const char* key, EffectFixture& f, const std::string& shader, int pass, int count) {
    std::vector<RecordedDraw> draws;
    {
        DrawRecorder rec;
        f.RenderOnce();
        draws = rec.Draws();
    }
    glFinish();
    std::printf("%s: %zu draws:", key, draws.size());
    std::map<std::string, int> counts;
    std::vector<std::string> order;
    for (const RecordedDraw& d : draws) {
        const std::string what = (d.isCopy() ? std::string("copy") : "pass " + std::to_string(d.pass)) + " -> " +
                                 std::to_string(d.target.width) + "x" + std::to_string(d.target.height);
        if (!counts[what]++) order.push_back(what);
    }
    for (const std::string& what : order) std::printf(" %dx(%s)", counts[what], what.c_str());
    std::printf("\n");
    std::pair<int, int> size{0, 0};
    int found = 0;
    for (const RecordedDraw& d : draws) {
        if (d.isCopy() || d.shader != shader || d.pass != pass) continue;
        const std::pair<int, int> s{d.target.width, d.target.height};
        if (found++ && s != size) throw std::runtime_error(std::string(key) + ": pass " + std::to_string(pass) + " draws at two sizes");
        size = s;
    }
    if (found != count)
        throw std::runtime_error(std::string(key) + ": " + std::to_string(found) + " draws of " + shader + " pass " + std::to_string(pass) +
                                 ", not " + std::to_string(count));
    return size;
}

void RequireWorkingSize(const char* key, std::pair<int, int> size) {
    if (size.first != kWorkW || size.second != kWorkH)
        throw std::runtime_error(std::string(key) + " filters at " + std::to_string(size.first) + "x" + std::to_string(size.second) +
                                 ", not at " + std::to_string(kWorkW) + "x" + std::to_string(kWorkH));
}

// ---- Fixtures and benchmarks ------------------------------------------------------------------------

Kernel g_hexagon;

EffectFixture& Separable() {
    static EffectFixture f(MakeSeparable);
    return f;
}

EffectFixture& Direct() {
    static EffectFixture f(MakeDirect);
    return f;
}

// The bench frame at the working size, nearest source pixel, as floats in [0, 1].
std::vector<float> WorkingImage() {
    const std::vector<std::uint8_t>& frame = FrameBytes();
    std::vector<float> img(static_cast<std::size_t>(kWorkW) * kWorkH * 4);
    for (int y = 0; y < kWorkH; ++y)
        for (int x = 0; x < kWorkW; ++x) {
            const int sx = std::min(kW - 1, (2 * x + 1) * kW / (2 * kWorkW));
            const int sy = std::min(kH - 1, (2 * y + 1) * kH / (2 * kWorkH));
            for (int c = 0; c < 4; ++c)
                img[(static_cast<std::size_t>(y) * kWorkW + x) * 4 + c] =
                    frame[(static_cast<std::size_t>(sy) * kW + sx) * 4 + c] / 255.0f;
        }
    return img;
}

void BM_Engine4_4_1Rank3(benchmark::State& state) {
    auto& f = Separable();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

MovitFFTConvolution& Movit() {
    static MovitFFTConvolution movit(kWorkW, kWorkH, g_hexagon.n, g_hexagon.n, g_hexagon.weights, WorkingImage());
    return movit;
}

// The peer's picture against 4_4_1's, compared on the working grid: 4_4_1's 1080x1920 output read
// at the source pixel WorkingImage takes for each working pixel, the peer's output moved back by
// the kernel's half size (its convolution is not centred, see above) and rounded to 8 bits, every
// working pixel whose kernel lies inside the image. What differs besides rounding: 4_4_1 keeps the
// strongest 3 components of the kernel where the peer convolves with all of them, and it
// prefilters the frame into its working image and scales the result up where the peer starts from
// the nearest source pixels and stops at the working size.
orvik::bench::PictureDifference g_diff;

void MeasurePeerDifference() {
    const std::vector<std::uint8_t> engine = Separable().Picture();
    Movit().MakeCurrent();
    Movit().RenderAndFinish();
    Movit().Restore();
    const std::vector<float> peer = Movit().ReadBack();
    const int half = g_hexagon.n / 2;
    std::vector<std::uint8_t> a, b;
    for (int y = half; y + half < kWorkH; ++y)
        for (int x = half; x + half < kWorkW; ++x) {
            const int sx = std::min(kW - 1, (2 * x + 1) * kW / (2 * kWorkW));
            const int sy = std::min(kH - 1, (2 * y + 1) * kH / (2 * kWorkH));
            for (int c = 0; c < 4; ++c) {
                a.push_back(engine[(static_cast<std::size_t>(sy) * kW + sx) * 4 + c]);
                const float v = peer[(static_cast<std::size_t>(y + half) * kWorkW + x + half) * 4 + c];
                b.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
            }
        }
    g_diff = orvik::bench::ComparePictures(a, b);
    std::printf("picture difference to 4_4_1 rank 3 on the %dx%d grid (levels): Movit FFTConvolutionEffect mean %.3f max %d\n",
                kWorkW, kWorkH, g_diff.mean, g_diff.max);
}

void BM_MovitFFTConvolution21(benchmark::State& state) {
    MovitFFTConvolution& movit = Movit();
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kWorkW * kWorkH);
    orvik::bench::ReportPictureDifference(state, g_diff);
}

void BM_Engine4_4_5Defaults(benchmark::State& state) {
    auto& f = Direct();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

BENCHMARK(BM_Engine4_4_1Rank3)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitFFTConvolution21)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Engine4_4_5Defaults)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// "<label>: median a x, b y, ratio r" without a target.
void PrintReportedRatio(const orvik::bench::RatioReporter& reporter, const char* label, const std::string& a, const std::string& b) {
    const auto n = reporter.medians.find(a), d = reporter.medians.find(b);
    if (n == reporter.medians.end() || d == reporter.medians.end() || d->second <= 0) return;
    std::printf("%s: median %s %.2f, %s %.2f, ratio %.2fx (reported, no target)\n", label, a.c_str(), n->second, b.c_str(), d->second,
                n->second / d->second);
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;

    // The peer first with a kernel of its own, then with the hexagon: the file 4_4_1 loads by default.
    CheckPeer("ramp", Ramp(kKernel));
    g_hexagon = ReadDecomposedKernel(DefaultResource(*MakeEffect(kSeparableKey, Texture2D::blackTexture(), {})));
    if (g_hexagon.n != kKernel) throw std::runtime_error("the hexagon kernel is not 21x21");

    CheckPeer("hexagon", g_hexagon);

    // One horizontal pass per component; one convolution pass.
    RequireWorkingSize(kSeparableKey, PrintDraws(kSeparableKey, Separable(), kSeparableShader, 0, kRank));
    RequireWorkingSize(kDirectKey, PrintDraws(kDirectKey, Direct(), kDirectShader, 3, 1));
    MeasurePeerDifference();

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("4_4_1 rank 3 / Movit FFTConvolutionEffect 21x21", "BM_Engine4_4_1Rank3", "BM_MovitFFTConvolution21", 1.0);
    PrintReportedRatio(reporter, "4_4_5 direct 21x21 / Movit FFTConvolutionEffect 21x21", "BM_Engine4_4_5Defaults",
                       "BM_MovitFFTConvolution21");
    PrintReportedRatio(reporter, "4_4_5 direct 21x21 / 4_4_1 rank 3", "BM_Engine4_4_5Defaults", "BM_Engine4_4_1Rank3");
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_bokeh_vs_fft", Run, argc, argv); }
