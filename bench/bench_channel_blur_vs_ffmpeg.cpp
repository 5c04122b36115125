// The channel blur 4_133_4 (created by key through the effect factory, `_Mode` 2, four different
// radii: R 20, G 50, B 100, A 150, one in each range of the radius mapping) on a 1080x1920 RGBA
// frame on the engine's GLES context, against FFmpeg's gblur through libavfilter run once per
// plane at the matching sigmas (bench/peers/BlurPeers.h, ChannelGblurFilter).
//
// The peer is one graph with four gblur instances in sequence, R, G, B, A, each limited by its
// `planes` mask to its own plane of the gbrap frame (G = plane 0, B = 1, R = 2, A = 3, so the
// masks are 4, 1, 2, 8) and given that channel's sigma. Why one chain rather than four graphs:
// the engine takes one frame and gives one frame with all four channels blurred; the chain does
// the same, and no step outside the filters (merging four outputs) is needed. The overhead it adds
// is one copy of the three planes the first instance leaves alone into the new frame it writes
// (the caller keeps the input frame); the later instances find that frame writable and blur in
// place. The engine likewise writes a new target and keeps its input. The RGBA -> gbrap repacking
// happens once, outside the timing; the graph's threads are libavfilter's default. The GPU path
// ends every iteration with glFinish, so the GPU work is inside the timing. Each benchmark is
// repeated in interleaved order and the tool prints, from the medians of one run, the ratio
// engine / peer (target below 1.0).
//
// Equal spread per channel. 4_133_4 maps each radius to a base iteration count n and intensity k
// (the mapping of 4_0_8), scales the count to the frame (s = min(w, h) / 480; N = n + trunc(0.8 n
// (s - 1)), step scale s n / N) and in iteration i steps that channel's taps k (i + 1) (s n / N)
// apart, horizontally then vertically. Every pass is a fixed tap pattern at that step, so a
// channel's variance per axis is v_tap x sum over i < N of (k (i + 1) s n / N)^2: the "step
// spread" sqrt of that sum, printed per channel, times the tap pattern's own standard deviation.
// Rather than assume the shader's tap weights, the tool measures the engine's sigma per channel
// before timing: the standard deviation along x and y of what 4_133_4 makes of the probes of
// BlurSpreadSupport.h (a bright pixel and a bright 129x129 square, all four channels, read back
// from a float target), channel c moved into the measured slot. The ratio measured sigma / step
// spread is printed per channel: equal across the channels when the passes follow the mapping.
// Each channel's gblur sigma then starts at the engine's and is scaled once when gblur's own
// measured response (GblurFilter's float graph, the same probes) misses it by more than 2 %;
// finally every plane of the four-instance chain is measured once more and printed, so a wrong
// plane mask shows.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/BlurSpreadSupport.h"
#include "bench/peers/BlurPeers.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::ChannelGblurFilter;
using orvik::bench::peers::GblurFilter;

constexpr const char* kChannelName[4] = {"R", "G", "B", "A"};
constexpr const char* kRadiusKey[4] = {"_RadiusR", "_RadiusG", "_RadiusB", "_RadiusA"};
constexpr std::array<double, 4> kRadius = {20.0, 50.0, 100.0, 150.0};
constexpr std::int32_t kMode = 2;

std::shared_ptr<ET::ETEffect> MakeChannelBlur(const std::shared_ptr<orvik::gpu::Texture>& input) {
    std::vector<ET::ETEffectParamEntityPtr> values;
    for (int c = 0; c < 4; ++c) values.push_back(Param(kRadiusKey[c], ET::ETParamType::Double, kRadius[c]));
    values.push_back(Param("_Mode", ET::ETParamType::Int, kMode));
    return MakeEffect("4_133_4", input, values);
}

// ---- The step spread the mapping gives (for the printout) -----------------------------------------

struct ChannelSteps {
    int n = 0, iterations = 0;
    double intensity = 0;
    float scale = 0;
    double stepSpread = 0;  // sqrt(sum over i of the step offset squared), pixels
};

ChannelSteps StepsOf(double radius) {
    ChannelSteps r;
    if (radius <= 50) {
        r.n = 5;
        r.intensity = radius / 50;
    } else if (radius <= 100) {
        r.n = 10;
        r.intensity = (radius - 50) / 50 * 0.47 + 0.53;
    } else {
        const double b = (radius - 100) / 100;
        r.n = static_cast<int>(std::nearbyint(b * 5 + 15));  // ties to even in the default rounding mode
        const double c = (r.n - 5.0) / r.n;
        r.intensity = c + (radius - (b + 1) * 100) / 100 * (1 - c);
    }
    const float s = static_cast<float>(std::min(kW, kH)) / 480.0f;
    const float xs = (s - 1.0f) * static_cast<float>(r.n);
    const int x = static_cast<int>(static_cast<double>(xs) * 0.8);
    r.iterations = r.n + x;
    r.scale = s * (static_cast<float>(r.n) / static_cast<float>(r.iterations));
    double sum = 0;
    for (int i = 0; i < r.iterations; ++i) {
        const double offset = r.intensity * (i + 1) * r.scale;
        sum += offset * offset;
    }
    r.stepSpread = std::sqrt(sum);
    return r;
}

