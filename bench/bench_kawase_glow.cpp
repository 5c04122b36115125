// The dual Kawase blur 4_6_5 and the deep glow 3_27_4 on a 1080x1920 RGBA frame on the engine's
// GLES context, each against Movit (on a desktop OpenGL 3.3 core context of its own, made through
// EGL on the same surfaceless llvmpipe display: bench/peers/MovitContext.h) and against its own
// passes drawn directly. Six benchmarks, every iteration ending with glFinish so that the GPU work
// is inside the timing:
//   - 4_6_5 made by key, `_Intensity` 100, `_Mode` 0, rendered as a root effect (as a host layer
//     renders it: the parameters applied, then the pyramid);
//   - the same pyramid drawn directly: the level textures taken from the pool once, outside the
//     loop, then 5 down passes (pass 0) and 5 up passes (pass 1) of the effect's own shader with
//     plain Graphics::Blit calls, `_InputTex` and `_BlurSize` set before each, as the effect sets
//     them: the framework-free floor of the same work;
//   - Movit's BlurEffect at the same measured spread as 4_6_5 at 100;
//   - 3_27_4 made by key with its defaults, rendered as a root effect;
//   - its passes drawn directly the same way: pass 0 into the working texture, 16 steps of pass 1
//     (into the output) and pass 2 (back into the working texture), the three stage copies, pass 3;
//   - Movit's GlowEffect with a radius matched as below.
// The tool prints, from the medians of one run, the ratios engine / Movit (target below 1) and
// engine / direct (target at most 1.1). The repetitions run interleaved in random order (the
// machine may be shared: a load that comes and goes then falls on every benchmark alike).
//
// The direct sides are written from the effects' schedules as stated below (pass counts, level sizes,
// pass numbers, `_BlurSize` of every pass, stage steps), not from the effects' code. Before timing,
// one render of each effect and one iteration of its direct side are recorded (DrawRecorder) and
// compared draw by draw: kind, pass, target and its size, the textures bound (named by first use:
// the frame, the output, then the temporaries in order) and every value of the material. The tool
// prints whether they agree, and refuses to print the engine / direct ratio when they do not.
//
// The blur's spread. As bench_gauss_blur does (and with its measuring code,
// bench/BlurSpreadSupport.h): the standard deviation along x and y of 4_6_5's response to a bright
// 129x129 square (its own variance taken off; a single pixel does not keep its mass through the
// 8-bit levels), read back from a float target. Movit's `radius` starts at that sigma and is scaled
// once by the ratio of the sigmas measured on Movit's own response when it misses by more than 2 %.
//
// The glow's radius. 3_27_4 adds a threshold-smoothed source blurred by 16 steps of growing size
// and composes the last step with three earlier stages, Movit's GlowEffect adds one Gaussian blur of
// the highlights above a cut-off: what is matched is the width of the glow around a bright square,
// as bench/GlowWidthSupport.h measures it, Movit's `radius` searched until its fitted sigma is
// within 2 % of 3_27_4's. Movit's `highlight_cutoff` is 3_27_4's default threshold (0.746);
// `blurred_mix_amount` is matched to the light 3_27_4 adds to the timed frame
// (MatchGlowAmount, GlowWidthSupport.h) and printed.
// (Movit's blur is a fixed number of taps over a down-scaled copy, so its time barely depends on
// the radius.)
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/BlurSpreadSupport.h"
#include "bench/GlowWidthSupport.h"
#include "bench/peers/BlurPeers.h"
#include "bench/peers/GlowPeer.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "render/ZRTempRenderTexture.h"

