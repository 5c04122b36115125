// Converting a 33^3 cube lookup file into the 512 x 512 lookup image: the whole conversion
// (read, parse, map, texture upload) and the CPU steps alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "curves/colour/CubeFileHelper.h"
#include "platform/gpu/GpuDevice.h"

namespace {

using ZRCoreRender::Curve::CubeFileHelper;

// A warm 33^3 look (cube order, red fastest) written once per process.
struct CubeFile {
    std::filesystem::path path;
    std::string text;

    // Built on the first call, which both benchmarks make before their timed loop, so writing the
    // file and starting the GPU device stay out of the timing.
    static CubeFile& Get() {
        static CubeFile f;
        return f;
    }

private:
    CubeFile() {
        constexpr int n = 33;
        text = "TITLE \"bench warm\"\nLUT_3D_SIZE 33\nDOMAIN_MIN 0 0 0\nDOMAIN_MAX 1 1 1\n";
        char line[96];
        for (int b = 0; b < n; ++b)
            for (int g = 0; g < n; ++g)
                for (int r = 0; r < n; ++r) {
                    const double rr = r / 32.0, gg = g / 32.0, bb = b / 32.0;
                    std::snprintf(line, sizeof(line), "%.6f %.6f %.6f\n", rr * 0.9 + 0.1 * gg, gg, bb * 0.8);
                    text += line;
                }
        path = std::filesystem::temp_directory_path() / ("orvik_bench_" + std::to_string(::getpid()) + ".cube");
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // a benchmark opens the path.
        std::ofstream(path, std::ios::binary) << text;
        orvik::gpu::GpuDevice::Instance().Initialize();
    }
    ~CubeFile() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the process.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

void BM_ConvertCube64_33(benchmark::State& state) {
    const CubeFile& f = CubeFile::Get();
    for (auto _ : state) {
        auto tex = CubeFileHelper::ConvertCube64(f.path.string());
        if (!tex) {
            // SkipWithError does not leave the loop itself, hence the break.
            state.SkipWithError("conversion failed");
            break;
        }
        benchmark::DoNotOptimize(tex.get());
    }
}
BENCHMARK(BM_ConvertCube64_33)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ParseAndMapCube33(benchmark::State& state) {
    const CubeFile& f = CubeFile::Get();
    for (auto _ : state) {
        // Works from the text in memory, so file reading and texture upload are not counted.
        auto colors = CubeFileHelper::MapToLut(CubeFileHelper::ParseCube(f.text));
        benchmark::DoNotOptimize(colors.data());
    }
}
BENCHMARK(BM_ParseAndMapCube33)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
