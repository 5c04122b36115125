// The soft glow 3_29_2 on a 1080x1920 RGBA frame on the engine's GLES context, created by key
// through the effect factory and rendered as a root effect (as a host layer renders it: the
// parameters applied, then the passes), against Movit's GlowEffect of the same blur radius on a
// desktop OpenGL 3.3 core context of its own (bench/peers/GlowPeer.h, bench/peers/MovitContext.h;
// the engine's context made current again after every Movit run).
//
// The settings timed, on both of its blurs, the other parameters at their defaults (`_Luma` 0.5,
// `_Brightness` 1, `_Contrast` 0.2, `_Opacity` 1), `_BlurSize` 10 (the default), 100 and 200 (the
// end of the slider):
//   - the fast Gaussian (`_Top` 1, the default): 4_0_2 at `_Radius` 4 (v / 200)^2 (0.01, 1 and 4)
//     and `_BlurImageSize` 2. 3_29_2 hands it nothing else; its `_Intensity` 1, `_Iterations` 5
//     and `_Mode` 2 are its shader's initial values, which are also its schema's defaults, so
//     4_0_2 created by key with that `_Radius` and `_BlurImageSize` 2 is the very blur 3_29_2 runs;
//   - the dual Kawase blur (`_Top` 0): 4_6_6 at `_Intensity` v, likewise the blur 3_29_2 runs.
// Each blur's spread is measured on the probes of bench/BlurSpreadSupport.h, and Movit's GlowEffect
// gets the radius whose BlurEffect spreads the probes as much (scaled once when it misses by more
// than 2 %, as bench_glow_split_vs_peers matches 4_6_8). Movit's `highlight_cutoff` is the soft
// glow's `_Luma` (0.5), the level above which its blurred copy glows, and `blurred_mix_amount` 1.
// The dual Kawase blur takes a render texture only, so the engine's frame (and every probe) is a
// render texture holding the pixels, as a host layer's input is.
//
// The GPU paths end every iteration with glFinish, so the GPU work is inside the timing; nothing is
// read back. Each benchmark is repeated in random interleaved order and the tool prints, from the
// medians of one run, the ratios engine / Movit (target below 1), and for reading them the draws of
// one render of each setting and, for information, the share of 3_29_2's time that its blur child
// takes (4_0_2 alone, as 3_29_2 sets it at `_BlurSize` 100, into a frame-sized target).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/BlurSpreadSupport.h"
#include "bench/GlowWidthSupport.h"
#include "bench/peers/BlurPeers.h"
#include "bench/peers/GlowPeer.h"

#include <GLES3/gl32.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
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

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::MovitBlur;
using orvik::bench::peers::MovitGlow;

constexpr float kLuma = 0.5f;  // 3_29_2 `_Luma`, its default: Movit's highlight_cutoff

struct Setting {
    const char* name;
    double blurSize;  // 3_29_2 `_BlurSize`
    std::int32_t top;  // 3_29_2 `_Top`
    PeerSetting movit;
};
Setting g_settings[] = {{"_Top 1 _BlurSize 10 (defaults)", 10, 1, {}}, {"_Top 1 _BlurSize 100", 100, 1, {}},
                        {"_Top 1 _BlurSize 200", 200, 1, {}},         {"_Top 0 _BlurSize 10", 10, 0, {}},
                        {"_Top 0 _BlurSize 100", 100, 0, {}},         {"_Top 0 _BlurSize 200", 200, 0, {}}};
constexpr int kSettings = static_cast<int>(std::size(g_settings));

// 3_29_2's radius for a `_BlurSize` v: 4 (v / 200)^2, v / 200 in single precision.
double RadiusOf(double blurSize) {
    const float share = static_cast<float>(blurSize) / 200.0f;
    return static_cast<double>(4.0f * static_cast<float>(static_cast<double>(share) * share));
}

std::shared_ptr<ET::ETEffect> MakeSoftGlow(const std::shared_ptr<orvik::gpu::Texture>& input, const Setting& s) {
    return MakeEffect("3_29_2", input,
                      {Param("_BlurSize", ET::ETParamType::Double, s.blurSize), Param("_Top", ET::ETParamType::Int, s.top)});
}

// 3_29_2's blur alone, as 3_29_2 sets it.
std::shared_ptr<ET::ETEffect> MakeBlurOf(const std::shared_ptr<orvik::gpu::Texture>& input, const Setting& s) {
    if (s.top == 0) return MakeEffect("4_6_6", input, {Param("_Intensity", ET::ETParamType::Double, s.blurSize)});
    return MakeEffect("4_0_2", input,
                      {Param("_Radius", ET::ETParamType::Double, RadiusOf(s.blurSize)),
                       Param("_BlurImageSize", ET::ETParamType::Int, std::int32_t{2})});
}

