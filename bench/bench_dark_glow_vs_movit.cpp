// The dark glow 9_1_0 on a 1080x1920 RGBA frame on the engine's GLES context, created by key through
// the effect factory with its defaults and rendered as a root effect (as a host layer renders it:
// the parameters applied, then the chain of luma key 5_3_2, dual Kawase blur 4_6_5, fill 3_0_1 and
// the two blends of 2_999_0), against Movit's GlowEffect at a radius of the same spread, on a
// desktop OpenGL 3.3 core context of its own made through EGL on the same surfaceless display
// (bench/peers/GlowPeer.h, bench/peers/MovitContext.h; the engine's context made current again
// after every Movit run). Every iteration ends with glFinish, so the GPU work is inside the timing;
// nothing is read back. The repetitions run interleaved in random order and the tool prints, from
// the medians of one run, the ratio engine / Movit (target below 1).
//
// The settings timed: 9_1_0 at its defaults (`_Diffusion` 35, `_Threshold` 114.75, `_Color` the
// yellow of the schema, `_Opacity` 0.8, `_OpacityBottom` 0.25).
//
// Movit's radius. The two glows go opposite ways: Movit's GlowEffect blurs the highlights above its
// cut-off and adds them onto the input, the dark glow keeps what is darker than its threshold,
// softens and blurs it, tints it and multiplies it onto the picture, so the dark parts spread a
// tinted shadow into their bright surroundings. What is matched is the width of that spread, with
// the measuring code of the other glow benches (bench/GlowWidthSupport.h): Movit's glow is the light
// it lays outside an opaque white 129x129 square on black; the dark glow's is the darkness it lays
// outside an opaque black 129x129 square on white (the square itself kept by the key, its white
// surroundings keyed out), read as 1 - blue of the picture (the tint has no blue, so blue falls the
// most), rendered into a float target. Both are fitted with a Gaussian-blurred square, and Movit's
// `radius` is searched until its fitted sigma is within 2 % of the dark glow's. That spread comes
// from both of the look's blurs: the key's feather (`_Diffusion` on 5_3_2) and the glow's blur
// (`_Diffusion` x 0.5 on 4_6_5 in its downsampling mode). Movit's `highlight_cutoff` is the look's
// threshold on the 0..1 scale (114.75 / 255 = 0.45), its `blurred_mix_amount` 1: the strength is
// not matched (the dark glow takes light away, Movit adds it); neither setting changes Movit's
// cost, nor, above a few pixels, does its radius (a fixed number of taps over a down-scaled copy).
//
// For reading the engine's time the tool also prints the draws of one render (recorded with
// DrawRecorder): every kind of draw (shader and pass, or a plain copy, and the target's size) with
// its count, and the pixels drawn in all; and it times, for information, two of the look's children
// alone, made by key with the values the look gives them: the luma key 5_3_2 (`_Type` 0,
// `_Threshold` 114.75, `_Tolerance` 0, `_EdgeThin` 0, `_EdgeFeather` 35: its pass, its feather's
// pyramid and its crop mask) and the glow's blur 4_6_5 (`_Mode` 1, `_Intensity` 17.5), each over
// the timed frame.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/BlurSpreadSupport.h"
#include "bench/GlowWidthSupport.h"
#include "bench/peers/GlowPeer.h"

#include <GLES3/gl32.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "effects/framework/core/ETEffect.h"