namespace {

using namespace orvik::gpu;
using namespace orvik::bench::blur;
using orvik::bench::peers::GlowSettings;
using orvik::bench::peers::MovitBlur;
using orvik::bench::peers::MovitGlow;

constexpr const char* kKawaseKey = "4_6_5";
constexpr const char* kKawaseShader = "ETEffect_4_6_5_dualKawaseBlur";
constexpr const char* kGlowKey = "3_27_4";
constexpr const char* kGlowShader = "ETEffect_3_27_4_deepGlow";
constexpr double kSlider = 100.0;
constexpr int kMode = 0;

// 3_27_4's schema defaults that its schedule depends on.
constexpr std::int32_t kGlowIterations = 8;
constexpr float kGlowBlurSize = 1.0f;
constexpr double kGlowRatio = 1.0;
constexpr std::array<std::int32_t, 3> kGlowStages = {6, 6, 3};  // _X1, _X2, _X3
constexpr float kGlowThreshold = 0.746f;

// ---- The engine's sides -----------------------------------------------------------------------------

std::shared_ptr<ET::ETEffect> MakeKawase(const std::shared_ptr<Texture>& input) {
    return MakeEffect(kKawaseKey, input, {Param("_Intensity", ET::ETParamType::Double, kSlider),
                                          Param("_Mode", ET::ETParamType::Int, std::int32_t{kMode})});
}

std::shared_ptr<ET::ETEffect> MakeGlow(const std::shared_ptr<Texture>& input) { return MakeEffect(kGlowKey, input, {}); }

std::shared_ptr<RenderTexture> PoolTexture(int w, int h) {
    const auto pooled = ZRTempRenderTexture::ZRGetTemporary(w, h, "Effect_Temp", 0, 1, RenderTextureFormat::Default);
    if (!pooled || !pooled->texture()) throw std::runtime_error("bench: the pool gave no texture");
    return pooled->texture();
}

const int kInputTex = Shader::PropertyToID("_InputTex");
const int kBlurSize = Shader::PropertyToID("_BlurSize");

// ---- 4_6_5 drawn directly ---------------------------------------------------------------------------

// The pyramid of 4_6_5 at `_Intensity` 100, `_Mode` 0 on a kW x kH input: n = 5 passes,
// b = 0.00023 v^2 + 0.25 = 2.55 (held in single precision by the material), no small-size
// adjustment (b >= 1), s = b * (min(W, H) / 480.0) in double, level 0 at the input size (factor 1),
// each next level max(w / 2, 1) x max(h / 2, 1).
struct KawaseSchedule {
    int n = 5;
    float s = 0;  // the `_BlurSize` of every pass, as the material holds it
    std::vector<std::array<int, 2>> levels;
    KawaseSchedule() {
        const float b = static_cast<float>(0.00023 * kSlider * kSlider + 0.25);
        s = static_cast<float>(static_cast<double>(b) * (std::min(kW, kH) / 480.0));
        int w = kW, h = kH;
        for (int i = 0; i < n; ++i) {
            levels.push_back({w, h});
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
        }
    }
};

struct DirectKawase {
    KawaseSchedule schedule;
    std::shared_ptr<Texture> frame;
    std::shared_ptr<RenderTexture> out;
    Material material;
    std::vector<std::shared_ptr<RenderTexture>> down, up;

    // `effectMaterial`: the material of a 4_6_5 that has rendered once (so it holds the values
    // the host's parameters put there); copied once.
    DirectKawase(const std::shared_ptr<Texture>& frame, const std::shared_ptr<RenderTexture>& out,
                 const Material& effectMaterial)
        : frame(frame), out(out), material(effectMaterial) {
        for (const auto& [w, h] : schedule.levels) {
            down.push_back(PoolTexture(w, h));
            up.push_back(PoolTexture(w, h));
        }
    }

