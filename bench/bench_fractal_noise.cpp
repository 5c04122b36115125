// Per-frame cost of the fractal cloud noise 6_5_6 at complexity 6 on 1080x1920, rendered through
// the effect framework as a host layer drives it (frame context with the "_Speed" keyframes, the
// schema's parameter updates, the integrated evolution, pooled temporaries, the temporary check)
// against the same shader passes with the same properties set by hand on a Material and drawn
// directly (lattice pass, input copy, six octave passes, the copy into the spare texture, the
// final pass). glFinish per iteration so the GPU work is part of both measurements; compare the
// medians (target: effect <= 1.1x direct).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/library/cat6_generate/ETFractalComplexityCurve.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"

namespace {

using namespace orvik::gpu;
using orvik::Vector4;

// Both paths draw at this size, and the direct path also derives _RatioWtoH from it: 1080 / 1920 =
// 0.5625.
constexpr int kW = 1080, kH = 1920;
constexpr int kFps = 30;
constexpr std::int64_t kClipFrames = 300;
// Both paths read these constants, so a change here reaches both. Contrast, brightness and
// rotation are instead literals repeated in the fixture and in DrawDirect, and have to be edited
// in both places.
constexpr double kSpeed = 1.5, kPhase = 0.25, kScale = 1.2, kComplexity = 6;
const Vector4 kScaleNext(1.0f, 1.25f, 0, 0), kAnchor(0.4f, 0.55f, 0, 0);
constexpr int kFade = 2;
constexpr const char* kShader = "ETEffect_6_5_6_fractalNoiseBase";

// Holds what both paths share, so that they work from the same input and write to the same dst.
// Because dst is shared, a result must be read back before the other path draws.
struct Fixture {
    std::shared_ptr<RenderTexture> input;  // the layer's picture
    std::shared_ptr<RenderTexture> dst;
    std::shared_ptr<ET::ETEffect> effect;
    std::vector<ET::ETEffectParamEntityPtr> params;
    ET::ETEffect_Ability_FPS_Struct frames;
    // The direct path's own material and textures.
    std::shared_ptr<Material> material;
    // The lattice is a small 128x128 texture that the octave passes sample; a and b are full size
    // and take turns as the source and the target of those passes.
    std::shared_ptr<RenderTexture> lattice, a, b;
    // Besides the texture format, this decides which shader passes DrawDirect uses, so the two
    // must stay in step.
    RenderTextureFormat format = RenderTextureFormat::ARGB32;

    // Built on the first call and then reused, so setup and effect loading happen once. Run makes
    // that first call before any timing starts.
    static Fixture& Get() {
        static Fixture f;
        return f;
    }

private:
    Fixture() {
        // Has to come first: the textures, property ids and shaders below need the initialized GPU
        // layer.
        orvik::bench::InitializeGpuWithBundledShaders();
        input = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::ARGB32, 1, "bench input");
        input->Create();
        Graphics::Blit(orvik::bench::MakeCountingTexture(kW, kH, "bench src"), input);
        dst = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::ARGB32, 1, "bench dst");
        dst->Create();

        auto add = [&](const std::string& key, ET::ETParamType type, ET::ETParamValue v) {
            params.push_back(std::make_shared<ET::ETEffectParamEntity>(key, type, std::move(v), Shader::PropertyToID(key)));
        };
        // The picture reaches the effect through this parameter; the Render calls pass nullptr as
        // their first argument.
        add("_InputTex", ET::ETParamType::RetainInput, ET::ETTexturePtr(input));
        add("_Fade", ET::ETParamType::Int, std::int32_t{kFade});
        add("_Invert", ET::ETParamType::Int, std::int32_t{0});
        add("_Contrast", ET::ETParamType::Double, 1.3);
        add("_Brightness", ET::ETParamType::Double, 0.05);
        // DrawDirect counts on this 0: its step between the octaves and the final pass is a plain
        // copy.
        add("_Brightness0", ET::ETParamType::Double, 0.0);
        add("_Rotation", ET::ETParamType::Double, 15.0);
        add("_Scale", ET::ETParamType::Double, kScale);
        add("_ScaleNext", ET::ETParamType::Vector4, kScaleNext);
        add("_Anchor", ET::ETParamType::Vector4, kAnchor);
        add("_Mode", ET::ETParamType::Int, std::int32_t{0});
        add("_Iterations", ET::ETParamType::Double, kComplexity);
        add("_Phase", ET::ETParamType::Double, kPhase);
        add("_Speed", ET::ETParamType::Double, kSpeed);
        add("_UseAlpha", ET::ETParamType::Int, std::int32_t{1});