namespace {

using namespace orvik::bench::blur;

constexpr float kDarkGlowThreshold = static_cast<float>(114.75 / 255.0);  // 9_1_0 `_Threshold`, on 0..1

std::shared_ptr<ET::ETEffect> MakeDarkGlow(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("9_1_0", input, {});
}

// An opaque white frame with a black side x side square in the middle.
FloatImage OpaqueDarkSquare(int side) {
    FloatImage img = OpaqueSquare(side);
    for (std::size_t i = 0; i < img.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c) img[i + c] = 1.0f - img[i + c];
    return img;
}

// The darkness the look lays around the black square, as light in the red channel (1 - blue), so
// that MeasureGlow fits it as it fits a glow around a white square.
FloatImage DarknessAsLight(const FloatImage& picture) {
    FloatImage light(picture.size(), 0.0f);
    for (std::size_t i = 0; i < picture.size(); i += 4) {
        const float v = 1.0f - picture[i + 2];
        light[i] = light[i + 1] = light[i + 2] = v;
        light[i + 3] = 1.0f;
    }
    return light;
}

std::shared_ptr<ET::ETEffect> MakeKeyOfDarkGlow(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("5_3_2", input,
                      {Param("_Type", ET::ETParamType::Int, std::int32_t{0}),
                       Param("_Threshold", ET::ETParamType::Double, 114.75),
                       Param("_Tolerance", ET::ETParamType::Double, 0.0),
                       Param("_EdgeThin", ET::ETParamType::Int, std::int32_t{0}),
                       Param("_EdgeFeather", ET::ETParamType::Double, 35.0)});
}

// The look sets the blur's mode before its intensity; as a root the blur gets its schema order
// (intensity, then mode), so the first render maps the intensity by the mode held before. The
// fixture's first render, before any timing, leaves it on mode 1 for every timed one.
std::shared_ptr<ET::ETEffect> MakeBlurOfDarkGlow(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("4_6_5", input,
                      {Param("_Mode", ET::ETParamType::Int, std::int32_t{1}),
                       Param("_Intensity", ET::ETParamType::Double, 17.5)});
}

GlowMatch g_movit;

EffectFixture& DarkGlow() {
    static EffectFixture f(MakeDarkGlow);
    return f;
}

EffectFixture& KeyOfDarkGlow() {
    static EffectFixture f(MakeKeyOfDarkGlow);
    return f;
}

EffectFixture& BlurOfDarkGlow() {
    static EffectFixture f(MakeBlurOfDarkGlow);
    return f;
}

MovitGlow& MovitAsDarkGlow() {
    static MovitGlow movit(kW, kH, MovitGlowSettings(g_movit.radius, kDarkGlowThreshold), FrameBytes());
    return movit;
}

void RunEngine(EffectFixture& f, benchmark::State& state) {
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_Engine9_1_0Defaults(benchmark::State& state) { RunEngine(DarkGlow(), state); }
void BM_EngineKey5_3_2AsInTheLook(benchmark::State& state) { RunEngine(KeyOfDarkGlow(), state); }
void BM_EngineBlur4_6_5AsInTheLook(benchmark::State& state) { RunEngine(BlurOfDarkGlow(), state); }

void BM_MovitGlowAs9_1_0(benchmark::State& state) {
    MovitGlow& movit = MovitAsDarkGlow();
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

BENCHMARK(BM_Engine9_1_0Defaults)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitGlowAs9_1_0)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineKey5_3_2AsInTheLook)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineBlur4_6_5AsInTheLook)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

GlowMatch MatchDarkGlow() {
    const char* who = "9_1_0 defaults (darkness around a black square, 1 - blue)";
    const GlowWidth glow = MeasureGlow(who, DarknessAsLight(RenderFloat(MakeDarkGlow, OpaqueDarkSquare(kBoxSide))), kBoxSide);
    if (!(glow.amplitude > 0.0 && glow.fitSigma > 1.0 && glow.fitSigma < 599.0))
        throw std::runtime_error("9_1_0 lays no measurable darkness around the probe");
    GlowMatch m = MatchGlow(glow.fitSigma, kDarkGlowThreshold);
    std::printf("%s: fitted sigma %.3f; Movit GlowEffect radius %.3f (fitted sigma %.3f), highlight_cutoff %.3f, "
                "blurred_mix_amount 1\n",
                who, glow.fitSigma, m.radius, m.measured.fitSigma, static_cast<double>(kDarkGlowThreshold));
    return m;
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;

    g_movit = MatchDarkGlow();
    PrintDraws("9_1_0 defaults", DarkGlow());
    PrintDraws("5_3_2 as in the look", KeyOfDarkGlow());
    PrintDraws("4_6_5 as in the look", BlurOfDarkGlow());

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("9_1_0 defaults: Movit GlowEffect radius %.3f (fitted sigma %.3f)\n", static_cast<double>(g_movit.radius),
                g_movit.measured.fitSigma);
    reporter.PrintRatio("9_1_0 / Movit GlowEffect", "BM_Engine9_1_0Defaults", "BM_MovitGlowAs9_1_0", 1.0);
    std::printf("for information, not a target (each child's share of the look):\n");
    reporter.PrintRatio("5_3_2 as in the look / 9_1_0", "BM_EngineKey5_3_2AsInTheLook", "BM_Engine9_1_0Defaults", 1.0);
    reporter.PrintRatio("4_6_5 as in the look / 9_1_0", "BM_EngineBlur4_6_5AsInTheLook", "BM_Engine9_1_0Defaults", 1.0);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_dark_glow_vs_movit", Run, argc, argv); }
