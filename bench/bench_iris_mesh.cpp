// The iris ghosts of a 1080x1920 layer with the default row of 20 ghosts, in one run: the mesh
// version 10_1_3 (one quad draw per ghost on the session's command list, added into one
// accumulation texture) against the phone iris 10_1_2 (one full-screen pass per ghost between two
// ping-pong textures), target ratio <= 1. Both draw the same row with the same settings and go
// out through the same blend. Every iteration renders the effect as a host layer renders a root
// effect and ends with glFinish, so the GPU work is inside the timing; the input is uploaded once,
// outside the timing, and the shaders are compiled and 10_1_3's quad built by a first render.
// Medians over interleaved repetitions; the ratio is of the reported medians.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchMeshRegistration.h"
#include "bench/BenchRatioReporter.h"

#include <GLES3/gl32.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/library/cat10_light/10_1_iris/ETEffect_10_1_3_iris.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

namespace {

using namespace orvik::gpu;

constexpr int kLayerW = 1080, kLayerH = 1920;

ET::ETEffectParamEntityPtr Param(const std::string& key, ET::ETParamType type, ET::ETParamValue value) {
    return std::make_shared<ET::ETEffectParamEntity>(key, type, std::move(value), Shader::PropertyToID(key));
}

struct IrisFixture {
    std::shared_ptr<ET::ETEffect> phone, mesh;
    std::shared_ptr<Texture2D> input;
    std::shared_ptr<RenderTexture> out;

    static IrisFixture& Get() {
        static IrisFixture f;
        return f;
    }

    void Render(ET::ETEffect& e) {
        if (e.Render(nullptr, out).GetResult() != ET::ETRenderStatus::Rendered)
            throw std::runtime_error("bench_iris_mesh: " + e.EffectName() + " did not render");
    }

private:
    std::shared_ptr<ET::ETEffect> Load(const std::string& key) {
        auto e = ET::ETEffectFactory::GetEffect(key);
        if (!e || !e->LoadEffectAsync("").GetResult()) throw std::runtime_error("bench_iris_mesh: " + key + " did not load");
        ET::ETEffect_Ability_FPS_Struct ctx;
        ctx.FPS = 30;
        ctx.PreviewSize = {kLayerW, kLayerH};
        e->SetFPSParameter(ctx);
        e->UpdateEffectParameterAsync(Param("_InputTex", ET::ETParamType::RetainInput, ET::ETTexturePtr(input)));
        e->UpdateEffectParameterAsync(Param("_Angle", ET::ETParamType::Double, 60.0));
        e->UpdateEffectParameterAsync(Param("_Distance", ET::ETParamType::Double, 0.3));
        Render(*e);
        return e;
    }

    IrisFixture() {
        input = orvik::bench::MakeCountingTexture(kLayerW, kLayerH, "bench iris input");
        out = RenderTexture::Make(kLayerW, kLayerH, 0, RenderTextureFormat::Default, 1, "bench iris out");
        out->Create();
        phone = Load("10_1_2");
        mesh = Load("10_1_3");
        glFinish();
    }
};

void BM_IrisMeshGhosts(benchmark::State& state) {
    auto& f = IrisFixture::Get();
    const auto* iris = dynamic_cast<const ET::ETEffect_10_1_3_iris*>(f.mesh.get());
    const orvik::gpu::Mesh* quad = iris ? iris->QuadMesh().get() : nullptr;
    for (auto _ : state) {
        f.Render(*f.mesh);
        glFinish();
    }
    // The quad of the first render is drawn on every frame of the same size.
    if (!iris || iris->QuadMesh().get() != quad) state.SkipWithError("10_1_3 rebuilt its quad at an unchanged size");
}

void BM_IrisPingPongGhosts(benchmark::State& state) {
    auto& f = IrisFixture::Get();
    for (auto _ : state) {
        f.Render(*f.phone);
        glFinish();
    }
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    IrisFixture::Get();
    orvik::bench::PrintGlRenderer();
    std::printf("layer %dx%d, 20 ghosts\n", kLayerW, kLayerH);
    orvik::bench::RegisterRepeated("BM_IrisMeshGhosts", BM_IrisMeshGhosts);
    orvik::bench::RegisterRepeated("BM_IrisPingPongGhosts", BM_IrisPingPongGhosts);
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("10_1_3 mesh ghosts / 10_1_2 ping-pong ghosts", "BM_IrisMeshGhosts", "BM_IrisPingPongGhosts",
                        1.0);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_iris_mesh", Run, argc, argv); }