// Channel c of `img` moved into the slot the spread measurement reads.
FloatImage ChannelToFirst(FloatImage img, int c) {
    for (std::size_t i = 0; i < img.size(); i += 4) img[i] = img[i + c];
    return img;
}

std::array<PeerSetting, 4> g_sigma;

EffectFixture& ChannelBlur() {
    static EffectFixture f(MakeChannelBlur);
    return f;
}

void BM_Engine4_133_4(benchmark::State& state) {
    auto& f = ChannelBlur();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

std::unique_ptr<ChannelGblurFilter> g_filter;
orvik::bench::PictureDifference g_diff;  // the chain's picture of the timed frame against the engine's

void BM_FFmpegGblurPerPlane(benchmark::State& state) {
    for (auto _ : state) g_filter->Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_diff);
}

BENCHMARK(BM_Engine4_133_4)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FFmpegGblurPerPlane)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;

    // The engine's response to each probe, rendered once and read per channel.
    std::vector<std::pair<const FloatImage*, FloatImage>> rendered;
    const auto engine = [&rendered](const FloatImage& probe) -> const FloatImage& {
        for (const auto& r : rendered)
            if (r.first == &probe) return r.second;
        rendered.emplace_back(&probe, RenderFloat(MakeChannelBlur, probe));
        return rendered.back().second;
    };
    const FloatImage pixel = Square(1), square = Square(kBoxSide);
    const auto probeOf = [&](const FloatImage& in) -> const FloatImage& {
        return in.size() == pixel.size() && in == pixel ? pixel : square;
    };

    std::array<float, 4> sigmas{};
    for (int c = 0; c < 4; ++c) {
        const ChannelSteps steps = StepsOf(kRadius[c]);
        const std::string who = std::string("4_133_4 ") + kRadiusKey[c] + " " + std::to_string(static_cast<int>(kRadius[c]));
        const double sigma =
            ReadSigma(who.c_str(), [&, c](const FloatImage& in) { return ChannelToFirst(engine(probeOf(in)), c); }).Sigma();
        std::printf("%s: n %d, intensity %.4f, iterations %d, step scale %.6f, step spread %.3f px, sigma / step spread %.4f\n",
                    who.c_str(), steps.n, steps.intensity, steps.iterations, static_cast<double>(steps.scale),
                    steps.stepSpread, steps.stepSpread > 0 ? sigma / steps.stepSpread : 0.0);
        if (!(sigma > 0.0)) {
            std::fprintf(stderr, "bench_channel_blur_vs_ffmpeg: channel %s does not spread the probes\n", kChannelName[c]);
            return 1;
        }
        const std::string peer = std::string("FFmpeg gblur sigma for ") + kChannelName[c];
        g_sigma[c] = MatchSigma(peer.c_str(), sigma, [](float s) {
            return ReadSigma("FFmpeg gblur", [s](const FloatImage& in) { return GblurFilter::BlurFloat(kW, kH, s, in); });
        });
        sigmas[c] = g_sigma[c].value;
    }
    // The four-instance chain itself, each plane measured once.
    {
        std::vector<std::pair<const FloatImage*, FloatImage>> chain;
        for (const FloatImage* probe : {&pixel, &square}) chain.emplace_back(probe, ChannelGblurFilter::BlurFloat(kW, kH, sigmas, *probe));
        for (int c = 0; c < 4; ++c) {
            const std::string who = std::string("FFmpeg gblur chain, plane ") + kChannelName[c];
            ReadSigma(who.c_str(), [&, c](const FloatImage& in) {
                return ChannelToFirst(probeOf(in) == pixel ? chain[0].second : chain[1].second, c);
            });
        }
    }
    g_filter = std::make_unique<ChannelGblurFilter>(kW, kH, sigmas, FrameBytes());
    g_diff = orvik::bench::ComparePictures(ChannelBlur().Picture(), g_filter->RunAndReadBack());
    std::printf("picture difference to 4_133_4 (levels): gblur per plane mean %.3f max %d\n", g_diff.mean, g_diff.max);

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int c = 0; c < 4; ++c)
        std::printf("%s %.0f: gblur sigma %.3f (measured %.3f)\n", kRadiusKey[c], kRadius[c],
                    static_cast<double>(g_sigma[c].value), g_sigma[c].measured);
    reporter.PrintRatio("4_133_4 / FFmpeg gblur per plane", "BM_Engine4_133_4", "BM_FFmpegGblurPerPlane", 1.0);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_channel_blur_vs_ffmpeg", Run, argc, argv); }
