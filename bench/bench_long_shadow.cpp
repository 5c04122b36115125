// The two-pass long shadow 5_7_3 against the single-pass 5_7_2, both with their defaults (length
// 0.3, the fade table of 151 entries) on the same 1080x1920 layer (an opaque 720x1280 picture whose
// every pixel differs, centred on a transparent frame) into an 8-bit target, each rendered as a host
// renders a root effect. 5_7_3 casts at half size (its alpha into a 540x960 R8 temporary, pass 0 into
// a 540x960 RG16 one, pass 1 at full size); 5_7_2 casts at full size in one pass. Every iteration
// ends with glFinish; the repetitions run interleaved in random order. The tool prints the draws of
// one render of each and, from the medians of one run, 5_7_3 over 5_7_2 (target at most 0.5).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"

#include <GLES3/gl32.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Texture.h"

namespace {

using namespace orvik::bench::blur;

// The layer: the counting colours of the timed frame, opaque inside the centred 720x1280 picture.
const std::vector<std::uint8_t>& LayerBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b = FrameBytes();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool inside = x >= 180 && x < kW - 180 && y >= 320 && y < kH - 320;
                b[(static_cast<std::size_t>(y) * kW + x) * 4 + 3] = inside ? 255 : 0;
            }
        return b;
    }();
    return bytes;
}

// One long shadow over the layer into an 8-bit target; the first render (compilation, allocation)
// happens before any timing.
struct ShadowFixture {
    std::shared_ptr<orvik::gpu::Texture2D> layer;
    std::shared_ptr<orvik::gpu::RenderTexture> out;
    std::shared_ptr<ET::ETEffect> effect;

    explicit ShadowFixture(const std::string& key) {
        using namespace orvik::gpu;
        layer = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench layer");
        layer->LoadRawTextureData(LayerBytes());
        layer->Apply();
        out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench out");
        out->Create();
        effect = MakeEffect(key, layer, {});
        RenderOnce();
        glFinish();
    }
    void RenderOnce() {
        if (RenderAndWait(*effect, out) != ET::ETRenderStatus::Rendered)
            throw std::runtime_error("bench: the long shadow did not render");
    }
};

ShadowFixture& TwoPass() {
    static ShadowFixture f("5_7_3");
    return f;
}
ShadowFixture& SinglePass() {
    static ShadowFixture f("5_7_2");
    return f;
}

void PrintDrawsOf(const char* who, ShadowFixture& f) {
    orvik::gpu::DrawRecorder rec;
    f.RenderOnce();
    glFinish();
    std::printf("%s at %dx%d: %zu draws\n", who, kW, kH, rec.size());
    for (const orvik::gpu::RecordedDraw& d : rec.Draws()) {
        const char* format = d.target.format == orvik::gpu::GraphicsFormat::R8_UNorm     ? "R8"
                             : d.target.format == orvik::gpu::GraphicsFormat::R8G8_UNorm ? "RG16"
                                                                                          : "RGBA8";
        std::printf("  %s -> %dx%d %s\n", d.isCopy() ? "copy" : (d.shader + " pass " + std::to_string(d.pass)).c_str(),
                    d.target.width, d.target.height, format);
    }
}

void BM_LongShadowTwoPassHalfSize5_7_3(benchmark::State& state) {
    auto& f = TwoPass();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_LongShadowSinglePassFullSize5_7_2(benchmark::State& state) {
    auto& f = SinglePass();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void Timed(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(11)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_LongShadowTwoPassHalfSize5_7_3)->Apply(Timed);
BENCHMARK(BM_LongShadowSinglePassFullSize5_7_2)->Apply(Timed);

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    if (!COMTextureHelper::SupportsR8Texture() || !COMTextureHelper::SupportsRG16Texture())
        throw std::runtime_error("the device lacks R8 or RG16: 5_7_3 would draw through 5_7_2");
    PrintDrawsOf("5_7_3 defaults", TwoPass());
    PrintDrawsOf("5_7_2 defaults", SinglePass());
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("long shadow 5_7_3 (half size) over 5_7_2 (full size)", "BM_LongShadowTwoPassHalfSize5_7_3",
                        "BM_LongShadowSinglePassFullSize5_7_2", 0.5);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_long_shadow", Run, argc, argv); }