        frames.FPS = kFps;
        frames.TotalFrame = kClipFrames;
        frames.PreviewSize = {kW, kH};
        // Only "_Speed" has keyframes, one for each frame from 0 to 299 and all of the same value;
        // any other key gets an empty map. The constant speed is what lets DrawDirect replace the
        // integration by a product.
        frames.GetAllKeyFramesByParam = [](const ET::ETEffect&, const std::string& key) {
            ET::ETEffect_Ability_FPS_Struct::KeyFrameMap m;
            if (key == "_Speed")
                for (std::int64_t i = 0; i < kClipFrames; ++i)
                    m[i] = std::make_shared<ET::ETEffect_Ability_FPS_Struct::AllKeyFramesStruct<double>>(kSpeed);
            return m;
        };
        effect = ET::ETEffectFactory::GetEffect("6_5_6");
        effect->LoadEffectAsync("").GetResult();

        material = std::make_shared<Material>(Shader::Find(kShader));
        // Must be settled before the three textures below are made, since they take this format.
        if (COMTextureHelper::SupportsR8Texture()) format = RenderTextureFormat::R8;
        lattice = RenderTexture::Make(128, 128, 0, format, 1, "bench lattice");
        lattice->Create();
        lattice->setFilterMode(FilterMode::Point);
        a = RenderTexture::Make(kW, kH, 0, format, 1, "bench a");
        a->Create();
        b = RenderTexture::Make(kW, kH, 0, format, 1, "bench b");
        b->Create();
    }
};

// One frame of the direct path: the properties 6_5_6 writes, set by hand, and its passes.
void DrawDirect(Fixture& f, std::int64_t frame, double octaves) {
    // The material is shared by all passes and keeps its properties between draws, so each value
    // that changes has to be set before the Blit that uses it.
    Material& m = *f.material;
    const bool r8 = f.format == RenderTextureFormat::R8;
    auto id = [](const char* name) { return Shader::PropertyToID(name); };
    m.SetTexture(id("_InputTex"), f.input);
    m.SetInt(id("_Fade"), kFade);
    m.SetInt(id("_Invert"), 0);
    m.SetFloat(id("_Contrast"), 1.3f);
    m.SetFloat(id("_Brightness"), 0.05f);
    m.SetFloat(id("_Rotation"), 15.0f);
    m.SetInt(id("_UseAlpha"), 1);
    m.SetFloat(id("_RatioWtoH"), float(kW) / float(kH));
    // The sum of a constant speed over frames 0 to frame, hence frame + 1. Frame 5 gives 1.5 * 6 /
    // 30 + 0.25 = 0.55.
    m.SetFloat(id("_Evolution"), static_cast<float>(kSpeed * double(frame + 1) / kFps + kPhase));
    // The lattice depends on the evolution just set and is sampled by the octave passes, so it is
    // drawn between the two.
    Graphics::Blit(Texture2D::blackTexture(), f.lattice, m, r8 ? 8 : 9);
    m.SetTexture(id("_InputTex1"), f.lattice);

    // acc holds the result so far and target receives the next pass. They must be different
    // textures, because a pass reads one while it writes the other.
    std::shared_ptr<RenderTexture> acc = f.a, target = f.b;
    Graphics::Blit(f.input, acc);
    m.SetTexture(id("_InputTexBottom"), acc);
    // The effect reads the scale back from its material: single precision.
    const double scale = static_cast<float>(kScale);
    // Base frequencies per axis: 10 / (1.2 * 1) = 8.33 and 10 / (1.2 * 1.25) = 6.67. A larger
    // scale gives a lower frequency.
    const double su = 10.0 / (scale * kScaleNext.x), sv = 10.0 / (scale * kScaleNext.y);
    // g is the octave's gain, k its frequency factor and u the offset gathered so far.
    double g = 1, k = 1, u = 0;
    // A fractional count adds one partial octave: 5.5 runs i = 1 to 6, and the sixth gets the
    // weight f0 = 0.5. A whole count gives each octave the weight 1.
    for (int i = 1; octaves > i - 1; ++i) {
        const double f0 = octaves - (i - 1) >= 1 ? 1.0 : octaves - std::floor(octaves);
        // The first octave always has amplitude 1. The second has 0.5 * 0.82 = 0.41 at full
        // weight, and from the seventh on the falling factor would be negative, so it is held at
        // 0.
        m.SetFloat(id("_Amplitude"), static_cast<float>(i == 1 ? 1.0 : f0 * g * std::max(1.18 - 0.18 * i, 0.0)));
        m.SetVector(id("_Anchor"), kAnchor);
        // The anchor is scaled with the frequency and then moved by u. In the second octave k and
        // u are both 2.12, so x is 0.4 * 2.12 + 2.12 = 2.968.
        m.SetVector(id("_Offset"), Vector4(float(kAnchor.x * k + u), float(kAnchor.y * k + u), 0, 0));
        m.SetVector(id("_ScaleNext"), Vector4(float(su * k), float(sv * k), 0, 0));
        Graphics::Blit(Texture2D::blackTexture(), target, m, r8 ? kFade : kFade + 4);
        // Uses g before it is halved below, so the order matters: u is 2.12 after the first octave
        // and 2.12 + 0.5 * 4.4944 = 4.3672 after the second.
        u += g * std::pow(2.12, i);
        m.SetTexture(id("_InputTexBottom"), target);
        g *= 0.5;
        k *= 2.12;
        // After the swap acc is again the newest result, also when the loop ends, which the copy
        // below relies on.
        std::swap(acc, target);
    }
    Graphics::Blit(acc, target);  // brightness 0: the result copied into the spare texture
    m.SetTexture(id("_InputTexBottom"), target);
    Graphics::Blit(Texture2D::blackTexture(), f.dst, m, 11);
}

