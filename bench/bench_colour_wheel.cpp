// The working colour wheel 3_51_1 on a 1080x1920 frame on the engine's GLES context, against
// FFmpeg's colorbalance filter run in-process through libavfilter on the same frame
// (bench/peers/ColoristPeers.h, FilterChain); and the wheel's 64-level table built by its parallel
// loop against the same per-entry code in a serial loop.
//
// Timing. The engine: the wheel is created by key, fed the frame as a texture and rendered as a
// root effect into an 8-bit 1080x1920 target. A render is the whole of the effect's work: the
// wheel constants on the main thread, the 64^3 table and its packing on a worker (TBB loop), the
// upload of the 512x512 table image, the redraw of it and the LUT-64 pass over the frame; this
// thread is the bound main thread and runs the posted queue until the render's task ends, and each
// iteration ends with glFinish, so the GPU work is inside the timing. FFmpeg: the RGBA frame sits in
// an AVFrame made once, outside the timing; every iteration pushes it through the configured graph
// and takes the output frame from the sink (colorbalance works on packed RGBA itself, with its slice
// threads). The tables: the serial and the parallel builder over the identity table of one wheel
// instance, the parallel one in an arena kept across iterations (as the effect keeps one) with the
// wheel's own thread limit (the processor count). Each
// benchmark is repeated in random interleaved order and the tool prints, from the medians of one
// run, the ratios engine / FFmpeg (target below 1) and parallel / serial (target at most 0.25).
//
// The wheels. 3_51_1 at its defaults (shadows Y -0.01, R -0.09, G -0.06, B -0.40; midtones 0;
// highlight gains Y 0.96, R 1.02, G 0.97, B 0.71; offsets 25, i.e. none). colorbalance with the
// same shadow values (rs -0.09, gs -0.06, bs -0.40), midtones 0 and the highlight gains as shifts
// (rh 0.02, gh -0.03, bh -0.29). The two grade by different curves, so their pictures differ by
// more than rounding; the tool prints, for each side, the mean change of each channel from the
// source, so a side that skipped the work would show.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/ColoristPeers.h"

#include <GLES3/gl32.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat3_colour/3_51_colorWheel/ETColorWheelTable.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"
#include "platform/tasks/MainThread.h"

