// The separable bokeh blur 4_4_1 on a 1080x1920 RGBA frame on the engine's GLES context against
// Movit's FFTConvolutionEffect (on the Movit peers' desktop OpenGL 3.3 core context, made through
// EGL on the same surfaceless display: bench/peers/MovitContext.h) with the same 21 x 21 kernel on
// the same working image, and, in the same run, the lens blur 4_4_5 by full convolution when this
// tree builds it. Every iteration ends with glFinish so that the GPU work is inside the timing.
//   - 4_4_1 made by key, as a host layer renders a root effect: preview 1080 x 1920, `_Rank` 3 and
//     the other defaults, `_Intensity` the shipped hexagon kernel file. At these defaults it works
//     at 0.4 of the frame (432 x 768): the layer prepared into that image, three components of two
//     21-tap passes each and the sums, the last into the 1080 x 1920 output.
//   - Movit's FFTConvolutionEffect on a 432 x 768 frame with the hexagon kernel itself (all its
//     components: the kernel file's U W VT multiplied out), into an RGBA8 framebuffer.
//   - 4_4_5 made by key at the same preview with its defaults (its picture resolved in the effect
//     resource folder as a package would name it), over the same 1080 x 1920 frame.
// The tool prints, from the medians of one run, 4_4_1 / Movit (target below 1) and 4_4_5 / Movit.
// Before timing it prints the working size 4_4_1 drew at and the response of Movit's chain to one
// bright pixel (its total and how many pixels it reaches), so that the peer is seen to convolve
// with the kernel given.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/ConvolutionPeer.h"

#include <GLES3/gl32.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/ZREffectRenderBase.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehKernel.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/resources/Resources.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::MovitFFTConvolution;

constexpr int kWorkW = 432, kWorkH = 768;  // 0.4 x 1080 x 1920
constexpr int kTaps = 21;

// The effect of `key` over `input` at a 1080 x 1920 preview, every UrlData parameter given its
// default resolved in the effect resource folder (as an effect package names its resources).
std::shared_ptr<ET::ETEffect> MakeAtPreview(const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& input,
                                            std::vector<ET::ETEffectParamEntityPtr> values) {
    auto probe = ET::ETEffectFactory::GetEffect(key);
    if (!probe || !probe->LoadEffectAsync("").GetResult()) throw std::runtime_error("bench: " + key + " did not load");
    for (const auto& p : probe->OrgParameters())
        if (p->paramType == ET::ETParamType::UrlData)
            if (const auto* text = std::get_if<std::string>(&p->paramValue); text && !text->empty())
                values.push_back(Param(p->paramKey, ET::ETParamType::UrlData, ZREffectRenderBase::ResolveResourcePath(*text)));
    auto effect = MakeEffect(key, input, values);
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.PreviewSize = {kW, kH};
    effect->SetFPSParameter(ctx);
    return effect;
}

std::shared_ptr<ET::ETEffect> MakeBokeh(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeAtPreview("4_4_1", input, {Param("_Rank", ET::ETParamType::Int, std::int32_t{3})});
}

std::shared_ptr<ET::ETEffect> MakeLens(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeAtPreview("4_4_5", input, {});
}

// The hexagon kernel multiplied out from its file: M(x, y) = sum_i U(x, i) W(i, i) VT(i, y), as
// 21 rows of 21 values (row y, column x).
std::vector<float> HexagonKernel() {
    const std::string path = ZREffectRenderBase::ResolveResourcePath("bokeh_hexagon.svd");
    const auto file = ET::ETBokehKernel::ParseSvdFile(orvik::Resources::ReadFileBytes(path), path);
    if (!file || file->width != kTaps || file->height != kTaps) throw std::runtime_error("bench: " + path + " is not a 21 x 21 kernel");
    const auto texel = [&](int r, int c, int channel) {
        float f = 0;
        std::memcpy(&f, file->texels.data() + (static_cast<std::size_t>(r) * kTaps + c) * 16 + channel * 4, 4);
        return static_cast<double>(f);
    };
    std::vector<float> k(kTaps * kTaps);
    for (int y = 0; y < kTaps; ++y)
        for (int x = 0; x < kTaps; ++x) {
            double m = 0;
            for (int i = 0; i < kTaps; ++i) m += texel(x, i, 0) * texel(i, i, 1) * texel(i, y, 2);
            k[static_cast<std::size_t>(y * kTaps + x)] = static_cast<float>(m);
        }
    return k;
}

