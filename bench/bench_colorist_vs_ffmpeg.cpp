// The colorist 3_81_0 with every stage active and the colour lookup 3_2000_0, each on a 1080x1920
// RGBA frame on the engine's GLES context, against FFmpeg filter chains through libavfilter on the
// same frame in CPU memory (bench/peers/ColoristPeers.h):
//   - 3_81_0 (created by key, all twelve values non-zero, so its own pass and all nine child stages
//     draw) against "eq,colortemperature,vibrance,vignette,unsharp";
//   - 3_2000_0 (created by key, `_InputTexLut` a 64-level lookup image, full strength) against
//     lut3d with the same table.
// The target ratios engine / FFmpeg are below 1 for the colorist and below 0.5 for the lookup. An
// engine effect that cannot be created in the build leaves its pair out (the tool says so); so
// does a colorist that cannot render here or, recorded over one render before timing, makes fewer
// than the ten draws of its ten stages (the tool prints the draws and their shaders). The tool also
// prints the GL renderer the engine's side ran on.
//
// What is timed on each side. The engine: the frame is uploaded once, outside the timing, and
// every iteration renders the effect as a root effect (as a host layer renders it) into an 8-bit
// target and ends with glFinish, so the GPU work is inside the timing; nothing is read back.
// FFmpeg: the frame sits in an AVFrame made once, outside the timing, and every iteration pushes
// it into the configured graph and takes the output frame from the sink; nothing is copied out.
// libavfilter runs at its default thread count (nb_threads 0: one per CPU it counts; the tool
// prints the count). The source and the sink are RGBA, the engine's frame format: the colour
// filters of the chain do not all work in RGBA (eq and unsharp take planar YUV, colortemperature
// and vibrance packed or planar RGB), so libavfilter puts conversions between them, and these run
// inside the timing as FFmpeg's natural path for that chain on that frame (the tool prints the
// configured graph). A second FFmpeg measure is printed beside it: the same chain fed a frame
// already in yuv444p (converted once before timing) and left in yuv444p, i.e. with only the
// conversions between the filters; its ratio is printed for information. So is a plain copy of
// the frame into the engine's target (one pass, no effect): the floor under any one-pass effect on
// this GPU, beside the lookup's ratio.
//
// The same lookup table on both sides. A smooth colour grade is sampled on the 64^3 lattice,
// each value rounded to 8 bits (what the engine's RGBA lookup image holds), and written as a
// cube file with LUT_3D_SIZE 64 into the temporary directory. The engine's lookup image is that
// file converted by the engine's own cube reader (CubeFileHelper::ConvertCube64: a 64 lattice
// falls on the 64 levels of the image, so every texel is one lattice entry); lut3d reads the
// file. Before timing, both lookups run once on the timed frame and the tool prints how far the
// two outputs lie apart (largest and mean difference of R, G and B in 8-bit levels): this shows
// they map through the same table; what remains is interpolation and rounding.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/ColoristPeers.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "curves/colour/CubeFileHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"