namespace {

using namespace orvik::bench::blur;
using orvik::bench::peers::FilterChain;
namespace cw = ET::color_wheel;

const std::string kColorBalanceArgs = "colorbalance=rs=-0.09:gs=-0.06:bs=-0.40:rh=0.02:gh=-0.03:bh=-0.29";

// The wheel values of the 3_51_1 defaults, for the table benchmarks.
cw::WheelValues DefaultWheel() {
    cw::WheelValues v;
    const float s[4] = {-0.01f, -0.09f, -0.06f, -0.40f}, h[4] = {0.96f, 1.02f, 0.97f, 0.71f};
    for (int c = 0; c < 4; ++c) {
        v.shadow[c] = s[c];
        v.midtone[c] = 0;
        v.highlight[c] = h[c];
    }
    for (float& o : v.offset) o = 25;
    return v;
}

// The floor under the render: the LUT-64 effect alone over the frame with a fixed 512x512 lookup
// (the wheel's last pass without the table, the upload and the redraw), printed for information.
std::shared_ptr<ET::ETEffect> MakeLutFloor(const std::shared_ptr<orvik::gpu::Texture>& frame) {
    using namespace orvik::gpu;
    auto lut = Texture2D::Create(512, 512, TextureFormat::RGBA32, "bench lookup");
    lut->LoadRawTextureData(std::vector<std::uint8_t>(std::size_t(512) * 512 * 4, 128));
    lut->Apply();
    return MakeEffect("3_33_0", frame, {Param("_InputTexLut", ET::ETParamType::UrlInput, ET::ETTexturePtr(lut)),
                                        Param("_Intensity", ET::ETParamType::Double, 1.0)});
}

std::unique_ptr<EffectFixture> g_wheel;
std::unique_ptr<EffectFixture> g_lutFloor;
std::unique_ptr<FilterChain> g_peer;
std::vector<double> g_identity;
cw::WheelConstants g_constants;
std::vector<std::uint8_t> g_table;
int g_threads = 1;
std::unique_ptr<tbb::task_arena> g_arena;  // kept across iterations, as the effect keeps its own

void TimeEngine(benchmark::State& state) {
    for (auto _ : state) {
        g_wheel->RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void TimeLutFloor(benchmark::State& state) {
    for (auto _ : state) {
        g_lutFloor->RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void TimePeer(benchmark::State& state) {
    for (auto _ : state) g_peer->Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void TimeTableParallel(benchmark::State& state) {
    for (auto _ : state) {
        cw::BuildTableParallel(g_identity, g_constants, g_table, *g_arena);
        benchmark::DoNotOptimize(g_table.data());
    }
    state.counters["threads"] = g_threads;
}

void TimeTableSerial(benchmark::State& state) {
    for (auto _ : state) {
        cw::BuildTableSerial(g_identity, g_constants, g_table);
        benchmark::DoNotOptimize(g_table.data());
    }
}

void Register(const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

// The mean change of R, G and B from the source frame, in levels.
void PrintMeanChange(const char* side, const std::vector<std::uint8_t>& picture) {
    const auto& src = FrameBytes();
    double sum[3] = {0, 0, 0};
    for (std::size_t i = 0; i < src.size() / 4; ++i)
        for (int c = 0; c < 3; ++c) sum[c] += double(picture[4 * i + c]) - double(src[4 * i + c]);
    const double n = double(src.size() / 4);
    std::printf("%s: mean change from the source R %+.2f G %+.2f B %+.2f levels\n", side, sum[0] / n, sum[1] / n, sum[2] / n);
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    orvik::MainThread::Bind();
    g_threads = std::max(1, int(std::thread::hardware_concurrency()));
    std::printf("libavutil counts %d CPUs; table threads %d; GL renderer %s\n", FilterChain::CpuCount(), g_threads,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    // 3_51_1 at its schema defaults.
    g_wheel = std::make_unique<EffectFixture>([](const auto& frame) { return MakeEffect("3_51_1", frame, {}); });
    {
        orvik::gpu::DrawRecorder recorder;
        g_wheel->RenderOnce();
        glFinish();
        std::printf("3_51_1 draws per render: %zu (", recorder.size());
        for (std::size_t i = 0; i < recorder.size(); ++i)
            std::printf("%s%dx%d", i ? ", " : "", recorder[i].target.width, recorder[i].target.height);
        std::printf(")\n");
    }
    PrintMeanChange("3_51_1", orvik::gpu::ReadPixelsBlocking(*g_wheel->out));
    g_lutFloor = std::make_unique<EffectFixture>(MakeLutFloor);

    g_peer = std::make_unique<FilterChain>(kW, kH, kColorBalanceArgs, FrameBytes());
    std::printf("%s graph: %s (%d conversions put in)\n", kColorBalanceArgs.c_str(), g_peer->Describe().c_str(),
                g_peer->InsertedConversions());
    PrintMeanChange("FFmpeg colorbalance", g_peer->RunToRgba());

    g_identity = cw::MakeIdentityYrgb(64, g_threads);
    g_constants = cw::MakeConstants(DefaultWheel());
    g_table.assign(std::size_t(64) * 64 * 64 * 3, 0);
    std::vector<std::uint8_t> serial(g_table.size());
    cw::BuildTableSerial(g_identity, g_constants, serial);
    g_arena = std::make_unique<tbb::task_arena>(g_threads);
    cw::BuildTableParallel(g_identity, g_constants, g_table, *g_arena);
    if (serial != g_table) throw std::runtime_error("bench: the parallel table differs from the serial one");

    Register("BM_Engine3_51_1", TimeEngine);
    Register("BM_FFmpegColorbalance", TimePeer);
    Register("BM_TableParallel", TimeTableParallel);
    Register("BM_TableSerial", TimeTableSerial);
    Register("BM_EngineLut64Floor", TimeLutFloor);

    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("3_51_1 (table, upload, apply) / FFmpeg colorbalance", "BM_Engine3_51_1", "BM_FFmpegColorbalance", 1.0);
    reporter.PrintRatio("parallel table / serial table", "BM_TableParallel", "BM_TableSerial", 0.25);
    reporter.PrintRatio("3_33_0 alone over the frame / FFmpeg colorbalance (information: the floor of the last pass)",
                        "BM_EngineLut64Floor", "BM_FFmpegColorbalance", 1.0);
    // The engine objects go while the GPU device still exists (it is destroyed among the exit handlers).
    g_wheel.reset();
    g_lutFloor.reset();
    g_peer.reset();
    orvik::MainThread::RunPending();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_colour_wheel", Run, argc, argv); }
