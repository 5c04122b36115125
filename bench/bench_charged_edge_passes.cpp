// The charged edge 3_30_4 with its defaults over a 1080x1920 RGBA frame (bench/BlurBenchSupport.h)
// into an 8-bit target, rendered as a host renders a root effect, against the same schedule drawn
// directly: its own three passes through its material and its children (1_7_5, 4_6_7 and 6_6_2)
// set up and drawn as the effect draws them, into working textures made once (720x1280, R8 where
// the device has it), without the effect's parameter application, temporary pool and checks.
// Every iteration ends with glFinish; the repetitions run interleaved in random order. The tool
// prints the draws of one render and, from the medians of one run, the effect over the direct
// schedule (target at most 1.15).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"

#include <GLES3/gl32.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_5_dilateErode.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_7_dualKawaseBlur.h"
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETEffect_6_6_2_fractalNoiseTurbulence.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"

namespace {

using namespace orvik::bench::blur;
using Frames = ET::ETEffect_Ability_FPS_Struct;

constexpr std::int64_t kFrame = 3, kTotal = 30;

// A grey hashed 256x256 noise picture in place of "ET_Noise_S4d.png".
std::shared_ptr<orvik::gpu::Texture2D> NoisePicture() {
    static const auto t = [] {
        std::vector<std::uint8_t> px(256 * 256 * 4);
        for (std::uint32_t i = 0; i < 256 * 256; ++i) {
            std::uint32_t v = i * 2654435761u;
            v ^= v >> 15;
            for (int c = 0; c < 3; ++c) px[i * 4 + c] = static_cast<std::uint8_t>(v);
            px[i * 4 + 3] = 255;
        }
        auto tex = orvik::gpu::Texture2D::Create(256, 256, orvik::gpu::TextureFormat::RGBA32, "bench noise");
        tex->LoadRawTextureData(px);
        tex->Apply();
        return tex;
    }();
    return t;
}

// Frame kFrame of a 30-frame clip at 30 fps whose "_Speed" is 0.5 on every frame.
Frames ClipContext() {
    Frames ctx;
    ctx.FPS = 30;
    ctx.CurrentFrame = ctx.RFI = kFrame;
    ctx.TotalFrame = ctx.ClipEndIndex = kTotal;
    ctx.GetAllKeyFramesByParam = [](const ET::ETEffect&, const std::string& key) {
        Frames::KeyFrameMap m;
        if (key == "_Speed")
            for (std::int64_t i = 0; i < kTotal; ++i) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(0.5);
        return m;
    };
    return ctx;
}

std::shared_ptr<ET::ETEffect> MakeSaber(const std::shared_ptr<orvik::gpu::Texture>& input) {
    auto effect = MakeEffect("3_30_4", input, {Param("_InputTex1", ET::ETParamType::UrlInput, ET::ETTexturePtr(NoisePicture()))});
    effect->SetFPSParameter(ClipContext());
    return effect;
}

EffectFixture& SaberFixture() {
    static EffectFixture f(MakeSaber);
    return f;
}

template <class T>
std::shared_ptr<T> Child(const std::string& key) {
    auto effect = std::dynamic_pointer_cast<T>(ET::ETEffectFactory::GetEffect(key));
    if (!effect || !effect->LoadEffectAsync("").GetResult()) throw std::runtime_error("bench: " + key + " did not load");
    effect->SetFPSParameter(ClipContext());
    return effect;
}

// The schedule of 3_30_4 at its defaults drawn directly (the values below are the defaults the
// effect reads from its material: distance and size 0, radius 2, 1 pass, the glow blurs 1.74, 1.58,
// 0.12 and 2.78 x 0.3 with 4, 3, 1 and 1 passes, complexity 5, scale 0.45).
struct DirectSchedule {
    std::shared_ptr<orvik::gpu::Texture2D> frame;
    std::shared_ptr<orvik::gpu::RenderTexture> out;
    std::shared_ptr<ET::ETEffect> own;  // rendered once: its material holds the defaults
    std::shared_ptr<orvik::gpu::Material> material;
    std::shared_ptr<ET::ETEffect_1_7_5_dilateErode> dilate;
    std::shared_ptr<ET::ETEffect_4_6_7_dualKawaseBlur> blur;
    std::shared_ptr<ET::ETEffect_6_6_2_fractalNoiseTurbulence> noise;
    std::array<std::shared_ptr<orvik::gpu::RenderTexture>, 6> t;  // A, B, C, D, E, G
    ET::ETTurbulenceSpeedTable speed;