namespace {

using namespace orvik::gpu;
using orvik::bench::peers::ChainInput;
using orvik::bench::peers::FilterChain;
using namespace orvik::bench::blur;

// ---- The colorist and its FFmpeg chain -------------------------------------------------------------

struct ColoristValue {
    const char* key;
    double value;
};

// Every value non-zero: stage 1 (exposure, contrast, saturation) and the nine child stages.
constexpr ColoristValue kColoristValues[] = {
    {"_Exposure", 0.2},  {"_Brightness", 0.2},       {"_Contrast", 0.2},   {"_Highlight", 0.3},
    {"_Shadow", 0.3},    {"_Tonal", 0.2},            {"_ColorTemperature", 0.3}, {"_Saturation", 0.2},
    {"_Vividness", 0.3}, {"_Sharpen", 0.5},          {"_DarkCorner", 0.5}, {"_CenterLight", 0.3},
};

// The chain the colorist is compared with, one filter per kind of work, at comparable strengths:
// eq for exposure (gamma), brightness, contrast and saturation; colortemperature for the
// temperature; vibrance for the vividness; vignette (its default angle) for the dark corner;
// unsharp (5x5 on luma, FFmpeg's default sharpening of luma alone) for the clarity.
constexpr const char* kColoristChain =
    "eq=contrast=1.2:brightness=0.05:saturation=1.2:gamma=1.2,"
    "colortemperature=temperature=5000,"
    "vibrance=intensity=0.3,"
    "vignette,"
    "unsharp=luma_amount=0.5";

std::shared_ptr<ET::ETEffect> MakeColorist(const std::shared_ptr<Texture>& input) {
    std::vector<ET::ETEffectParamEntityPtr> values;
    for (const auto& v : kColoristValues) values.push_back(Param(v.key, ET::ETParamType::Double, v.value));
    return MakeEffect("3_81_0", input, values);
}

// ---- The lookup table ------------------------------------------------------------------------------

constexpr int kLevels = 64;

// A smooth, clearly non-identity grade on [0, 1]^3: warmer highlights, lifted and cooled shadows,
// a little cross-talk between the channels.
void Grade(double r, double g, double b, double out[3]) {
    const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
    out[0] = 0.04 + 0.92 * std::pow(r, 0.85) + 0.05 * (luma - b);
    out[1] = 0.02 + 0.95 * std::pow(g, 1.05) + 0.03 * std::sin(3.14159265358979 * r);
    out[2] = 0.08 + 0.80 * b + 0.06 * (1.0 - luma) * g;
    for (int c = 0; c < 3; ++c) out[c] = std::round(std::clamp(out[c], 0.0, 1.0) * 255.0) / 255.0;
}

// Writes the table as a cube file (red changing fastest) and answers its path.
std::string WriteCubeFile() {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("orvik_bench_colour_lookup_" + std::to_string(::getpid()) + ".cube");
    std::ofstream file(path);
    if (!file) throw std::runtime_error("bench: cannot write " + path.string());
    file << "TITLE \"bench grade\"\nLUT_3D_SIZE " << kLevels << "\n";
    char line[64];
    for (int b = 0; b < kLevels; ++b)
        for (int g = 0; g < kLevels; ++g)
            for (int r = 0; r < kLevels; ++r) {
                double o[3];
                Grade(r / 63.0, g / 63.0, b / 63.0, o);
                std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", o[0], o[1], o[2]);
                file << line;
            }
    if (!file.flush()) throw std::runtime_error("bench: cannot write " + path.string());
    return path.string();
}

std::string g_cubePath;
std::shared_ptr<Texture2D> g_lookup;

// lut3d reads the same file; trilinear, as the engine's lookup interpolates (see the check).
std::string Lut3dChain() { return "lut3d=file=" + g_cubePath + ":interp=trilinear"; }

std::shared_ptr<ET::ETEffect> MakeLookup(const std::shared_ptr<Texture>& input) {
    return MakeEffect("3_2000_0", input,
                      {Param("_InputTexLut", ET::ETParamType::UrlInput, ET::ETTexturePtr(g_lookup)),
                       Param("_ParamData", ET::ETParamType::Vector4, orvik::Vector4(63.0f, 0.125f, 8.0f, 0.001953125f)),
                       Param("_ParamControl", ET::ETParamType::Vector4, orvik::Vector4(0.0f, 0.0f, 0.0f, 1.0f))});
}

// ---- Fixtures and benchmarks -----------------------------------------------------------------------

EffectFixture& Colorist() {
    static EffectFixture f(MakeColorist);
    return f;
}

EffectFixture& Lookup() {
    static EffectFixture f(MakeLookup);
    return f;
}

void BM_Engine3_81_0AllStages(benchmark::State& state) {
    auto& f = Colorist();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

FilterChain& ColoristChainRgba() {
    static FilterChain chain(kW, kH, kColoristChain, FrameBytes());
    return chain;
}

FilterChain& ColoristChainYuv444p() {
    static FilterChain chain(kW, kH, kColoristChain, FrameBytes(), ChainInput::PlanarYuv444);
    return chain;
}

FilterChain& Lut3d() {
    static FilterChain chain(kW, kH, Lut3dChain(), FrameBytes());
    return chain;
}

// Each chain's picture of the timed frame against its effect's, R, G and B (the alpha is opaque on
// both sides). The colorist's chain is made of other filters than its stages (see above), so its
// picture differs by more than rounding; the lookups share one table.
orvik::bench::PictureDifference g_coloristRgbaDiff, g_coloristYuvDiff, g_lookupDiff;

void BM_FfmpegColoristChainRgba(benchmark::State& state) {
    FilterChain& chain = ColoristChainRgba();
    chain.Run();  // first frame outside the timing
    for (auto _ : state) chain.Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_coloristRgbaDiff);
}

void BM_FfmpegColoristChainYuv444p(benchmark::State& state) {
    FilterChain& chain = ColoristChainYuv444p();
    chain.Run();
    for (auto _ : state) chain.Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_coloristYuvDiff);
}

