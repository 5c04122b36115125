// The Gaussian blur 4_0_3 (created by key through the effect factory, `_Intensity` 100, `_Mode` 2)
// on a 1080x1920 RGBA frame on the engine's GLES context, against two outside blurs of the same
// frame at the same effective sigma:
//   - Movit's BlurEffect on a desktop OpenGL 3.3 core context of its own, made through EGL on the
//     same surfaceless llvmpipe display (bench/peers/MovitBlur.cpp; the engine's context is left
//     as it is and made current again after every Movit run);
//   - FFmpeg's gblur through libavfilter on the frame in CPU memory (bench/peers/GblurFilter.cpp).
// The GPU paths end every iteration with glFinish, so the GPU work is inside the timing. Each
// benchmark is repeated and the tool prints, from the medians of one run, the ratios engine/peer
// (target below 1.0 against each).
//
// Equal effective sigma. Before timing, the tool measures the engine's spread: the standard
// deviation along x and along y of what 4_0_3 at slider 100 makes of a probe image at 1080x1920
// (read back from a float target). Probes:
//   - one bright pixel in the middle (the impulse response itself);
//   - a bright 129x129 square in the middle: by linearity the output's variance is the square's,
//     (side^2 - 1) / 12 per axis, plus the kernel's.
// The single pixel is measured and printed, and is used when the output keeps its mass. 4_0_3
// works through 8-bit intermediate targets, so a lone pixel's spread rounds away to nothing
// within a few iterations; then the square's figure is the engine's sigma (the rounding still
// trims the faint tails: on the 8-bit stand-in of --harness_check the square reads about 3 %
// under the true sigma, so the engine's kernel is, if anything, a little wider than measured). (Movit's lone pixel does not keep its mass either: its blur
// samples a down-scaled copy, so one pixel's response depends on where it falls on that grid;
// the square averages that out. gblur keeps it.) Both peers take the engine's sigma:
//   - Movit: `radius` = sigma in pixels. Neither blur_effect.h nor Movit's README states the unit
//     of `radius`; it is read as the Gaussian's standard deviation in pixels, and checked by
//     measuring Movit's own response (single pixel and square) on the same frame size.
//   - gblur: `sigma` = sigma (the filter's documented standard deviation; `sigmaV` follows it).
// When a peer's measured sigma misses the engine's by more than 2 %, its setting is scaled once by
// the ratio and measured again, so that the three blurs compared are equally wide; the tool prints
// the setting used and the sigma measured with it.
//
// Flags besides Google Benchmark's:
//   --harness_check  checks the measurement on a plain GLES separable blur of known sigma written
//                    here (8-bit and float intermediates), times the peers at that sigma and
//                    prints no ratio; nothing of it is a result about the engine.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/BlurSpreadSupport.h"
#include "bench/peers/BlurPeers.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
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
using orvik::bench::peers::GblurFilter;
using orvik::bench::peers::MovitBlur;

using namespace orvik::bench::blur;

constexpr double kSlider = 100.0;
constexpr int kMode = 2;
// ---- The engine's side ------------------------------------------------------------------------------

// 4_0_3 made by key, loaded, fed as a host layer feeds a root effect.
std::shared_ptr<ET::ETEffect> MakeEngineBlur(const std::shared_ptr<Texture>& input) {
    return MakeEffect("4_0_3", input, {Param("_Intensity", ET::ETParamType::Double, kSlider),
                                       Param("_Mode", ET::ETParamType::Int, std::int32_t{kMode})});
}

// ---- Harness check: a plain separable blur of known sigma (not the engine) --------------------------

const char* const kStandInVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

const char* const kStandInFragment = R"(#version 300 es
precision highp float;
uniform highp sampler2D u_tex;
uniform ivec2 u_dir;
uniform int u_radius;
uniform float u_w[64];
out vec4 o;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(u_tex, 0) - 1;
    vec4 s = u_w[0] * texelFetch(u_tex, p, 0);
    for (int k = 1; k <= u_radius; ++k)
        s += u_w[k] * (texelFetch(u_tex, clamp(p + k * u_dir, ivec2(0), last), 0) +
                       texelFetch(u_tex, clamp(p - k * u_dir, ivec2(0), last), 0));
    o = s;
})";

