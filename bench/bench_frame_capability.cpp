// Cost of a new frame in the frame capability with one highlight mask: UpdateSourceFrameTextureAndReset
// of a 1080x1920 frame (the caches dropped, the 180x320 source copy, a new hash) then
// GetHighLightDetectResult (the mask made anew, as after every new frame, and drawn), against a raw
// scaled blit into a 180x320 render texture made beforehand plus one raw pass of the same shader
// into a second one. glFinish per iteration so the GPU work is part of the measurement. Prints the
// ratio of the medians (target <= 1.25x).
#include <benchmark/benchmark.h>

#include <GLES3/gl32.h>

#include <memory>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "native/capability/ZRFrameCapability.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"

namespace {

using namespace orvik::gpu;
using ZRCoreRender::ZRFrameCapability;

constexpr int kW = 1080, kH = 1920;
constexpr int kCopyW = 180, kCopyH = 320;
constexpr const char* kShader = "ZRFrameCapability/magiceffect_detector_highlight";

struct Fixture {
    std::shared_ptr<Texture2D> frame;
    std::shared_ptr<RenderTexture> copy;
    std::shared_ptr<RenderTexture> mask;
    std::shared_ptr<Material> material;
    std::shared_ptr<ZRFrameCapability> capability;

    static Fixture& Get() {
        static Fixture f;
        return f;
    }

private:
    Fixture() {
        frame = orvik::bench::MakeCountingTexture(kW, kH, "frame");
        copy = RenderTexture::Make(kCopyW, kCopyH, 0, RenderTextureFormat::Default, 1, "bench copy");
        copy->Create();
        mask = RenderTexture::Make(kCopyW, kCopyH, 0, RenderTextureFormat::Default, 1, "bench mask");
        mask->Create();
        material = std::make_shared<Material>(Shader::Find(kShader));
        material->SetFloat("_Intensity", 0.5f);
        capability = ZRFrameCapability::Instance();
        // Compile and upload before timing.
        Graphics::Blit(frame, copy);
        Graphics::Blit(copy, mask, *material);
        capability->UpdateSourceFrameTextureAndReset(frame);
        capability->GetHighLightDetectResult(0.5f);
        glFinish();
    }
};

void BM_NewFrameWithHighlight(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    for (auto _ : state) {
        f.capability->UpdateSourceFrameTextureAndReset(f.frame);
        benchmark::DoNotOptimize(f.capability->GetHighLightDetectResult(0.5f));
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_RawBlitAndPass(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    for (auto _ : state) {
        Graphics::Blit(f.frame, f.copy);
        Graphics::Blit(f.copy, f.mask, *f.material);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

BENCHMARK(BM_NewFrameWithHighlight)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawBlitAndPass)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("new frame + highlight 1080x1920 / blit + pass", "BM_NewFrameWithHighlight", "BM_RawBlitAndPass",
                        1.25);
    Fixture::Get().capability.reset();
    ZRFrameCapability::Release().GetResult();
    benchmark::Shutdown();
    return 0;
}
