// Per-frame cost of a 1080x1920 layer with an effect package of five built-in effects (opacity,
// multiply, screen, normal, opacity) rendered by the effect-package layer - this frame's values,
// five effects fed and rendered over the layer's two alternating textures - against the same five
// passes drawn directly through the GPU layer (each shader's properties set on a Material, then
// Graphics::Blit, ping-pong between two render textures). glFinish per iteration so the GPU work
// is part of both measurements; the tool prints the ratio of the medians (target: package <= 1.15x
// direct).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"

#include <GLES3/gl32.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/framework/layers/ZRModrelEffectRenderLayer.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRTempRTManager.h"
#include "render/ZRTempRenderTexture.h"

namespace {

using namespace orvik::gpu;

// Measures two routes from one source texture through the same five shaders, and both benchmarks
// use a single Fixture that is built on first use. Its constructor starts the GPU, fills the
// source, prepares the package layer and draws each route once, so set-up stays outside the timed
// loops. The package route moves the layer's render time on and calls its Render; the direct route
// walks the table of raw passes with one Material per row. The package text and that table
// describe the same chain, so a change to one needs the same change in the other. main hands the
// reporter to the run first and asks it for the ratio afterwards.
constexpr int kW = 1080, kH = 1920;

// The package: one track, one clip, five effects reading the chain's image (MainInput 9).
const char* const kPackage = R"({"pkgTracks": [{"pkgTrackGuid": "t", "pkgClips": [{"pkgClipGuid": "c", "pkgEffects": [
  {"pkgEffectName": "2_6_0", "pkgEffectGuid": "e1", "pkgAfterParameteres": [], "pkgParameters": [
    {"pkgParamKey": "_InputTex", "pkgParamType": 9, "pkgParamValue": ""},
    {"pkgParamKey": "_Opacity", "pkgParamType": 0, "pkgParamValue": "0.9"}]},
  {"pkgEffectName": "2_11_0", "pkgEffectGuid": "e2", "pkgAfterParameteres": [], "pkgParameters": [
    {"pkgParamKey": "_InputTexTop", "pkgParamType": 9, "pkgParamValue": ""},
    {"pkgParamKey": "_InputTexBottom", "pkgParamType": 9, "pkgParamValue": ""},
    {"pkgParamKey": "_Opacity", "pkgParamType": 0, "pkgParamValue": "0.5"}]},
  {"pkgEffectName": "2_22_0", "pkgEffectGuid": "e3", "pkgAfterParameteres": [], "pkgParameters": [
    {"pkgParamKey": "_InputTexTop", "pkgParamType": 9, "pkgParamValue": ""},
    {"pkgParamKey": "_InputTexBottom", "pkgParamType": 9, "pkgParamValue": ""},
    {"pkgParamKey": "_Opacity", "pkgParamType": 0, "pkgParamValue": "0.5"}]},
  {"pkgEffectName": "2_0_0", "pkgEffectGuid": "e4", "pkgAfterParameteres": [], "pkgParameters": [
    {"pkgParamKey": "_InputTexTop", "pkgParamType": 9, "pkgParamValue": ""},
    {"pkgParamKey": "_InputTexBottom", "pkgParamType": 9, "pkgParamValue": ""},
    {"pkgParamKey": "_Opacity", "pkgParamType": 0, "pkgParamValue": "0.7"}]},
  {"pkgEffectName": "2_6_0", "pkgEffectGuid": "e5", "pkgAfterParameteres": [], "pkgParameters": [
    {"pkgParamKey": "_InputTex", "pkgParamType": 9, "pkgParamValue": ""},
    {"pkgParamKey": "_Opacity", "pkgParamType": 0, "pkgParamValue": "0.8"}]}]}]}]})";

// The five passes as drawn directly: shader, opacity, and whether it takes Top and Bottom.
struct RawPass {
    const char* shader;
    float opacity;
    // True for the blend shaders, which take two pictures; false for the opacity shader, which
    // reads `_InputTex` alone.
    bool topBottom;
};
// Order and opacities repeat kPackage's effects e1 to e5 (0.9, 0.5, 0.5, 0.7, 0.8); if they drift
// apart, the ratio compares different work.
const RawPass kRawPasses[] = {{"ETEffect_2_6_0_opacity", 0.9f, false},
                              {"ETEffect_2_11_0_blendMultiply", 0.5f, true},
                              {"ETEffect_2_22_0_blendScreen", 0.5f, true},
                              {"ETEffect_2_0_0_normal", 0.7f, true},
                              {"ETEffect_2_6_0_opacity", 0.8f, false}};

struct Fixture {
    std::shared_ptr<Texture2D> image;
    std::shared_ptr<ZRTempRenderTexture> src, dst;
    std::shared_ptr<RenderTexture> a, b;
    std::shared_ptr<ZRModrelEffectRenderLayer> layer;
    std::vector<std::shared_ptr<Material>> materials;