GLuint CompileStage(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("bench: stand-in shader: ") + log);
    }
    return s;
}

struct GlTarget {
    GLuint tex = 0, fbo = 0;
    GlTarget(GLenum internalFormat) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexStorage2D(GL_TEXTURE_2D, 1, internalFormat, kW, kH);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    }
    ~GlTarget() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &tex);
    }
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;
};

// `iterations` rounds of a horizontal then a vertical pass of a sampled Gaussian of
// `passSigma` (cut at 3 sigma, normalized), intermediates in `intermediate` (GL_RGBA8 like the
// engine's temporaries, or GL_RGBA32F), the last pass into RGBA32F. Its true sigma is exact:
// sqrt(iterations * sum of w_k k^2).
struct StandInBlur {
    int iterations;
    GLenum intermediate;
    int radius;
    std::vector<float> w;

    StandInBlur(int iterations, double passSigma, GLenum intermediate) : iterations(iterations), intermediate(intermediate) {
        radius = static_cast<int>(std::ceil(3.0 * passSigma));
        if (radius > 63) throw std::runtime_error("bench: stand-in kernel too wide");
        double sum = 0;
        std::vector<double> g(radius + 1);
        for (int k = 0; k <= radius; ++k) sum += (k ? 2.0 : 1.0) * (g[k] = std::exp(-0.5 * k * k / (passSigma * passSigma)));
        for (double v : g) w.push_back(static_cast<float>(v / sum));
    }

    double TrueSigma() const {
        double var = 0;
        for (int k = 1; k <= radius; ++k) var += 2.0 * w[k] * k * k;
        return std::sqrt(iterations * var);
    }

    FloatImage operator()(const FloatImage& probe) const {
        GLuint prog = glCreateProgram();
        glAttachShader(prog, CompileStage(GL_VERTEX_SHADER, kStandInVertex));
        glAttachShader(prog, CompileStage(GL_FRAGMENT_SHADER, kStandInFragment));
        glLinkProgram(prog);
        GLuint src = 0;
        glGenTextures(1, &src);
        glBindTexture(GL_TEXTURE_2D, src);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kW, kH);
        const std::vector<std::uint8_t> bytes = ToBytes(probe);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        GlTarget a(intermediate), b(intermediate), out(GL_RGBA32F);
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glUseProgram(prog);
        glUniform1i(glGetUniformLocation(prog, "u_tex"), 0);
        glUniform1i(glGetUniformLocation(prog, "u_radius"), radius);
        glUniform1fv(glGetUniformLocation(prog, "u_w"), static_cast<GLsizei>(w.size()), w.data());
        const GLint dir = glGetUniformLocation(prog, "u_dir");
        glViewport(0, 0, kW, kH);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glActiveTexture(GL_TEXTURE0);
        GLuint read = src;
        const GlTarget* targets[2] = {&a, &b};
        int next = 0;
        for (int pass = 0; pass < 2 * iterations; ++pass) {
            const bool lastPass = pass == 2 * iterations - 1;
            const GlTarget& t = lastPass ? out : *targets[next];
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
            glBindTexture(GL_TEXTURE_2D, read);
            glUniform2i(dir, pass % 2 == 0 ? 1 : 0, pass % 2 == 0 ? 0 : 1);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            read = t.tex;
            next ^= 1;
        }
        FloatImage img(static_cast<std::size_t>(kW) * kH * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_FLOAT, img.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vao);
        glDeleteTextures(1, &src);
        glDeleteProgram(prog);
        GL::InvalidateState();  // raw calls bypassed the layer's state cache
        return img;
    }
};

// ---- Fixtures and benchmarks ------------------------------------------------------------------------

bool g_harnessCheck = false;
double g_sigma = 0;  // the engine's measured sigma (the stand-in's in a harness check)
PeerSetting g_movit, g_gblur;

EffectFixture& Engine() {
    static EffectFixture f(MakeEngineBlur);
    return f;
}
MovitBlur& Movit() {
    static MovitBlur movit(kW, kH, g_movit.value, FrameBytes());
    return movit;
}
GblurFilter& Gblur() {
    static GblurFilter gblur(kW, kH, g_gblur.value, FrameBytes());
    return gblur;
}
// Each peer's picture of the timed frame against the engine's (both 8-bit, same row order).
orvik::bench::PictureDifference g_movitDiff, g_gblurDiff;

