// The directional blur 4_135_6 (created by key through the effect factory, `_Intensity` 100,
// `_Angle` 30) on a 1080x1920 RGBA frame on the engine's GLES context, against FFmpeg's dblur
// through libavfilter on the frame in CPU memory (bench/peers/DblurFilter.cpp), at the same angle
// and the same effective sigma. The engine's path ends every iteration with glFinish, so the GPU
// work is inside the timing. Each benchmark is repeated and the tool prints, from the medians of
// one run, the ratio engine / dblur.
//
// Equal angle and sigma, measured before timing. A probe (a bright 129x129 square in the middle)
// goes through each blur in float; the output, taken as a density, gives its covariance: the
// principal direction is the blur's direction on the picture, and the variance along it, less the
// square's own (side^2 - 1) / 12, is the kernel's sigma^2 along the blur (a lone pixel would not
// do for the engine: its 8-bit intermediate targets round a single pixel's spread away). The
// engine's rows run bottom-up (y up) and libavfilter's top-down, so dblur's direction on the
// picture is the mirror of what it shows in its own rows. dblur's `angle` is set to the one of 30
// and 330 whose measured direction is the engine's; its `radius` (the documented unit is not a
// standard deviation) is searched on a log scale until its sigma along the blur is within 2 % of
// the engine's. The tool prints the settings used and the sigmas measured with them.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/DirectionBlurPeer.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

namespace {

using namespace orvik::gpu;
using orvik::bench::peers::DblurFilter;

using namespace orvik::bench::blur;

constexpr double kSlider = 100.0;
constexpr double kAngle = 30.0;
constexpr int kBoxSide = 129;
constexpr double kSigmaTolerance = 0.02;
constexpr double kPi = 3.14159265358979323846;

struct Spread {
    double mass = 0, angle = 0, sigmaAlong = 0, sigmaAcross = 0;
};

Spread MeasureSquare(const FloatImage& img, bool rowsTopFirst) {
    double m = 0, sx = 0, sy = 0;
    for (int r = 0; r < kH; ++r)
        for (int x = 0; x < kW; ++x) {
            const double v = img[(static_cast<std::size_t>(r) * kW + x) * 4];
            const double y = rowsTopFirst ? kH - 1 - r : r;
            m += v;
            sx += v * x;
            sy += v * y;
        }
    Spread s;
    s.mass = m;
    if (m <= 0) return s;
    const double mx = sx / m, my = sy / m;
    double vxx = 0, vyy = 0, vxy = 0;
    for (int r = 0; r < kH; ++r)
        for (int x = 0; x < kW; ++x) {
            const double v = img[(static_cast<std::size_t>(r) * kW + x) * 4];
            const double y = rowsTopFirst ? kH - 1 - r : r;
            vxx += v * (x - mx) * (x - mx);
            vyy += v * (y - my) * (y - my);
            vxy += v * (x - mx) * (y - my);
        }
    vxx /= m;
    vyy /= m;
    vxy /= m;
    const double phi = 0.5 * std::atan2(2.0 * vxy, vxx - vyy);
    const double c = std::cos(phi), sn = std::sin(phi);
    const double along = c * c * vxx + 2 * c * sn * vxy + sn * sn * vyy;
    const double across = sn * sn * vxx - 2 * c * sn * vxy + c * c * vyy;
    const double own = (static_cast<double>(kBoxSide) * kBoxSide - 1.0) / 12.0;
    s.angle = std::fmod(phi * 180.0 / kPi + 180.0, 180.0);
    s.sigmaAlong = std::sqrt(std::max(0.0, along - own));
    s.sigmaAcross = std::sqrt(std::max(0.0, across - own));
    return s;
}

void Print(const char* who, const Spread& s) {
    std::printf("%s: square %dx%d: mass kept %.4f, direction %.2f deg, kernel sigma along %.3f, across %.3f\n", who,
                kBoxSide, kBoxSide, s.mass / (static_cast<double>(kBoxSide) * kBoxSide), s.angle, s.sigmaAlong,
                s.sigmaAcross);
}

// The distance of two directions (degrees, modulo 180).
double DirectionGap(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 180.0);
    return std::min(d, 180.0 - d);
}

// ---- The engine's side ------------------------------------------------------------------------------

std::shared_ptr<ET::ETEffect> MakeEngineBlur(const std::shared_ptr<Texture>& input) {
    return MakeEffect("4_135_6", input, {Param("_Angle", ET::ETParamType::Double, kAngle),
                                         Param("_Intensity", ET::ETParamType::Double, kSlider)});
}