    void Draw() {
        const int n = schedule.n;
        std::shared_ptr<Texture> src = frame;
        for (int i = 0; i < n; ++i) {
            material.SetTexture(kInputTex, src);
            material.SetFloat(kBlurSize, schedule.s);
            Graphics::Blit(src, down[i], material, 0);
            src = down[i];
        }
        material.SetTexture(kInputTex, src);
        for (int j = n - 2; j >= 0; --j) {
            material.SetFloat(kBlurSize, schedule.s);
            Graphics::Blit(src, up[j], material, 1);
            src = up[j];
            material.SetTexture(kInputTex, src);
        }
        material.SetFloat(kBlurSize, schedule.s);
        Graphics::Blit(src, out, material, 1);
    }
};

// ---- 3_27_4 drawn directly --------------------------------------------------------------------------

// The schedule of 3_27_4 at its defaults on a kW x kH output (shorter side m = 1080):
// count = it + trunc(((m / 480) - 1) * it * 0.8) (single precision but for the 0.8 product),
// b' = b * ((m / 480) * (it / count)) in single precision, step i blurred by pass 1 with
// ratio * (i + 1) * b' and pass 2 with (2 - ratio) * (i + 1) * b' (double, held in single), the
// stages at trunc(X_k / it * count) clamped to the last step.
struct GlowSchedule {
    std::int32_t count = 0;
    float stepSize = 0;
    std::array<std::int32_t, 3> stageStep{};  // stage 1, 2, 3
    GlowSchedule() {
        const std::int32_t m = std::min(kW, kH);
        const float scale = static_cast<float>(m) / 480.0f;
        count = kGlowIterations +
                static_cast<std::int32_t>(std::trunc(static_cast<double>((scale - 1.0f) * static_cast<float>(kGlowIterations)) * 0.8));
        stepSize = kGlowBlurSize * (scale * (static_cast<float>(kGlowIterations) / static_cast<float>(count)));
        for (int k = 0; k < 3; ++k) {
            const auto scaled = static_cast<std::int32_t>(
                std::trunc(static_cast<double>(kGlowStages[k]) / kGlowIterations * static_cast<double>(count)));
            stageStep[k] = std::min(scaled, count - 1);
        }
    }
    float FirstPass(int i) const { return static_cast<float>(kGlowRatio * (i + 1) * static_cast<double>(stepSize)); }
    float SecondPass(int i) const { return static_cast<float>((2.0 - kGlowRatio) * (i + 1) * static_cast<double>(stepSize)); }
};

struct DirectGlow {
    GlowSchedule schedule;
    std::shared_ptr<Texture> frame;
    std::shared_ptr<RenderTexture> out;
    Material material;
    std::shared_ptr<RenderTexture> t, s1, s2, s3;
    int texBottom = Shader::PropertyToID("_InputTexBottom"), texGlow = Shader::PropertyToID("_InputTexGlow");
    int tex1 = Shader::PropertyToID("_InputTex1"), tex2 = Shader::PropertyToID("_InputTex2");

    DirectGlow(const std::shared_ptr<Texture>& frame, const std::shared_ptr<RenderTexture>& out, const Material& effectMaterial)
        : frame(frame), out(out), material(effectMaterial) {
        t = PoolTexture(out->width(), out->height());
        s1 = PoolTexture(out->width(), out->height());
        s2 = PoolTexture(out->width(), out->height());
        s3 = PoolTexture(out->width(), out->height());
        material.SetFloat("_RatioWtoH", static_cast<float>(static_cast<double>(frame->width()) / frame->height()));
    }

