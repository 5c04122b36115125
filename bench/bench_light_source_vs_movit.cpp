// The light source 10_3_0 on a 1080x1920 frame on the engine's GLES context against Movit's
// GlowEffect over the same light (on a desktop OpenGL 3.3 core context of its own:
// bench/peers/MovitContext.h, the engine's context made current again after every Movit run).
//
// 10_3_0 draws its light shape (pass 0, the soft round glow) and softens it through its ten-level
// dual Kawase pyramid and the nine fold steps (blur and blend per level). The layer only gives the
// size. The light timed: the axis centred with `_Length` 0 (so the light sits in the middle of the
// frame, not on the top edge where the defaults put it), `_Scale` 0.25, the other values the
// defaults. Made by key and rendered as a root effect, as a host layer renders it.
//
// Movit gets the very light image: 10_3_3 with the same values draws pass 0 (the light alone)
// once, read back at 8 bits, and uploaded as Movit's input. Its radius: the spread that 10_3_0
// adds to its light, sqrt(s_out^2 - s_light^2) from the second moments of the red channel of both
// pictures (float targets), matched to Movit's BlurEffect on the probes of bench/BlurSpreadSupport.h
// (as the soft glow bench matches its blur). `highlight_cutoff` 0 (the whole light glows) and
// `blurred_mix_amount` 1.
//
// Every iteration ends with glFinish, so the GPU work is inside the timing; nothing is read back.
// The repetitions run interleaved in random order; the tool prints the medians and the ratio
// 10_3_0 / Movit (target below 1), and the draws of one render of 10_3_0; for information, the
// share of 10_3_0's time that its light pass takes (10_3_3 drawing the same light alone).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/BlurSpreadSupport.h"
#include "bench/GlowWidthSupport.h"
#include "bench/peers/BlurPeers.h"
#include "bench/peers/GlowPeer.h"

#include <GLES3/gl32.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::MovitBlur;
using orvik::bench::peers::MovitGlow;

std::vector<ET::ETEffectParamEntityPtr> LightValues() {
    return {Param("_Length", ET::ETParamType::Double, 0.0), Param("_Scale", ET::ETParamType::Double, 0.25)};
}

std::shared_ptr<ET::ETEffect> MakeLightSource(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("10_3_0", input, LightValues());
}
// The same light alone (10_3_3 draws pass 0 straight into its target).
std::shared_ptr<ET::ETEffect> MakeLightAlone(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("10_3_3", input, LightValues());
}

// The effect's picture of the frame, in float or in 8 bits.
FloatImage RenderFloatPicture(const EffectMaker& make) {
    using namespace orvik::gpu;
    auto input = UploadAsRenderTexture(FrameBytes(), "bench frame");
    auto out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::ARGBFloat, 1, "bench float out");
    out->Create();
    auto effect = make(input);
    if (RenderAndWait(*effect, out) != ET::ETRenderStatus::Rendered) throw std::runtime_error("bench: no render");
    const std::vector<std::uint8_t> bytes = ReadPixelsBlocking(*out);
    FloatImage img(bytes.size() / sizeof(float));
    std::memcpy(img.data(), bytes.data(), img.size() * sizeof(float));
    return img;
}
std::vector<std::uint8_t> RenderBytePicture(const EffectMaker& make) {
    using namespace orvik::gpu;
    auto input = UploadAsRenderTexture(FrameBytes(), "bench frame");
    auto out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench out");
    out->Create();
    auto effect = make(input);
    if (RenderAndWait(*effect, out) != ET::ETRenderStatus::Rendered) throw std::runtime_error("bench: no render");
    return ReadPixelsBlocking(*out);
}

FloatImage Opaque(FloatImage img) {
    for (std::size_t i = 3; i < img.size(); i += 4) img[i] = 1.0f;
    return img;
}

PeerSetting g_movit;
std::vector<std::uint8_t> g_light;

void MatchRadius() {
    const Spread light = Measure(RenderFloatPicture(MakeLightAlone));
    const Spread glow = Measure(RenderFloatPicture(MakeLightSource));
    const double sx = std::sqrt(std::max(0.0, glow.sigmaX * glow.sigmaX - light.sigmaX * light.sigmaX));
    const double sy = std::sqrt(std::max(0.0, glow.sigmaY * glow.sigmaY - light.sigmaY * light.sigmaY));
    const double sigma = 0.5 * (sx + sy);
    std::printf("10_3_0: light sigma x %.2f y %.2f, glow sigma x %.2f y %.2f: the pyramid adds sigma %.3f\n",
                light.sigmaX, light.sigmaY, glow.sigmaX, glow.sigmaY, sigma);
    if (!(sigma > 0.0)) throw std::runtime_error("10_3_0 spreads its light by nothing");
    g_movit = MatchSigma("Movit BlurEffect radius", sigma, [](float radius) {
        return ReadSigma("Movit BlurEffect",
                         [radius](const FloatImage& in) { return MovitBlur::BlurFloat(kW, kH, radius, Opaque(in)); });
    });
    std::printf("Movit GlowEffect radius %.3f (its blur's measured sigma %.3f), highlight_cutoff 0, "
                "blurred_mix_amount 1\n",
                static_cast<double>(g_movit.value), g_movit.measured);
    g_light = RenderBytePicture(MakeLightAlone);
}

RenderTextureFixture& Engine() {
    static RenderTextureFixture f(MakeLightSource);
    return f;
}
MovitGlow& Movit() {
    static MovitGlow peer(kW, kH, MovitGlowSettings(g_movit.value, 0.0f), g_light);
    return peer;
}

void RunEngine(benchmark::State& state) {
    RenderTextureFixture& f = Engine();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void RunMovit(benchmark::State& state) {
    MovitGlow& movit = Movit();
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void RunLightAlone(benchmark::State& state) {
    static RenderTextureFixture f(MakeLightAlone);
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

const char* const kLightAloneName = "BM_Engine10_3_3LightPassAlone";
const char* const kEngineName = "BM_Engine10_3_0";
const char* const kMovitName = "BM_MovitGlowOverTheLight";

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    benchmark::RegisterBenchmark(kEngineName, RunEngine)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(kMovitName, RunMovit)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(kLightAloneName, RunLightAlone)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;

    MatchRadius();
    PrintDraws("10_3_0", Engine());

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("10_3_0 / Movit GlowEffect", kEngineName, kMovitName, 1.0);
    std::printf("for information, not a target:\n");
    reporter.PrintRatio("10_3_3 light pass alone / 10_3_0", kLightAloneName, kEngineName, 1.0);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_light_source_vs_movit", Run, argc, argv); }