struct DblurSetting {
    float angle = 0, radius = 0;
    Spread measured;
};

Spread MeasureDblur(float angle, float radius) {
    char who[96];
    std::snprintf(who, sizeof who, "dblur angle %.1f radius %.3f", angle, radius);
    const Spread s = MeasureSquare(DblurFilter::BlurFloat(kW, kH, angle, radius, Square(kBoxSide)), true);
    Print(who, s);
    return s;
}

DblurSetting MatchDblur(const Spread& engine) {
    DblurSetting d;
    d.radius = static_cast<float>(engine.sigmaAlong);
    // The angle: 30 or its mirror, whichever points where the engine's blur points.
    d.angle = static_cast<float>(kAngle);
    d.measured = MeasureDblur(d.angle, d.radius);
    if (DirectionGap(d.measured.angle, engine.angle) > 5.0) {
        d.angle = static_cast<float>(360.0 - kAngle);
        d.measured = MeasureDblur(d.angle, d.radius);
    }
    if (DirectionGap(d.measured.angle, engine.angle) > 5.0)
        throw std::runtime_error("bench: dblur's direction matches the engine's at neither 30 nor 330");
    // The radius: secant steps on log(sigma) against log(radius).
    double r0 = d.radius, s0 = d.measured.sigmaAlong;
    double r1 = r0 * engine.sigmaAlong / std::max(s0, 1e-6);
    for (int i = 0; i < 8 && std::abs(d.measured.sigmaAlong / engine.sigmaAlong - 1.0) > kSigmaTolerance; ++i) {
        d.radius = static_cast<float>(r1);
        d.measured = MeasureDblur(d.angle, d.radius);
        const double s1 = d.measured.sigmaAlong;
        const double slope = (std::log(s1) - std::log(s0)) / (std::log(r1) - std::log(r0));
        const double next = std::exp(std::log(r1) + (std::log(engine.sigmaAlong) - std::log(s1)) / (slope > 0.05 ? slope : 1.0));
        r0 = r1;
        s0 = s1;
        r1 = next;
    }
    return d;
}

// ---- Fixtures and benchmarks ------------------------------------------------------------------------

DblurSetting g_dblur;

EffectFixture& Engine() {
    static EffectFixture f(MakeEngineBlur);
    return f;
}

DblurFilter& Dblur() {
    static DblurFilter dblur(kW, kH, g_dblur.angle, g_dblur.radius, FrameBytes());
    return dblur;
}

// dblur's picture of the timed frame against the engine's.
orvik::bench::PictureDifference g_diff;

void BM_Engine4_135_6Slider100Angle30(benchmark::State& state) {
    EffectFixture& f = Engine();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_FfmpegDblur(benchmark::State& state) {
    DblurFilter& dblur = Dblur();
    dblur.Run();  // first frame outside the timing
    for (auto _ : state) dblur.Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_diff);
}

BENCHMARK(BM_Engine4_135_6Slider100Angle30)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FfmpegDblur)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const Spread engine = MeasureSquare(RenderFloat(MakeEngineBlur, Square(kBoxSide)), false);
    Print("4_135_6 slider 100 angle 30", engine);
    if (!(engine.sigmaAlong >= 1.0)) {
        std::fprintf(stderr, "bench_direction_blur: the engine spreads the probe by less than a pixel\n");
        return 1;
    }
    g_dblur = MatchDblur(engine);
    g_diff = orvik::bench::ComparePictures(Engine().Picture(), Dblur().RunAndReadBack());
    std::printf("picture difference to 4_135_6 (levels): FFmpeg dblur mean %.3f max %d\n", g_diff.mean, g_diff.max);

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("engine: direction %.2f deg, sigma along %.3f, across %.3f\n", engine.angle, engine.sigmaAlong,
                engine.sigmaAcross);
    std::printf("dblur: angle %.1f radius %.3f: direction %.2f deg, sigma along %.3f, across %.3f\n", g_dblur.angle,
                g_dblur.radius, g_dblur.measured.angle, g_dblur.measured.sigmaAlong, g_dblur.measured.sigmaAcross);
    reporter.PrintRatio("4_135_6 slider 100 angle 30 / FFmpeg dblur", "BM_Engine4_135_6Slider100Angle30", "BM_FfmpegDblur",
                        1.0);
    benchmark::Shutdown();
    return 0;
}