void BM_Effect6_5_6Complexity6(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    std::int64_t frame = 0;
    for (auto _ : state) {
        f.frames.CurrentFrame = f.frames.RFI = frame;
        // Wraps from 299 to 0, so the frame stays within the clip and its keyframes however many
        // iterations run.
        frame = (frame + 1) % kClipFrames;
        // The frame context goes in first, then the parameters, then the render. All are sent
        // again for each frame, so their cost is part of the measurement.
        f.effect->SetFPSParameter(f.frames);
        for (const auto& p : f.params) f.effect->UpdateEffectParameterAsync(p);
        benchmark::DoNotOptimize(f.effect->Render(nullptr, f.dst).GetResult());
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_DirectPasses6_5_6Complexity6(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    ET::ETFractalComplexityCurve curve;
    // The curve turns complexity into the octave count that DrawDirect expects. It is mapped once,
    // outside the timed loop.
    const double octaves = curve.Map(kComplexity);
    std::int64_t frame = 0;
    for (auto _ : state) {
        DrawDirect(f, frame, octaves);
        frame = (frame + 1) % kClipFrames;
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

}  // namespace

// The name is repeated as a string in the PrintRatio call, and both benchmarks share one unit so
// that their medians can be divided.
BENCHMARK(BM_Effect6_5_6Complexity6)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DirectPasses6_5_6Complexity6)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

namespace {
int Run(int argc, char** argv) {
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    Fixture& f = Fixture::Get();
    // Warm up both paths (shader compilation, pool textures) before timing.
    for (int i = 0; i < 2; ++i) {
        f.frames.CurrentFrame = f.frames.RFI = i;
        f.effect->SetFPSParameter(f.frames);
        for (const auto& p : f.params) f.effect->UpdateEffectParameterAsync(p);
        f.effect->Render(nullptr, f.dst).GetResult();
        DrawDirect(f, i, ET::ETFractalComplexityCurve().Map(kComplexity));
    }
    glFinish();
    // Both paths draw the same picture (frame 5), or the comparison means nothing.
    f.frames.CurrentFrame = f.frames.RFI = 5;
    f.effect->SetFPSParameter(f.frames);
    for (const auto& p : f.params) f.effect->UpdateEffectParameterAsync(p);
    f.effect->Render(nullptr, f.dst).GetResult();
    // Read now, because the DrawDirect call below overwrites the same dst.
    const std::vector<std::uint8_t> viaEffect = ReadPixelsBlocking(*f.dst);
    DrawDirect(f, 5, ET::ETFractalComplexityCurve().Map(kComplexity));
    const std::vector<std::uint8_t> direct = ReadPixelsBlocking(*f.dst);
    int worst = 0;
    for (std::size_t i = 0; i < direct.size(); ++i) worst = std::max(worst, std::abs(int(viaEffect[i]) - int(direct[i])));
    // A difference of one level in a byte is accepted as rounding; two levels end the program with
    // exit code 1 before anything is timed.
    if (viaEffect.size() != direct.size() || worst > 1) {
        std::fprintf(stderr, "bench_fractal_noise: the direct passes differ from the effect by %d levels\n", worst);
        return 1;
    }
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("6_5_6 complexity 6, 1080x1920: effect / direct passes", "BM_Effect6_5_6Complexity6",
                        "BM_DirectPasses6_5_6Complexity6", 1.1);
    benchmark::Shutdown();
    return 0;
}
}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_fractal_noise", Run, argc, argv); }
