// The low-polygon trace 8_7_0 (created by key, its defaults: cells of trunc(0.05 x 1080) = 54
// pixels, threshold 0.5, the border pinned, faces on, lines and marks off; and once more with the
// lines on) rendered on a 1080x1920 frame
// with edges everywhere (discs, bars and a gradient), glFinish inside the timing; and the
// Delaunay triangulation alone, timed on the very points that render picked. The tool prints
// both medians and the triangulation's share of the render.
#include <benchmark/benchmark.h>

#include <GLES3/gl32.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "effects/library/cat8_mesh/8_7_Polytrace/ETEffect_8_7_0_Polytrace.h"
#include "platform/geometry/DelaunayTriangulation.h"
#include "platform/gpu/Compute.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"

namespace {

using namespace orvik::gpu;
using orvik::bench::blur::kH;
using orvik::bench::blur::kW;
using orvik::bench::blur::MakeEffect;
using orvik::bench::blur::Param;
using orvik::bench::blur::RenderAndWait;

// Builds the input picture on the CPU pixel by pixel. Later shapes overwrite earlier ones, so the
// order is gradient, discs, bars.
std::shared_ptr<Texture2D> PhotoLikeFrame() {
    auto texture = Texture2D::Create(kW, kH, TextureFormat::RGBA32, "bench polytrace frame");
    std::vector<orvik::Color32> px(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int r = 20 + y / 40, g = 20 + x / 40, b = 40;
            // Nine discs in a 3x3 grid, 400 pixels apart across and 640 down, with radii growing
            // from 90 to 250. In the bottom row neighbours overlap (210 + 230 > 400) and the
            // higher k wins. At k = 8 the colour is (250, 200, 120), so the casts to bytes below
            // lose nothing.
            for (int k = 0; k < 9; ++k) {
                const double cx = 120 + (k % 3) * 400, cy = 260 + (k / 3) * 640, rad = 90 + 20 * k;
                if (std::hypot(x - cx, y - cy) < rad) r = 250, g = 240 - 5 * k, b = 200 - 10 * k;
            }
            // Bars 90 pixels wide at x = 270-359, 630-719 and 990-1079, in rows 901 to 1099, drawn
            // over the discs.
            if ((x / 90) % 4 == 3 && y > 900 && y < 1100) r = g = b = 235;
            px[static_cast<std::size_t>(y) * kW + x] =
                orvik::Color32(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255);
        }
    texture->SetPixels32(px);
    texture->Apply();
    return texture;
}

struct Fixture {
    std::shared_ptr<ET::ETEffect_8_7_0_Polytrace> effect;
    std::shared_ptr<RenderTexture> out;
    // Filled once by the constructor and not changed afterwards, so every Delaunay iteration gets
    // the same input.
    std::vector<orvik::geometry::Point2d> points;

    Fixture() {
        auto e = MakeEffect("8_7_0", PhotoLikeFrame(),
                            {Param("_InputTexNoise", ET::ETParamType::UrlInput,
                                   ET::ETTexturePtr(Texture2D::Create(4, 4, TextureFormat::RGBA32, "noise")))});
        // The concrete type is needed for LastPointCount() and Picker(); the cast gives null for
        // another class, which the next line turns into an error.
        effect = std::dynamic_pointer_cast<ET::ETEffect_8_7_0_Polytrace>(e);
        if (!effect || !effect->ComputeShader()) throw std::runtime_error("bench: 8_7_0 or its compute shader is missing");
        out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench out");
        // Must come before the readback: the point count and the points buffer are results of a
        // render.
        RenderOnce();
        const std::size_t n = effect->LastPointCount();
        // Each point takes five floats, with x and y at offsets 1 and 2: point 2 is read from
        // raw[11] and raw[12].
        std::vector<float> raw(n * 5);
        if (n) effect->Picker().pointsBuffer()->GetData(raw.data(), raw.size() * sizeof(float));
        for (std::size_t i = 0; i < n; ++i) points.push_back({raw[i * 5 + 1], raw[i * 5 + 2]});
        // This triangulation only supplies the counts for the printed line.
        const auto tri = orvik::geometry::DelaunayTriangulator().Triangulate(points);
        std::printf("8_7_0 on %dx%d: %zu points, %zu triangles, %zu edges\n", kW, kH, points.size(),
                    tri.triangles.size(), tri.edges.size());
    }
    // A status other than Rendered throws, so a frame that drew nothing cannot pass as a fast one.
    void RenderOnce() {
        if (RenderAndWait(*effect, out) != ET::ETRenderStatus::Rendered) throw std::runtime_error("bench: 8_7_0 did not render");
        glFinish();
    }
};

Fixture& TheFixture() {
    static Fixture f;
    return f;
}

// The effect is shared and keeps this setting, so each render benchmark sets its own value before
// its loop and does not depend on which one ran before.
void SetLines(Fixture& f, int on) {
    f.effect->UpdateEffectParameterAsync(Param("_Line", ET::ETParamType::Int, on));
}

void BM_Polytrace8_7_0Render(benchmark::State& state) {
    Fixture& f = TheFixture();
    SetLines(f, 0);
    for (auto _ : state) f.RenderOnce();
}

void BM_Polytrace8_7_0RenderWithLines(benchmark::State& state) {
    Fixture& f = TheFixture();
    SetLines(f, 1);
    for (auto _ : state) f.RenderOnce();
}

void BM_DelaunayOfItsPoints(benchmark::State& state) {
    Fixture& f = TheFixture();
    const orvik::geometry::DelaunayTriangulator triangulator;
    for (auto _ : state) {
        auto result = triangulator.Triangulate(f.points);
        benchmark::DoNotOptimize(result);
    }
}

// Wall time is used because the thread waits for the GPU in glFinish. Run looks the medians up by
// function name, so a rename here has to be repeated there.
BENCHMARK(BM_Polytrace8_7_0Render)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Polytrace8_7_0RenderWithLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DelaunayOfItsPoints)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    // Built here, after the GPU setup it depends on, so the first render and the readback stay out
    // of the benchmarks.
    TheFixture();
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto r = reporter.medians.find("BM_Polytrace8_7_0Render");
    const auto d = reporter.medians.find("BM_DelaunayOfItsPoints");
    // Either median can be absent, for instance when a filter leaves a benchmark out; the share is
    // then not printed. With medians of 8 ms and 2 ms it would be 25 %.
    if (r != reporter.medians.end() && d != reporter.medians.end() && r->second > 0)
        std::printf("8_7_0 render median %.3f ms, Delaunay alone median %.3f ms: share %.3f %%\n", r->second,
                    d->second, 100.0 * d->second / r->second);
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_polytrace", Run, argc, argv); }