    // The function-local static is built by the first benchmark that calls this, after main has
    // parsed the flags, and later calls get the same object. If the constructor throws, the static
    // stays unbuilt and the next call tries again.
    static Fixture& Get() {
        static Fixture f;
        return f;
    }

private:
    Fixture() {
        orvik::bench::InitializeGpuWithBundledShaders();
        image = orvik::bench::MakeCountingTexture(kW, kH, "bench image");
        // The host hands the layer pool textures.
        src = ZRTempRenderTexture::ZRGetTemporary(kW, kH, "bench src");
        dst = ZRTempRenderTexture::ZRGetTemporary(kW, kH, "bench dst");
        // The picture is copied into the pool texture once, here; DrawRaw then only reads src, so
        // each direct chain starts from it.
        Graphics::Blit(image, src->texture());
        a = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench a");
        b = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench b");
        a->Create();
        b->Create();

        layer = std::make_shared<ZRModrelEffectRenderLayer>();
        // GetResult waits for the preparation, and a package that fails to prepare stops the
        // set-up here instead of being timed.
        if (!layer->Prepare(kPackage).GetResult()) throw std::runtime_error("bench_effect_chain: the package did not prepare");
        auto params = std::make_shared<ZRLayerParameters>();
        params->setRenderSize({static_cast<float>(kW), static_cast<float>(kH)});
        params->setProjectSize({static_cast<float>(kW), static_cast<float>(kH)});
        params->setRenderDuration(10.0);
        // The package benchmark steps its render time by 1/30 s to match this rate.
        params->setRenderFrameRate(30.0);
        params->setCameraMatrices(CameraMatrices::default2DMatrices);
        layer->currentFrameParameters(params);
        ZRExpandSizeEntity sizes;
        // All five sizes are the same 1080x1920, so the expanded size adds no margin and the layer
        // covers as many pixels as the direct passes.
        sizes.oriRenderSizeInProject = sizes.renderSizeInProject = sizes.expandedSizeInProject =
            sizes.privExpandedSizeInProject = sizes.textureRenderSize = {kW, kH};
        layer->RenderExpandSize(sizes.Copy());

        // materials[i] belongs to kRawPasses[i]; DrawRaw relies on the two having the same order
        // and length.
        for (const RawPass& p : kRawPasses) materials.push_back(std::make_shared<Material>(Shader::Find(p.shader)));
        // Compile and upload before timing.
        layer->Render(src->texture(), dst->texture()).GetResult();
        // Called on this object and not through Get(), whose static is still being built at this
        // point; entering Get() again from here would be undefined behaviour.
        DrawRaw();
        glFinish();
    }

public:
    // Draws the chain by ping-pong: src to a, a to b, b to a, a to b, b to a. With five passes the
    // result ends in a. A pass never samples the texture it draws into, which GL leaves undefined.
    void DrawRaw() {
        // The ids are looked up by name once, in the constructor's warm-up call, so the timed
        // calls pay no string lookup.
        static const int inputId = Shader::PropertyToID("_InputTex");
        static const int topId = Shader::PropertyToID("_InputTexTop");
        static const int bottomId = Shader::PropertyToID("_InputTexBottom");
        static const int opacityId = Shader::PropertyToID("_Opacity");
        std::shared_ptr<Texture> in = src->texture();
        std::shared_ptr<RenderTexture> out = a;
        for (size_t i = 0; i < materials.size(); ++i) {
            Material& m = *materials[i];
            if (kRawPasses[i].topBottom) {
                // Top and bottom get the same picture, as in the package, where both inputs have
                // type 9: each blend mixes the chain's image with itself.
                m.SetTexture(topId, in);
                m.SetTexture(bottomId, in);
            } else {
                m.SetTexture(inputId, in);
            }
            m.SetFloat(opacityId, kRawPasses[i].opacity);
            // The picture reaches the shader through the properties set above; the black texture
            // only fills Blit's source argument.
            Graphics::Blit(Texture2D::blackTexture(), out, m, 0);
            in = out;
            // The flip has to come after `in` has taken the target just drawn, otherwise the next
            // pass would read the older texture.
            out = out == a ? b : a;
        }
    }
};

// The fixture is fetched before the loop, so its construction is not timed. The time t is local
// and starts from 0 at each run of the function.
void BM_PackageLayerFiveEffects(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    double t = 0.0;
    for (auto _ : state) {
        f.layer->currentFrameParameters()->setRenderTime(t);
        t += 1.0 / 30.0;
        // GetResult waits for the layer's own task, glFinish below for the GPU; both are needed
        // for the iteration to hold the whole frame.
        f.layer->Render(f.src->texture(), f.dst->texture()).GetResult();
        glFinish();
    }
    // Counts pixels, 2,073,600 per iteration. iterations() is 64-bit and comes first, so the
    // product does not overflow at 1,036 iterations, where 32 bits would.
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

// Nothing changes from one iteration to the next, but DrawRaw still sets every property again, so
// the cost of setting them is timed too.
void BM_DirectFivePasses(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    for (auto _ : state) {
        f.DrawRaw();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

}  // namespace

// Wall time is used because the thread may sleep in glFinish, which CPU time would miss. Of nine
// repetitions the median is the fifth in order, so a single slow run does not move it.
BENCHMARK(BM_PackageLayerFiveEffects)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DirectFivePasses)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The two names must match the benchmark functions above, so renaming one means changing it
    // here as well. main returns 0 without looking at the ratio.
    reporter.PrintRatio("effect package of five / five direct passes", "BM_PackageLayerFiveEffects", "BM_DirectFivePasses", 1.15);
    benchmark::Shutdown();
    return 0;
}