// What the effect makes of `probe` (held as 8 bits in a render texture), read back from a float target.
FloatImage RenderFloatFromTarget(const EffectMaker& make, const FloatImage& probe) {
    using namespace orvik::gpu;
    auto input = UploadAsRenderTexture(ToBytes(probe), "bench probe");
    auto out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::ARGBFloat, 1, "bench probe out");
    out->Create();
    auto effect = make(input);
    if (effect->Render(nullptr, out).GetResult() != ET::ETRenderStatus::Rendered)
        throw std::runtime_error("bench: the effect did not render the probe");
    const std::vector<std::uint8_t> bytes = ReadPixelsBlocking(*out);
    FloatImage img(bytes.size() / sizeof(float));
    std::memcpy(img.data(), bytes.data(), img.size() * sizeof(float));
    return img;
}

FloatImage Opaque(FloatImage img) {
    for (std::size_t i = 3; i < img.size(); i += 4) img[i] = 1.0f;
    return img;
}

PeerSetting MatchBlurOf(const Setting& s) {
    const std::string who = std::string(s.top == 0 ? "4_6_6" : "4_0_2") + " as 3_29_2 " + s.name;
    const double sigma = ReadSigma(who.c_str(), [&s](const FloatImage& probe) {
                             return RenderFloatFromTarget([&s](const auto& in) { return MakeBlurOf(in, s); }, Opaque(probe));
                         }).Sigma();
    if (!(sigma > 0.0)) throw std::runtime_error(who + " spreads the probes by nothing");
    const PeerSetting m = MatchSigma("Movit BlurEffect radius", sigma, [](float radius) {
        return ReadSigma("Movit BlurEffect",
                         [radius](const FloatImage& in) { return MovitBlur::BlurFloat(kW, kH, radius, Opaque(in)); });
    });
    std::printf("3_29_2 %s: blur sigma %.3f; Movit GlowEffect radius %.3f (its blur's measured sigma %.3f), "
                "highlight_cutoff %.2f, blurred_mix_amount 1\n",
                s.name, sigma, static_cast<double>(m.value), m.measured, static_cast<double>(kLuma));
    return m;
}

RenderTextureFixture& Engine(int i) {
    static std::map<int, std::unique_ptr<RenderTextureFixture>> fixtures;
    auto& f = fixtures[i];
    if (!f) {
        const Setting& s = g_settings[i];
        f = std::make_unique<RenderTextureFixture>([&s](const auto& in) { return MakeSoftGlow(in, s); });
    }
    return *f;
}

MovitGlow& Movit(int i) {
    static std::map<int, std::unique_ptr<MovitGlow>> peers;
    auto& p = peers[i];
    if (!p) p = std::make_unique<MovitGlow>(kW, kH, MovitGlowSettings(g_settings[i].movit.value, kLuma), FrameBytes());
    return *p;
}

void RunEngine(benchmark::State& state, int i) {
    RenderTextureFixture& f = Engine(i);
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void RunMovit(benchmark::State& state, int i) {
    MovitGlow& movit = Movit(i);
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void RunBlurAlone(benchmark::State& state) {
    static RenderTextureFixture f([](const auto& in) { return MakeBlurOf(in, g_settings[1]); });
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

std::string EngineName(int i) { return std::string("BM_Engine3_29_2 ") + g_settings[i].name; }
std::string MovitName(int i) { return std::string("BM_MovitGlowAs ") + g_settings[i].name; }
const char* const kBlurAloneName = "BM_Engine4_0_2As3_29_2 _BlurSize 100";

void Register() {
    for (int i = 0; i < kSettings; ++i) {
        benchmark::RegisterBenchmark(EngineName(i).c_str(), [i](benchmark::State& st) { RunEngine(st, i); })
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(MovitName(i).c_str(), [i](benchmark::State& st) { RunMovit(st, i); })
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark(kBlurAloneName, RunBlurAlone)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    Register();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;

    for (Setting& s : g_settings) s.movit = MatchBlurOf(s);
    for (int i = 0; i < kSettings; ++i) PrintDraws((std::string("3_29_2 ") + g_settings[i].name).c_str(), Engine(i));

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Setting& s : g_settings)
        std::printf("3_29_2 %s: Movit GlowEffect radius %.3f (its blur's measured sigma %.3f)\n", s.name,
                    static_cast<double>(s.movit.value), s.movit.measured);
    for (int i = 0; i < kSettings; ++i)
        reporter.PrintRatio((std::string("3_29_2 ") + g_settings[i].name + " / Movit GlowEffect").c_str(),
                            EngineName(i).c_str(), MovitName(i).c_str(), 1.0);
    std::printf("for information, not a target:\n");
    reporter.PrintRatio("4_0_2 as 3_29_2 _BlurSize 100 / 3_29_2 _Top 1 _BlurSize 100", kBlurAloneName,
                        EngineName(1).c_str(), 1.0);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_soft_glow_vs_movit", Run, argc, argv); }
