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
#include "bench/BenchRatioReporter.h"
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

constexpr int kW = 1080, kH = 1920;
constexpr double kSlider = 100.0;
constexpr double kAngle = 30.0;
constexpr int kBoxSide = 129;
constexpr double kSigmaTolerance = 0.02;
constexpr double kPi = 3.14159265358979323846;

using FloatImage = std::vector<float>;  // RGBA, kW x kH

FloatImage Square(int side) {
    FloatImage img(static_cast<std::size_t>(kW) * kH * 4, 0.0f);
    const int x0 = kW / 2 - side / 2, y0 = kH / 2 - side / 2;
    for (int y = y0; y < y0 + side; ++y)
        for (int x = x0; x < x0 + side; ++x)
            for (int c = 0; c < 4; ++c) img[(static_cast<std::size_t>(y) * kW + x) * 4 + c] = 1.0f;
    return img;
}

// The spread of a blurred square: the blur's direction on the picture (degrees in [0, 180), y up)
// and the kernel's sigma along it and across it (the square's own variance taken off).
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

ET::ETEffectParamEntityPtr Param(const std::string& key, ET::ETParamType type, ET::ETParamValue value) {
    return std::make_shared<ET::ETEffectParamEntity>(key, type, std::move(value), Shader::PropertyToID(key));
}

// 4_135_6 made by key, loaded, fed as a host layer feeds a root effect.
std::shared_ptr<ET::ETEffect> MakeEngineBlur(const std::shared_ptr<Texture>& input) {
    auto effect = ET::ETEffectFactory::GetEffect("4_135_6");
    if (!effect || !effect->LoadEffectAsync("").GetResult()) throw std::runtime_error("bench: 4_135_6 did not load");
    effect->UpdateEffectParameterAsync(Param("_InputTex", ET::ETParamType::RetainInput, ET::ETTexturePtr(input)));
    effect->UpdateEffectParameterAsync(Param("_Angle", ET::ETParamType::Double, kAngle));
    effect->UpdateEffectParameterAsync(Param("_Intensity", ET::ETParamType::Double, kSlider));
    return effect;
}

std::vector<std::uint8_t> ToBytes(const FloatImage& img) {
    std::vector<std::uint8_t> b(img.size());
    for (std::size_t i = 0; i < img.size(); ++i)
        b[i] = static_cast<std::uint8_t>(std::lround(std::clamp(img[i], 0.0f, 1.0f) * 255.0f));
    return b;
}

FloatImage EngineBlurFloat(const FloatImage& probe) {
    auto input = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench probe");
    input->LoadRawTextureData(ToBytes(probe));
    input->Apply();
    auto out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::ARGBFloat, 1, "bench probe out");
    out->Create();
    auto effect = MakeEngineBlur(input);
    if (effect->Render(nullptr, out).GetResult() != ET::ETRenderStatus::Rendered)
        throw std::runtime_error("bench: 4_135_6 did not render the probe");
    const std::vector<std::uint8_t> bytes = ReadPixelsBlocking(*out);
    FloatImage img(bytes.size() / sizeof(float));
    std::memcpy(img.data(), bytes.data(), img.size() * sizeof(float));
    return img;
}

// ---- dblur's settings -------------------------------------------------------------------------------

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

// The frame: every pixel different (so no pass can be folded away), opaque.
const std::vector<std::uint8_t>& FrameBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(static_cast<std::size_t>(kW) * kH * 4);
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

struct EngineFixture {
    std::shared_ptr<Texture2D> frame;
    std::shared_ptr<RenderTexture> out;
    std::shared_ptr<ET::ETEffect> effect;

    static EngineFixture& Get() {
        static EngineFixture f;
        return f;
    }

    void RenderOnce() {
        if (effect->Render(nullptr, out).GetResult() != ET::ETRenderStatus::Rendered)
            throw std::runtime_error("bench: 4_135_6 did not render");
    }

private:
    EngineFixture() {
        frame = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench frame");
        frame->LoadRawTextureData(FrameBytes());
        frame->Apply();
        out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench out");
        out->Create();
        effect = MakeEngineBlur(frame);
        RenderOnce();  // compile and allocate before timing
        glFinish();
    }
};

void BM_Engine4_135_6Slider100Angle30(benchmark::State& state) {
    EngineFixture& f = EngineFixture::Get();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_FfmpegDblur(benchmark::State& state) {
    static DblurFilter dblur(kW, kH, g_dblur.angle, g_dblur.radius, FrameBytes());
    dblur.Run();  // first frame outside the timing
    for (auto _ : state) dblur.Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

BENCHMARK(BM_Engine4_135_6Slider100Angle30)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FfmpegDblur)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const Spread engine = MeasureSquare(EngineBlurFloat(Square(kBoxSide)), false);
    Print("4_135_6 slider 100 angle 30", engine);
    if (!(engine.sigmaAlong >= 1.0)) {
        std::fprintf(stderr, "bench_direction_blur: the engine spreads the probe by less than a pixel\n");
        return 1;
    }
    g_dblur = MatchDblur(engine);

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
