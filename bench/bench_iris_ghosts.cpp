// The iris ghosts 10_1_1 with 50 ghosts (its other parameters at their defaults: the screen output
// mode, no handles) over a 1080x1920 RGBA frame (bench/BlurBenchSupport.h) into an 8-bit target,
// rendered as a host renders a root effect, against the same passes drawn directly: the shape pass
// into a square texture of the same side, the black start, 50 ghost passes ping-ponging between two
// full-size textures, the mask and the screen blend, all through materials of the same shaders with
// the per-ghost values set by a bare loop, into textures made once; no parameter application,
// children, temporary pool or checks. Every iteration ends with glFinish; the repetitions run
// interleaved in random order. The tool prints the draws of one render of each and, from the
// medians of one run, the effect over the direct passes (target at most 1.15).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"

#include <GLES3/gl32.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"

namespace {

using namespace orvik::bench::blur;

constexpr int kGhosts = 50;

std::shared_ptr<ET::ETEffect> MakeIris(const std::shared_ptr<orvik::gpu::Texture>& input) {
    return MakeEffect("10_1_1", input, {Param("_Amount", ET::ETParamType::Int, std::int32_t{kGhosts})});
}

EffectFixture& IrisFixture() {
    static EffectFixture f(MakeIris);
    return f;
}

int Id(const char* name) { return orvik::gpu::Shader::PropertyToID(name); }

// The passes of 10_1_1 at its defaults with 50 ghosts, drawn directly. The light axis at the
// defaults: centre (0.5, 0.5), angle -45 degrees (held as 3 pi / 4), length 0.5, distance 0: the
// first ghost at the far end, each next one 0.2 x 0.5 further toward the centre and beyond.
struct DirectPasses {
    std::shared_ptr<orvik::gpu::Texture2D> frame;
    std::shared_ptr<orvik::gpu::RenderTexture> out, shape, acc, other;
    std::shared_ptr<orvik::gpu::Material> iris, mask, screen;
    orvik::Vector4 first, step;

    DirectPasses() {
        using namespace orvik::gpu;
        frame = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench frame");
        frame->LoadRawTextureData(FrameBytes());
        frame->Apply();
        const auto target = [](int w, int h, const char* name) {
            auto t = RenderTexture::Make(w, h, 0, RenderTextureFormat::Default, 1, name);
            t->Create();
            return t;
        };
        out = target(kW, kH, "bench out");
        // The shape's side: min(w, h) / (4 / S) with S 3.07, truncated.
        const int side = static_cast<int>(static_cast<float>(kW) / (4.0f / 3.07f));
        shape = target(side, side, "bench shape");
        acc = target(kW, kH, "bench acc");
        other = target(kW, kH, "bench other");
        iris = std::make_shared<Material>(Shader::Find("ETEffect_10_1_1_iris"));
        mask = std::make_shared<Material>(Shader::Find("ETEffect_2_60_0_mask"));
        screen = std::make_shared<Material>(Shader::Find("ETEffect_2_22_0_blendScreen"));

        const double th = -45.0 * -3.141592653589793 / 180.0 + 3.141592653589793 / 2.0;
        first = orvik::Vector4(static_cast<float>(0.5 + std::cos(th) * 0.5), static_cast<float>(0.5 + std::sin(th) * 0.5), 0, 0);
        const float dx = 0.5f - first.x, dy = 0.5f - first.y, m = std::sqrt(dx * dx + dy * dy);
        step = orvik::Vector4(dx / m * 0.2f * 0.5f, dy / m * 0.2f * 0.5f, 0, 0);

        iris->SetInt(Id("_Number"), 6);
        iris->SetFloat(Id("_BlurSize"), 0.0f);
        iris->SetFloat(Id("_Brightness"), 0.5f);
        iris->SetColor(Id("_Color"), orvik::Color(0.49f, 0.57f, 0.70f, 1.0f));
        iris->SetVector(Id("_Stretch"), orvik::Vector4(0.1891892f, 0.1891892f, 0, 0));
        iris->SetVector(Id("_VREffectZone"), orvik::Vector4(0, 0, 1, 1));
        Run();
        glFinish();
    }

    void Pass(orvik::gpu::Material& material, const std::shared_ptr<orvik::gpu::RenderTexture>& target, int pass) {
        orvik::gpu::Graphics::Blit(orvik::gpu::Texture2D::blackTexture(), target, material, pass);
    }

    void Run() {
        iris->SetFloat(Id("_Roundness"), 0.2f);
        Pass(*iris, shape, 1);
        iris->SetTexture(Id("_InputTex1"), shape);
        orvik::gpu::Graphics::Blit(orvik::gpu::Texture2D::blackTexture(), acc);
        auto a = acc, o = other;
        orvik::Vector4 p = first;
        for (int i = 0; i < kGhosts; ++i) {
            // The random amounts are 0 at the defaults: every ghost has the size S / 4, no turn,
            // full opacity and the middle brightness.
            iris->SetTexture(Id("_InputTex"), a);
            iris->SetFloat(Id("_Scale2"), 3.07f * 0.25f);
            iris->SetVector(Id("_Anchor1"), p);
            iris->SetFloat(Id("_Rotation2"), 1.5707964f);
            iris->SetFloat(Id("_Opacity2"), 1.0f);
            iris->SetFloat(Id("_Brightness2"), 0.0f);
            iris->SetFloat(Id("_Hue"), 0.0f);
            Pass(*iris, o, 2);
            p = orvik::Vector4(p.x + step.x, p.y + step.y, 0, 0);
            std::swap(a, o);
        }
        mask->SetTexture(Id("_InputTexTop"), frame);
        mask->SetTexture(Id("_InputTexBottom"), a);
        mask->SetFloat(Id("_Opacity"), 1.0f);
        Pass(*mask, o, 0);
        screen->SetTexture(Id("_InputTexTop"), o);
        screen->SetTexture(Id("_InputTexBottom"), frame);
        screen->SetFloat(Id("_Opacity"), 1.0f);
        Pass(*screen, out, 0);
    }
};

DirectPasses& Direct() {
    static DirectPasses d;
    return d;
}

void PrintDraws() {
    const auto print = [](const char* what, const orvik::gpu::DrawRecorder& rec) {
        std::map<std::string, int> byShader;
        for (const auto& d : rec.Draws()) ++byShader[d.isCopy() ? std::string("copy") : d.shader];
        std::printf("%s at %dx%d: %zu draws\n", what, kW, kH, rec.Draws().size());
        for (const auto& [name, n] : byShader) std::printf("  %s: %d\n", name.c_str(), n);
    };
    auto& f = IrisFixture();
    {
        orvik::gpu::DrawRecorder rec;
        f.RenderOnce();
        glFinish();
        print("10_1_1 with 50 ghosts", rec);
    }
    DirectPasses& direct = Direct();  // made (and drawn once) before the recording
    orvik::gpu::DrawRecorder rec;
    direct.Run();
    glFinish();
    print("direct passes", rec);
}

void BM_IrisGhosts10_1_1(benchmark::State& state) {
    auto& f = IrisFixture();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_IrisGhostsDirectPasses(benchmark::State& state) {
    auto& d = Direct();
    for (auto _ : state) {
        d.Run();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void Timed(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(11)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_IrisGhosts10_1_1)->Apply(Timed);
BENCHMARK(BM_IrisGhostsDirectPasses)->Apply(Timed);

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    PrintDraws();
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("10_1_1 (50 ghosts) over its passes drawn directly", "BM_IrisGhosts10_1_1",
                        "BM_IrisGhostsDirectPasses", 1.15);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_iris_ghosts", Run, argc, argv); }
