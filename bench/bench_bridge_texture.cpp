// Cost of taking a 1080x1920 host texture into the engine as a bridge texture (ToBridgeTexture:
// wrap the host's GL name, a new registered bridge texture, one blit; the previous bridge texture
// given back to the manager, as a video source does each frame) against a plain blit of the same
// host texture into a render texture made beforehand. glFinish per iteration so the GPU work is
// part of the measurement. Prints the ratio of the medians (target <= 1.2x).
#include <benchmark/benchmark.h>

#include <GLES3/gl32.h>

#include <cstdint>
#include <memory>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "native/bridge/ZRBridgeTextureManager.h"
#include "platform/gpu/Graphics.h"

namespace {

using namespace orvik::gpu;
using ZRCoreRender::ZRBridgeTexture;
using ZRCoreRender::ZRBridgeTextureDescriptionExtension;
using ZRCoreRender::ZRBridgeTextureManager;

constexpr int kW = 1080, kH = 1920;

struct Fixture {
    std::shared_ptr<Texture2D> host;  // stands in for the host's texture: only its GL name is handed over
    orvik::host::ZRBridgeTextureDescription description{};
    std::shared_ptr<RenderTexture> dst;

    static Fixture& Get() {
        static Fixture f;
        return f;
    }

private:
    Fixture() {
        host = orvik::bench::MakeCountingTexture(kW, kH, "host frame");
        description = {static_cast<std::uint64_t>(host->GetNativeTexturePtr()), kW, kH};
        dst = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench dst");
        dst->Create();
        Graphics::Blit(host, dst);  // compile and upload before timing
        ZRBridgeTextureDescriptionExtension::ToBridgeTexture(description, false)->DestroyImmediate(true);
        glFinish();
    }
};

void BM_ToBridgeTexture(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    std::shared_ptr<ZRBridgeTexture> last;
    for (auto _ : state) {
        auto bridge = ZRBridgeTextureDescriptionExtension::ToBridgeTexture(f.description, false);
        if (last) last->DestroyImmediate(true);
        last = bridge;
        glFinish();
    }
    if (last) last->DestroyImmediate(true);
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_RawBlit(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    for (auto _ : state) {
        Graphics::Blit(f.host, f.dst);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

BENCHMARK(BM_ToBridgeTexture)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawBlit)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);


}  // namespace

int main(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("ToBridgeTexture 1080x1920 / blit", "BM_ToBridgeTexture", "BM_RawBlit", 1.2);
    benchmark::Shutdown();
    return 0;
}