    DirectSchedule() {
        using namespace orvik::gpu;
        frame = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench frame");
        frame->LoadRawTextureData(FrameBytes());
        frame->Apply();
        out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench out");
        out->Create();
        own = MakeSaber(frame);
        if (own->Render(nullptr, out).GetResult() != ET::ETRenderStatus::Rendered) throw std::runtime_error("bench: no render");
        material = own->GetMaterial();
        dilate = Child<ET::ETEffect_1_7_5_dilateErode>("1_7_5");
        blur = Child<ET::ETEffect_4_6_7_dualKawaseBlur>("4_6_7");
        noise = Child<ET::ETEffect_6_6_2_fractalNoiseTurbulence>("6_6_2");
        const auto format = COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::Default;
        for (auto& x : t) {
            x = RenderTexture::Make(720, 1280, 0, format, 1, "bench working");
            x->Create();
        }
        for (std::int64_t i = 0; i < kTotal; ++i) speed[i] = 0.5;
        Run();
        glFinish();
    }

    void Pass(const std::shared_ptr<orvik::gpu::RenderTexture>& target, int pass) {
        orvik::gpu::Graphics::Blit(orvik::gpu::Texture2D::blackTexture(), target, *material, pass);
    }
    void Bind(const char* name, const std::shared_ptr<orvik::gpu::Texture>& tex) {
        material->SetTexture(orvik::gpu::Shader::PropertyToID(name), tex);
    }

    void Run() {
        auto& [a, b, c, d, e, g] = t;
        const double s = 2.0 / 3.0;
        Bind("_InputTex", frame);
        Pass(a, 2);
        dilate->SetupParams(a, 0.0 / (s * 4.0), 2, 1);
        dilate->DoBlit(kFrame, kFrame, b, 0);
        blur->SetupParams(b, 2.0, 1);
        blur->DoBlit(kFrame, kFrame, a, 0);
        Bind("_InputTex", a);
        Pass(b, 0);
        dilate->SetupParams(b, 0.0 / (s * 12.0), 2, 2);
        dilate->DoBlit(kFrame, kFrame, a, 0);
        const std::array<std::shared_ptr<orvik::gpu::RenderTexture>, 4> blurs = {b, c, d, e};
        const std::array<double, 4> radius = {1.74f, 1.58f, 0.12f, static_cast<double>(2.78f) * 0.3};
        const std::array<int, 4> count = {4, 3, 1, 1};
        for (size_t i = 0; i < 4; ++i) {
            blur->SetupParams(a, radius[i], count[i]);
            blur->DoBlit(kFrame, kFrame, blurs[i], 0);
        }
        const orvik::Vector4 centre{0.5f, 0.5f, 0, 0};
        noise->SetupParams(b, NoisePicture(), 0, 1, 0, 0, 0.45f, centre, 0, 5, 0, speed);
        noise->DoBlit(kFrame, kFrame, a, 0);
        noise->SetupParams(b, NoisePicture(), 0, 1, 0, 0, 0.45f, centre, 0, 5, 0, speed);
        noise->DoBlit(kFrame, kFrame, g, 0);
        Bind("_InputTexBottom", frame);
        Bind("_InputTex", b);
        Bind("_InputTex1", c);
        Bind("_InputTex2", d);
        Bind("_InputTexGlow", e);
        Bind("_InputTex3", a);
        Bind("_InputTex4", g);
        Pass(out, 1);
    }
};

DirectSchedule& Direct() {
    static DirectSchedule d;
    return d;
}

void PrintDraws() {
    auto& f = SaberFixture();
    const auto print = [](const char* what, const orvik::gpu::DrawRecorder& rec) {
        std::map<std::string, int> byShader;
        for (const auto& d : rec.Draws()) ++byShader[d.isCopy() ? std::string("copy") : d.shader];
        std::printf("%s at %dx%d: %zu draws\n", what, kW, kH, rec.Draws().size());
        for (const auto& [name, n] : byShader) std::printf("  %s: %d\n", name.c_str(), n);
    };
    {
        orvik::gpu::DrawRecorder rec;
        f.RenderOnce();
        glFinish();
        print("3_30_4 defaults", rec);
    }
    DirectSchedule& schedule = Direct();  // made (and drawn once) before the recording
    orvik::gpu::DrawRecorder direct;
    schedule.Run();
    glFinish();
    print("direct schedule", direct);
}

void BM_ChargedEdge3_30_4(benchmark::State& state) {
    auto& f = SaberFixture();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_ChargedEdgeDirectSchedule(benchmark::State& state) {
    auto& d = Direct();
    for (auto _ : state) {
        d.Run();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void Timed(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ChargedEdge3_30_4)->Apply(Timed);
BENCHMARK(BM_ChargedEdgeDirectSchedule)->Apply(Timed);

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    PrintDraws();
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("3_30_4 over its direct schedule", "BM_ChargedEdge3_30_4", "BM_ChargedEdgeDirectSchedule", 1.15);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_charged_edge_passes", Run, argc, argv); }
