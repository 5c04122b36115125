// The bare particle simulation: the shipped template's system emitting 1,000 particles per
// second that live 2 s (2,000 live particles once the first 2 s are past; the counter mean_live
// is the mean over the 300 steps), with noise, a force field and start ranges, stepped 300 times
// at 30 steps per second from a stopped state.
// BM_ParticleSim300Steps steps only; BM_ParticleSim300StepsBaked also bakes the mesh after
// every step, as a frame-by-frame seek that draws each frame does.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BenchParticleSetup.h"
#include "platform/gpu/Mesh.h"

namespace {

using namespace orvik::bench;

void Run(benchmark::State& state, bool bake) {
    BareParticleSetup s = MakeBareParticleSetup();
    const auto mesh = orvik::gpu::Mesh::Create("particles");
    std::int64_t live = 0;
    for (auto _ : state) {
        live += RunBareParticleSteps(s, *mesh, bake);
        benchmark::DoNotOptimize(mesh->vertices().data());
    }
    state.counters["mean_live"] =
        benchmark::Counter(static_cast<double>(live) / static_cast<double>(state.iterations() * kParticleSteps));
    state.SetItemsProcessed(state.iterations() * kParticleSteps);
}

void BM_ParticleSim300Steps(benchmark::State& state) { Run(state, false); }
void BM_ParticleSim300StepsBaked(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_ParticleSim300Steps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticleSim300StepsBaked)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