void MeasurePeerDifferences() {
    const std::vector<std::uint8_t> engine = Engine().Picture();
    Movit().MakeCurrent();
    Movit().RenderAndFinish();
    const std::vector<std::uint8_t> movit = Movit().ReadBack();
    Movit().Restore();
    g_movitDiff = orvik::bench::ComparePictures(engine, movit);
    g_gblurDiff = orvik::bench::ComparePictures(engine, Gblur().RunAndReadBack());
    std::printf("picture difference to 4_0_3 (levels): Movit BlurEffect mean %.3f max %d; gblur mean %.3f max %d\n",
                g_movitDiff.mean, g_movitDiff.max, g_gblurDiff.mean, g_gblurDiff.max);
}

void BM_Engine4_0_3Slider100(benchmark::State& state) {
    if (g_harnessCheck) {
        state.SkipWithError("harness check: the engine is not timed");
        return;
    }
    EffectFixture& f = Engine();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_MovitBlurEffect(benchmark::State& state) {
    MovitBlur& movit = Movit();
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    if (!g_harnessCheck) orvik::bench::ReportPictureDifference(state, g_movitDiff);
}

void BM_FfmpegGblur(benchmark::State& state) {
    GblurFilter& gblur = Gblur();
    gblur.Run();  // first frame outside the timing
    for (auto _ : state) gblur.Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    if (!g_harnessCheck) orvik::bench::ReportPictureDifference(state, g_gblurDiff);
}

BENCHMARK(BM_Engine4_0_3Slider100)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitBlurEffect)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FfmpegGblur)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

void HarnessCheck() {
    std::printf("---- harness check (a stand-in blur written here, not the engine) ----\n");
    for (GLenum fmt : {GLenum(GL_RGBA32F), GLenum(GL_RGBA8)}) {
        const StandInBlur blur(16, 15.0, fmt);
        const char* name = fmt == GL_RGBA8 ? "stand-in, 8-bit intermediates" : "stand-in, float intermediates";
        std::printf("%s: true sigma %.3f\n", name, blur.TrueSigma());
        const SigmaReading r = ReadSigma(name, blur);
        std::printf("%s: measured / true = %.4f\n", name, r.Sigma() / blur.TrueSigma());
        g_sigma = r.Sigma();
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--harness_check") == 0)
            g_harnessCheck = true;
        else
            args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    args.push_back(nullptr);
    orvik::bench::InitializeGpuWithBundledShaders();
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;

    if (g_harnessCheck) {
        HarnessCheck();
    } else {
        g_sigma = ReadSigma("4_0_3 slider 100", [](const FloatImage& probe) { return RenderFloat(MakeEngineBlur, probe); }).Sigma();
    }
    std::printf("target sigma %.3f\n", g_sigma);
    if (!(g_sigma >= 1.0)) {
        std::fprintf(stderr, "bench_gauss_blur: the blur measured spreads the probes by less than a pixel\n");
        return 1;
    }
    g_movit = MatchSigma("Movit BlurEffect radius", g_sigma, [](float radius) {
        return ReadSigma("Movit BlurEffect", [radius](const FloatImage& in) { return MovitBlur::BlurFloat(kW, kH, radius, in); });
    });
    g_gblur = MatchSigma("gblur sigma", g_sigma, [](float sigma) {
        return ReadSigma("gblur", [sigma](const FloatImage& in) { return GblurFilter::BlurFloat(kW, kH, sigma, in); });
    });

    if (!g_harnessCheck) MeasurePeerDifferences();

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("sigma: engine %.3f; Movit radius %.3f (measured sigma %.3f); gblur sigma %.3f (measured sigma %.3f)\n",
                g_sigma, g_movit.value, g_movit.measured, g_gblur.value, g_gblur.measured);
    if (!g_harnessCheck) {
        reporter.PrintRatio("4_0_3 slider 100 / Movit BlurEffect", "BM_Engine4_0_3Slider100", "BM_MovitBlurEffect", 1.0);
        reporter.PrintRatio("4_0_3 slider 100 / FFmpeg gblur", "BM_Engine4_0_3Slider100", "BM_FfmpegGblur", 1.0);
    }
    benchmark::Shutdown();
    return 0;
}
