// Matrix product of two 512 x 512 matrices: the library's row-parallel product run on one worker
// and on all workers, and Eigen's product on the same data for scale.
#include <benchmark/benchmark.h>
#include <tbb/task_arena.h>

#include <Eigen/Dense>

#include "common/numerics/Matrix.h"

namespace {

using LinearAlgebra::Matrix;

// Measures the same product c = a * b by three routes. Left() and Right() build their operand on
// first call and hand the same data to each benchmark, and SetFlops turns the iteration count into
// a rate once the timed loop has ended.
constexpr int kN = 512;

const Matrix& Left() {
    static const Matrix m = Matrix::Random(kN, kN, 1);
    return m;
}
const Matrix& Right() {
    static const Matrix m = Matrix::Random(kN, kN, 2);
    return m;
}

void SetFlops(benchmark::State& state) {
    // Each of the 512 x 512 results counts as 512 multiplications and 512 additions: 2 x 512^3 =
    // 268,435,456 operations per iteration. kIsRate divides the total by the measured time.
    state.counters["GFLOP/s"] = benchmark::Counter(2.0 * kN * kN * kN * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate, benchmark::Counter::kIs1000);
}

void BM_MatrixProduct_SingleThread(benchmark::State& state) {
    // An arena of one slot has room for the calling thread alone, so parallel loops started inside
    // execute() get no other workers.
    tbb::task_arena one(1);
    for (auto _ : state) {
        one.execute([&] {
            Matrix c = Left() * Right();
            benchmark::DoNotOptimize(c.Elements()->Data().data());
        });
    }
    SetFlops(state);
}

void BM_MatrixProduct_Parallel(benchmark::State& state) {
    for (auto _ : state) {
        Matrix c = Left() * Right();
        benchmark::DoNotOptimize(c.Elements()->Data().data());
    }
    state.counters["threads"] = tbb::this_task_arena::max_concurrency();
    SetFlops(state);
}

void BM_EigenProduct(benchmark::State& state) {
    using RowMajor = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
    const RowMajor a = Eigen::Map<const RowMajor>(Left().Elements()->Data().data(), kN, kN);
    const RowMajor b = Eigen::Map<const RowMajor>(Right().Elements()->Data().data(), kN, kN);
    RowMajor c(kN, kN);
    for (auto _ : state) {
        // noalias() lets Eigen write into c without a temporary, which is valid because c shares
        // no storage with a or b.
        c.noalias() = a * b;
        benchmark::DoNotOptimize(c.data());
    }
    state.counters["eigen_threads"] = Eigen::nbThreads();
    SetFlops(state);
}

}  // namespace

BENCHMARK(BM_MatrixProduct_SingleThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MatrixProduct_Parallel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EigenProduct)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
