// Cost of one frame's arrival at the frame capability plus one highlight mask of it
// (UpdateSourceFrameTextureAndReset of a 1080x1920 frame: the frame's clean-up, the scaled copy
// into the 180x320 source copy and a new hash; then GetHighLightDetectResult through the
// detector's material) against the same GPU work done raw: a scaled blit of the frame into a
// 180x320 render texture made beforehand and one pass of the same highlight shader into a mask of
// that size. The highlight intensity alternates so that every iteration draws its mask (a frame
// resets the remembered intensity anyway). glFinish per iteration so the GPU work is part of the
// measurement. Prints the ratio of the medians (target <= 1.25x).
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
constexpr const char* kHighlightShader = "ZRFrameCapability/magiceffect_detector_highlight";

struct Fixture {
    std::shared_ptr<Texture2D> frame;
    std::shared_ptr<RenderTexture> copy;
    std::shared_ptr<RenderTexture> mask;
    std::shared_ptr<Material> highlight;
    std::shared_ptr<ZRFrameCapability> capability;

    static Fixture& Get() {
        static Fixture f;
        return f;
    }

private:
    Fixture() {
        frame = orvik::bench::MakeCountingTexture(kW, kH, "frame");
        copy = RenderTexture::Make(kCopyW, kCopyH, 0, RenderTextureFormat::Default, 1, "raw copy");
        copy->Create();
        mask = RenderTexture::Make(kCopyW, kCopyH, 0, RenderTextureFormat::Default, 1, "raw mask");
        mask->Create();
        highlight = std::make_shared<Material>(Shader::Find(kHighlightShader));
        capability = ZRFrameCapability::Instance();
        // Compile, upload and load the material before timing.
        Graphics::Blit(frame, copy);
        Graphics::Blit(copy, mask, *highlight);
        capability->UpdateSourceFrameTextureAndReset(frame);
        capability->GetHighLightDetectResult(0.5f);
        glFinish();
    }
};

void BM_FrameAndHighlight(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    float intensity = 0.5f;
    for (auto _ : state) {
        f.capability->UpdateSourceFrameTextureAndReset(f.frame);
        benchmark::DoNotOptimize(f.capability->GetHighLightDetectResult(intensity));
        intensity = intensity == 0.5f ? 0.6f : 0.5f;
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_RawBlitAndHighlightPass(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    float intensity = 0.5f;
    for (auto _ : state) {
        Graphics::Blit(f.frame, f.copy);
        f.highlight->SetFloat("_Intensity", intensity);
        Graphics::Blit(f.copy, f.mask, *f.highlight);
        intensity = intensity == 0.5f ? 0.6f : 0.5f;
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

BENCHMARK(BM_FrameAndHighlight)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawBlitAndHighlightPass)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("frame 1080x1920 + highlight / raw blit + pass", "BM_FrameAndHighlight",
                        "BM_RawBlitAndHighlightPass", 1.25);
    benchmark::Shutdown();
    return 0;
}