    void Draw() {
        // Pass 0 sees the `_BlurSize` of the parameters, as the frame's parameter application
        // leaves it; the steps overwrite it.
        material.SetFloat(kBlurSize, kGlowBlurSize);
        material.SetTexture(kInputTex, frame);
        Graphics::Blit(frame, t, material, 0);
        for (int i = 0; i < schedule.count; ++i) {
            material.SetTexture(kInputTex, t);
            material.SetFloat(kBlurSize, schedule.FirstPass(i));
            Graphics::Blit(t, out, material, 1);
            material.SetTexture(kInputTex, out);
            material.SetFloat(kBlurSize, schedule.SecondPass(i));
            Graphics::Blit(out, t, material, 2);
            if (i == schedule.stageStep[2]) Graphics::Blit(t, s3);
            if (i == schedule.stageStep[1]) Graphics::Blit(t, s2);
            if (i == schedule.stageStep[0]) Graphics::Blit(t, s1);
        }
        material.SetTexture(texBottom, frame);
        material.SetTexture(texGlow, s3);
        material.SetTexture(tex2, s2);
        material.SetTexture(tex1, s1);
        material.SetTexture(kInputTex, t);
        Graphics::Blit(t, out, material, 3);
    }
};

// ---- Draw-by-draw comparison of an effect's render with its direct side ------------------------------

// A recorded draw with its textures named by first use: "frame", "out", "black", then "t0", "t1"...
struct DrawShape {
    std::string text;
    std::map<std::string, float> floats;
};

// A texture slot that holds the built-in black texture on the effect's side is one the render did
// not set (the framework resets texture keys after every frame); the direct side leaves its last
// binding there, so such slots are left out on both sides.
std::vector<DrawShape> Shapes(const DrawRecorder& rec, const Texture* frame, const Texture* out,
                              const std::vector<std::set<std::string>>* unsetSlots, std::vector<std::set<std::string>>* blackSlots) {
    std::map<const Texture*, std::string> names{{frame, "frame"}, {out, "out"}, {Texture2D::blackTexture().get(), "black"},
                                                {nullptr, "none"}};
    auto name = [&](const RecordedTexture& t) {
        auto it = names.find(t.id);
        if (it == names.end()) it = names.emplace(t.id, "t" + std::to_string(names.size() - 4)).first;
        return it->second + "(" + std::to_string(t.width) + "x" + std::to_string(t.height) + ")";
    };
    std::vector<DrawShape> shapes;
    for (const RecordedDraw& d : rec.Draws()) {
        DrawShape s;
        if (d.isCopy()) {
            s.text = "copy " + name(d.source) + " -> " + name(d.target);
            if (blackSlots) blackSlots->push_back({});
        } else {
            s.text = d.shader + " pass " + std::to_string(d.pass) + " -> " + name(d.target);
            std::set<std::string> black;
            for (const auto& [key, tex] : d.textures) {
                if (key == "_MainTex") continue;  // the quad's source: these shaders read their _InputTex
                if (tex.id == Texture2D::blackTexture().get()) black.insert(key);
                if (unsetSlots && shapes.size() < unsetSlots->size() && (*unsetSlots)[shapes.size()].count(key)) continue;
                if (!unsetSlots && black.count(key)) continue;
                s.text += " " + key + "=" + name(tex);
            }
            if (blackSlots) blackSlots->push_back(black);
            for (const auto& [key, v] : d.ints) s.text += " " + key + "=" + std::to_string(v);
            for (const auto& [key, v] : d.vectors)
                s.text += " " + key + "=(" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + "," +
                          std::to_string(v.w) + ")";
            s.floats = d.floats;
        }
        shapes.push_back(std::move(s));
    }
    return shapes;
}

bool SameFloats(const std::map<std::string, float>& a, const std::map<std::string, float>& b, std::string* why) {
    for (const auto& [key, v] : a) {
        const auto it = b.find(key);
        if (it == b.end()) {
            *why = key + " only in the effect's draw";
            return false;
        }
        if (std::abs(v - it->second) > 1e-6f * std::max(1.0f, std::abs(v))) {
            *why = key + " = " + std::to_string(v) + " in the effect's draw, " + std::to_string(it->second) + " drawn directly";
            return false;
        }
    }
    for (const auto& [key, v] : b)
        if (!a.count(key)) {
            *why = key + " only in the direct draw";
            return false;
        }
    return true;
}

// Records one render of the effect and one iteration of the direct side; prints the comparison.
bool CompareSchedules(const char* who, const std::function<void()>& renderEffect, const std::function<void()>& drawDirect,
                      const Texture* frame, const Texture* effectOut, const Texture* directOut) {
    std::vector<DrawShape> effect, direct;
    std::vector<std::set<std::string>> unset;
    {
        DrawRecorder rec;
        renderEffect();
        effect = Shapes(rec, frame, effectOut, nullptr, &unset);
    }
    {
        DrawRecorder rec;
        drawDirect();
        direct = Shapes(rec, frame, directOut, &unset, nullptr);
    }
    glFinish();
    bool same = effect.size() == direct.size();
    if (!same) std::printf("%s: the effect drew %zu times, the direct side %zu times\n", who, effect.size(), direct.size());
    for (std::size_t i = 0; i < std::max(effect.size(), direct.size()); ++i) {
        const DrawShape* e = i < effect.size() ? &effect[i] : nullptr;
        const DrawShape* d = i < direct.size() ? &direct[i] : nullptr;
        std::string why;
        if (e && d && e->text == d->text && SameFloats(e->floats, d->floats, &why)) continue;
        if (e && d && e->text != d->text) why = "different draws";
        std::printf("%s: draw %zu differs (%s)\n  effect: %s\n  direct: %s\n", who, i, why.c_str(), e ? e->text.c_str() : "-",
                    d ? d->text.c_str() : "-");
        same = false;
        break;
    }
    if (same) std::printf("%s: the effect's render and the direct side make the same %zu draws\n", who, effect.size());
    return same;
}

// ---- Fixtures and benchmarks ------------------------------------------------------------------------

PeerSetting g_movitBlur;
GlowMatch g_movitGlow;
bool g_kawaseSame = false, g_glowSame = false;

// One effect and its direct side over the same frame into 8-bit targets of the same kind.
template <class Direct>
struct Sides {
    EffectFixture engine;
    std::shared_ptr<RenderTexture> directOut;
    std::unique_ptr<Direct> direct;
    explicit Sides(const EffectMaker& make) : engine(make) {
        directOut = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench direct out");
        directOut->Create();
        direct = std::make_unique<Direct>(engine.frame, directOut, *engine.effect->GetMaterial());
        direct->Draw();
        glFinish();
    }
};

Sides<DirectKawase>& Kawase() {
    static Sides<DirectKawase> s(MakeKawase);
    return s;
}

Sides<DirectGlow>& Glow() {
    static Sides<DirectGlow> s(MakeGlow);
    return s;
}

MovitBlur& MovitBlurPeer() {
    static MovitBlur movit(kW, kH, g_movitBlur.value, FrameBytes());
    return movit;
}
float g_movitGlowMix = 1.0f;  // Movit's blurred_mix_amount, matched to 3_27_4's strength in main

MovitGlow& MovitGlowPeer() {
    static MovitGlow movit(kW, kH, MovitGlowSettings(g_movitGlow.radius, kGlowThreshold, g_movitGlowMix), FrameBytes());
    return movit;
}

// Each other side's picture of the timed frame against the effect's.
struct Differences {
    orvik::bench::PictureDifference direct, movit;
};
Differences g_kawaseDiff, g_glowDiff;

template <class Peer, class S>
Differences MeasureDifferences(const char* who, S& sides, Peer& movit) {
    Differences d;
    const std::vector<std::uint8_t> engine = sides.engine.Picture();
    sides.direct->Draw();
    d.direct = orvik::bench::ComparePictures(engine, ReadPixelsBlocking(*sides.directOut));
    movit.MakeCurrent();
    movit.RenderAndFinish();
    const std::vector<std::uint8_t> peer = movit.ReadBack();
    movit.Restore();
    d.movit = orvik::bench::ComparePictures(engine, peer);
    std::printf("picture difference to %s (levels): its passes drawn directly mean %.3f max %d; Movit mean %.3f max %d\n",
                who, d.direct.mean, d.direct.max, d.movit.mean, d.movit.max);
    return d;
}

void BM_Engine4_6_5Intensity100(benchmark::State& state) {
    auto& s = Kawase();
    for (auto _ : state) {
        s.engine.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_Direct4_6_5Passes(benchmark::State& state) {
    auto& s = Kawase();
    for (auto _ : state) {
        s.direct->Draw();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_kawaseDiff.direct);
}

void BM_MovitBlurEffect(benchmark::State& state) {
    MovitBlur& movit = MovitBlurPeer();
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_kawaseDiff.movit);
}

void BM_Engine3_27_4Defaults(benchmark::State& state) {
    auto& s = Glow();
    for (auto _ : state) {
        s.engine.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_Direct3_27_4Passes(benchmark::State& state) {
    auto& s = Glow();
    for (auto _ : state) {
        s.direct->Draw();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_glowDiff.direct);
}

void BM_MovitGlowEffect(benchmark::State& state) {
    MovitGlow& movit = MovitGlowPeer();
    movit.MakeCurrent();
    for (auto _ : state) movit.RenderAndFinish();
    movit.Restore();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_glowDiff.movit);
}

BENCHMARK(BM_Engine4_6_5Intensity100)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Direct4_6_5Passes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitBlurEffect)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Engine3_27_4Defaults)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Direct3_27_4Passes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MovitGlowEffect)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;

    // The blur: 4_6_5's sigma, and Movit's radius for it.
    const double sigma = ReadSigma("4_6_5 intensity 100", [](const FloatImage& probe) { return RenderFloat(MakeKawase, probe); }).Sigma();
    if (!(sigma >= 1.0)) {
        std::fprintf(stderr, "bench_kawase_glow: 4_6_5 spreads the probes by less than a pixel\n");
        return 1;
    }
    g_movitBlur = MatchSigma("Movit BlurEffect radius", sigma, [](float radius) {
        return ReadSigma("Movit BlurEffect", [radius](const FloatImage& in) { return MovitBlur::BlurFloat(kW, kH, radius, in); });
    });

    // The glow: 3_27_4's width around a bright square, and Movit's radius for it.
    const GlowWidth glow = MeasureGlow("3_27_4 defaults", RenderFloat(MakeGlow, OpaqueSquare(kBoxSide)), kBoxSide);
    if (!(glow.fitSigma > 1.0)) {
        std::fprintf(stderr, "bench_kawase_glow: 3_27_4 lays no measurable glow around the probe\n");
        return 1;
    }
    g_movitGlow = MatchGlow(glow.fitSigma, kGlowThreshold);
    {
        MovitGlow atOne(kW, kH, MovitGlowSettings(g_movitGlow.radius, kGlowThreshold), FrameBytes());
        g_movitGlowMix = MatchGlowAmount(FrameBytes(), Glow().engine.Picture(), MovitPicture(atOne));
    }

    // The direct sides against the effects, draw by draw.
    {
        auto& k = Kawase();
        g_kawaseSame = CompareSchedules(kKawaseKey, [&] { k.engine.RenderOnce(); }, [&] { k.direct->Draw(); },
                                        k.engine.frame.get(), k.engine.out.get(), k.directOut.get());
        auto& g = Glow();
        g_glowSame = CompareSchedules(kGlowKey, [&] { g.engine.RenderOnce(); }, [&] { g.direct->Draw(); },
                                      g.engine.frame.get(), g.engine.out.get(), g.directOut.get());
        // The glow is a different algorithm from Movit's (16 growing steps and three stages against
        // one Gaussian of the highlights above a cut-off): its width and the light it adds are
        // matched (GlowWidthSupport.h), not where it adds it, so its picture differs by far more
        // than rounding.
        g_kawaseDiff = MeasureDifferences(kKawaseKey, k, MovitBlurPeer());
        g_glowDiff = MeasureDifferences(kGlowKey, g, MovitGlowPeer());
    }

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("4_6_5 intensity 100: sigma %.3f; Movit BlurEffect radius %.3f (measured sigma %.3f)\n", sigma,
                g_movitBlur.value, g_movitBlur.measured);
    std::printf("3_27_4 defaults: glow fitted sigma %.3f; Movit GlowEffect radius %.3f (fitted sigma %.3f), highlight_cutoff %.3f, "
                "blurred_mix_amount %.3f (matched to the light 3_27_4 adds to the timed frame)\n",
                glow.fitSigma, g_movitGlow.radius, g_movitGlow.measured.fitSigma, kGlowThreshold,
                static_cast<double>(g_movitGlowMix));
    reporter.PrintRatio("4_6_5 intensity 100 / Movit BlurEffect", "BM_Engine4_6_5Intensity100", "BM_MovitBlurEffect", 1.0);
    if (g_kawaseSame)
        reporter.PrintRatio("4_6_5 intensity 100 / its passes drawn directly", "BM_Engine4_6_5Intensity100", "BM_Direct4_6_5Passes", 1.1);
    else
        std::printf("4_6_5: no ratio to the direct side: its draws differ from the effect's (see above)\n");
    reporter.PrintRatio("3_27_4 defaults / Movit GlowEffect", "BM_Engine3_27_4Defaults", "BM_MovitGlowEffect", 1.0);
    if (g_glowSame)
        reporter.PrintRatio("3_27_4 defaults / its passes drawn directly", "BM_Engine3_27_4Defaults", "BM_Direct3_27_4Passes", 1.1);
    else
        std::printf("3_27_4: no ratio to the direct side: its draws differ from the effect's (see above)\n");
    benchmark::Shutdown();
    return 0;
}