const std::vector<std::uint8_t>& WorkingFrame() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(static_cast<std::size_t>(kWorkW) * kWorkH * 4);
        for (std::size_t i = 0; i < b.size() / 4; ++i) {
            b[4 * i + 0] = static_cast<std::uint8_t>(i);
            b[4 * i + 1] = static_cast<std::uint8_t>(i >> 8);
            b[4 * i + 2] = static_cast<std::uint8_t>(i >> 16);
            b[4 * i + 3] = 255;
        }
        return b;
    }();
    return bytes;
}

EffectFixture& Bokeh() {
    static EffectFixture f(MakeBokeh);
    return f;
}

EffectFixture& Lens() {
    static EffectFixture f(MakeLens);
    return f;
}

void BM_Engine4_4_1Rank3(benchmark::State& state) {
    auto& f = Bokeh();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_MovitFFTConvolution21(benchmark::State& state) {
    static MovitFFTConvolution movit(kWorkW, kWorkH, kTaps, kTaps, HexagonKernel(), WorkingFrame());
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kWorkW * kWorkH);
}

void BM_Engine4_4_5Defaults(benchmark::State& state) {
    auto& f = Lens();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

BENCHMARK(BM_Engine4_4_1Rank3)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitFFTConvolution21)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// Whether this tree builds 4_4_5 (its key bound to a class).
bool LensBuilt() {
    try {
        return ET::ETEffectFactory::GetEffect("4_4_5") != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    const bool lens = LensBuilt();
    if (lens)
        benchmark::RegisterBenchmark("BM_Engine4_4_5Defaults", BM_Engine4_4_5Defaults)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    else
        std::printf("4_4_5 is not built in this tree: its direct convolution is not reported\n");

    {
        auto& bokeh = Bokeh();  // made (and rendered once) outside the recording
        orvik::gpu::DrawRecorder rec;
        bokeh.RenderOnce();
        glFinish();
        const auto draws = rec.DrawsOf("ETEffect_4_4_1_bokehBlur");
        if (draws.empty()) throw std::runtime_error("bench: 4_4_1 drew nothing");
        std::printf("4_4_1: %zu draws, working image %d x %d, output %d x %d\n", draws.size(), draws.front().target.width,
                    draws.front().target.height, draws.back().target.width, draws.back().target.height);
    }
    {
        std::vector<float> impulse(static_cast<std::size_t>(kWorkW) * kWorkH * 4, 0.0f);
        const std::size_t centre = (static_cast<std::size_t>(kWorkH / 2) * kWorkW + kWorkW / 2) * 4;
        for (int c = 0; c < 4; ++c) impulse[centre + c] = 1.0f;
        const std::vector<float> response = MovitFFTConvolution::ConvolveFloat(kWorkW, kWorkH, kTaps, kTaps, HexagonKernel(), impulse);
        double total = 0;
        int reached = 0;
        for (std::size_t i = 0; i < response.size(); i += 4) {
            total += response[i];
            reached += response[i] > 1e-3f ? 1 : 0;
        }
        int kernelReach = 0;
        for (float v : HexagonKernel()) kernelReach += v > 1e-3f ? 1 : 0;
        std::printf("Movit FFTConvolutionEffect, one bright pixel: total %.3f over %d pixels (the kernel: 1.000 over %d)\n", total,
                    reached, kernelReach);
    }

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("4_4_1 rank 3 (1080x1920) / Movit FFTConvolutionEffect 21x21 (432x768)", "BM_Engine4_4_1Rank3",
                        "BM_MovitFFTConvolution21", 1.0);
    if (lens)
        reporter.PrintRatio("4_4_5 defaults (1080x1920) / Movit FFTConvolutionEffect 21x21 (432x768)", "BM_Engine4_4_5Defaults",
                            "BM_MovitFFTConvolution21", 1.0);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_bokeh_vs_movit", Run, argc, argv); }