void BM_Engine3_2000_0Full(benchmark::State& state) {
    auto& f = Lookup();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_FfmpegLut3d(benchmark::State& state) {
    FilterChain& chain = Lut3d();
    chain.Run();
    for (auto _ : state) chain.Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_lookupDiff);
}

// The floor of any one-pass effect here: a plain copy of the frame into the same target, with
// glFinish (printed for information beside the lookup).
void BM_EngineCopyFloor(benchmark::State& state) {
    auto& f = Lookup();
    Graphics::Blit(f.frame, f.out);
    glFinish();
    for (auto _ : state) {
        Graphics::Blit(f.frame, f.out);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

// Registered from main, each pair only when the engine's effect loads.
void Register(const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

// Whether the effect of `key` can be created and loaded here.
bool Loads(const char* key) {
    std::string why = "not created";
    try {
        auto effect = ET::ETEffectFactory::GetEffect(key);
        if (effect && effect->LoadEffectAsync("").GetResult()) return true;
    } catch (const std::exception& e) {
        why = e.what();
    }
    std::printf("%s: not available in this build (%s), its comparison is left out\n", key, why.c_str());
    return false;
}

// ---- Checks before timing --------------------------------------------------------------------------

// One render of the colorist under a recorder: the draws it makes and the shaders they use. With
// every value set, its own pass and the nine child stages each draw at least once.
bool ReportColoristDraws() {
    auto& f = Colorist();
    std::size_t draws = 0;
    std::set<std::string> shaders;
    {
        DrawRecorder recorder;
        f.RenderOnce();
        glFinish();
        draws = recorder.Draws().size();
        for (const auto& d : recorder.Draws()) shaders.insert(d.isCopy() ? std::string("(copy)") : d.shader);
    }
    std::string names;
    for (const auto& s : shaders) names += (names.empty() ? "" : ", ") + s;
    std::printf("3_81_0 all stages: %zu draws, shaders: %s\n", draws, names.c_str());
    return draws >= 10;
}

// The engine's lookup and lut3d on the timed frame, compared.
void ReportLookupAgreement() {
    g_lookupDiff = orvik::bench::ComparePictures(ColourValues(Lookup().Picture()), ColourValues(Lut3d().RunToRgba()));
    std::printf("3_2000_0 against lut3d on the timed frame: largest difference %d levels, mean %.3f levels\n",
                g_lookupDiff.max, g_lookupDiff.mean);
}

// The colorist and each form of its FFmpeg chain on the timed frame, compared.
void ReportColoristDifference() {
    const std::vector<std::uint8_t> engine = Colorist().Picture();
    g_coloristRgbaDiff = orvik::bench::ComparePictures(ColourValues(engine), ColourValues(ColoristChainRgba().RunToRgba()));
    g_coloristYuvDiff = orvik::bench::ComparePictures(ColourValues(engine), ColourValues(ColoristChainYuv444p().RunToRgba()));
    std::printf("picture difference to 3_81_0 (levels): chain from RGBA mean %.3f max %d; from yuv444p mean %.3f max %d\n",
                g_coloristRgbaDiff.mean, g_coloristRgbaDiff.max, g_coloristYuvDiff.mean, g_coloristYuvDiff.max);
}

}  // namespace

int main(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;

    int rc = 0;
    try {
        g_cubePath = WriteCubeFile();
        g_lookup = ZRCoreRender::Curve::CubeFileHelper::ConvertCube64(g_cubePath);
        if (!g_lookup) throw std::runtime_error("bench: the engine did not read " + g_cubePath);

        bool colorist = Loads("3_81_0");
        const bool lookup = Loads("3_2000_0");
        if (colorist) {
            // A colorist that cannot render every stage here (a child missing from the build) or
            // draws fewer than ten passes would not measure what the comparison names: left out.
            try {
                if (!ReportColoristDraws()) {
                    std::printf("3_81_0: drew fewer than its ten stages, its comparison is left out\n");
                    colorist = false;
                }
            } catch (const std::exception& e) {
                std::printf("3_81_0: does not render here (%s), its comparison is left out\n", e.what());
                colorist = false;
            }
        }
        if (lookup) ReportLookupAgreement();
        if (colorist) ReportColoristDifference();
        {
            FilterChain rgba(kW, kH, kColoristChain, FrameBytes());
            FilterChain planar(kW, kH, kColoristChain, FrameBytes(), ChainInput::PlanarYuv444);
            FilterChain lut(kW, kH, Lut3dChain(), FrameBytes());
            const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            std::printf("engine GL renderer: %s\n", renderer ? renderer : "(unknown)");
            std::printf("FFmpeg threads: libavfilter default, %d CPUs counted\n", FilterChain::CpuCount());
            std::printf("colorist chain from RGBA (%d conversions put in): %s\n", rgba.InsertedConversions(),
                        rgba.Describe().c_str());
            std::printf("colorist chain from yuv444p (%d conversions put in): %s\n", planar.InsertedConversions(),
                        planar.Describe().c_str());
            std::printf("lookup chain (%d conversions put in): %s\n", lut.InsertedConversions(), lut.Describe().c_str());
        }
        if (colorist) Register("BM_Engine3_81_0AllStages", BM_Engine3_81_0AllStages);
        Register("BM_FfmpegColoristChainRgba", BM_FfmpegColoristChainRgba);
        Register("BM_FfmpegColoristChainYuv444p", BM_FfmpegColoristChainYuv444p);
        if (lookup) Register("BM_Engine3_2000_0Full", BM_Engine3_2000_0Full);
        if (lookup) Register("BM_EngineCopyFloor", BM_EngineCopyFloor);
        Register("BM_FfmpegLut3d", BM_FfmpegLut3d);

        {
            orvik::bench::RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            reporter.PrintRatio("3_81_0 all stages / FFmpeg eq,colortemperature,vibrance,vignette,unsharp (RGBA)",
                                "BM_Engine3_81_0AllStages", "BM_FfmpegColoristChainRgba", 1.0);
            reporter.PrintRatio("3_81_0 all stages / the same chain from yuv444p (information)", "BM_Engine3_81_0AllStages",
                                "BM_FfmpegColoristChainYuv444p", 1.0);
            reporter.PrintRatio("3_2000_0 / FFmpeg lut3d, the same 64-level table", "BM_Engine3_2000_0Full", "BM_FfmpegLut3d",
                                0.5);
            reporter.PrintRatio("engine copy of the frame / FFmpeg lut3d (information: the floor of a one-pass effect)",
                                "BM_EngineCopyFloor", "BM_FfmpegLut3d", 0.5);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_colorist_vs_ffmpeg: %s\n", e.what());
        rc = 1;
    }
    if (!g_cubePath.empty()) {
        std::error_code ignored;
        std::filesystem::remove(g_cubePath, ignored);
    }
    // The engine objects go while the GPU device still exists (it is destroyed among the exit handlers).
    g_lookup.reset();
    benchmark::Shutdown();
    return rc;
}
