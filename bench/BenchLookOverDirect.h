#pragma once
// What the bench tools share that time a look against its own draws made directly (the same
// children or passes, given the same values, without the look's parameter application, pool and
// checks): the draw counts of one render of each, the timed loop ending in glFinish, the timing
// settings, and the main that prints the ratio of the two medians of one run.
#include <benchmark/benchmark.h>

#include <GLES3/gl32.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Texture.h"

namespace orvik::bench {

// An RGBA frame of w x h holding `bytes`, uploaded.
inline std::shared_ptr<gpu::Texture2D> UploadedFrame(int w, int h, const std::vector<std::uint8_t>& bytes) {
    auto frame = gpu::Texture2D::Create(w, h, gpu::TextureFormat::RGBA32, "bench frame");
    frame->LoadRawTextureData(bytes);
    frame->Apply();
    return frame;
}

// A created render target of w x h in the default format.
inline std::shared_ptr<gpu::RenderTexture> CreatedTarget(int w, int h, const char* name) {
    auto target = gpu::RenderTexture::Make(w, h, 0, gpu::RenderTextureFormat::Default, 1, name);
    target->Create();
    return target;
}

// Prints "<what> at <w>x<h>: <n> draws", then the number of draws of each shader (copies as
// "copy").
inline void PrintDrawsByShader(const char* what, int w, int h, const gpu::DrawRecorder& rec) {
    std::map<std::string, int> byShader;
    for (const auto& d : rec.Draws()) ++byShader[d.isCopy() ? std::string("copy") : d.shader];
    std::printf("%s at %dx%d: %zu draws\n", what, w, h, rec.Draws().size());
    for (const auto& [name, n] : byShader) std::printf("  %s: %d\n", name.c_str(), n);
}

// Records the draws of one call of `draw` (finished with glFinish) and prints them.
template <class Draw>
void PrintDrawsOf(const char* what, int w, int h, Draw&& draw) {
    gpu::DrawRecorder rec;
    draw();
    glFinish();
    PrintDrawsByShader(what, w, h, rec);
}

// The timed loop: `draw`, then glFinish, each iteration; `pixels` items an iteration.
template <class Draw>
void TimeDraws(benchmark::State& state, Draw&& draw, std::int64_t pixels) {
    for (auto _ : state) {
        draw();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}

// Milliseconds of real time, the given repetitions, aggregates only.
inline void TimedRepetitions(benchmark::internal::Benchmark* b, int repetitions) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(repetitions)->ReportAggregatesOnly(true);
}

// The main's body: the device with the bundled shaders, the repetitions interleaved, the draws
// printed (printDraws), the benchmarks run, then "<label>: median ..., ratio ..." of the look's
// benchmark over the direct one against the target. Answers 1 on an unknown argument.
inline int RunLookOverDirect(int argc, char** argv, void (*printDraws)(), const char* label, const char* look,
                             const char* direct, double target) {
    InitializeGpuWithBundledShaders();
    if (!InitializeInterleaved(argc, argv)) return 1;
    printDraws();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio(label, look, direct, target);
    benchmark::Shutdown();
    return 0;
}

}  // namespace orvik::bench
