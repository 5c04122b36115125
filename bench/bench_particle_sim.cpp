// The bare particle simulation: the shipped template's system emitting 1,000 particles per
// second that live 2 s (2,000 live particles once the first 2 s are past; the counter mean_live
// is the mean over the 300 steps), with noise, a force field and start ranges, stepped 300 times
// at 30 steps per second from a stopped state.
// BM_ParticleSim300Steps steps only; BM_ParticleSim300StepsBaked also bakes the mesh after
// every step, as a frame-by-frame seek that draws each frame does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "platform/gpu/Mesh.h"
#include "platform/particles/ParticleScene.h"

namespace {

using namespace orvik::particles;

constexpr int kSteps = 300;
constexpr float kDt = 1.0f / 30.0f;

struct Setup {
    std::unique_ptr<ParticleSceneObject> root;
    ParticleSystem* system = nullptr;
    ParticleCamera* camera = nullptr;
};

Setup MakeSetup() {
    Setup s;
    s.root = ParticleTemplate::Load("particle_system").Instantiate();
    s.system = s.root->FindChild("ParticleSystem")->particleSystem.get();
    s.camera = s.root->FindChild("ParticleCamera")->camera.get();
    ParticleSystem& ps = *s.system;
    ps.main.duration = 10.0f;
    ps.main.maxParticles = 2500;
    ps.main.startLifetime = 2.0f;
    ps.main.startSpeed = MinMaxCurve(1.0f, 3.0f);
    ps.main.startSize = MinMaxCurve(0.1f, 0.3f);
    ps.main.startColor = MinMaxGradient(orvik::Color(1, 0.5f, 0, 1), orvik::Color(0, 0.5f, 1, 1));
    ps.emission.rateOverTime = 1000.0f;
    ps.shape.shapeType = ShapeKind::Sphere;
    ps.noise.strength = 0.5f;
    ps.rotationOverLifetime.z = 1.0f;
    ps.colorOverLifetime.enabled = true;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 0));
    s.root->FindChild("ForceField")->forceField->directionY = -0.5f;
    return s;
}

void Run(benchmark::State& state, bool bake) {
    Setup s = MakeSetup();
    const auto mesh = orvik::gpu::Mesh::Create("particles");
    std::int64_t live = 0;
    for (auto _ : state) {
        s.system->Stop(StopBehavior::StopEmittingAndClear);
        for (int i = 0; i < kSteps; ++i) {
            s.system->Simulate(kDt);
            live += s.system->particleCount();
            if (bake) s.system->Bake(*mesh, *s.camera, orvik::Quaternion::identity, orvik::Vector3(5, 5, 5));
        }
        benchmark::DoNotOptimize(mesh->vertices().data());
    }
    state.counters["mean_live"] =
        benchmark::Counter(static_cast<double>(live) / static_cast<double>(state.iterations() * kSteps));
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_ParticleSim300Steps(benchmark::State& state) { Run(state, false); }
void BM_ParticleSim300StepsBaked(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_ParticleSim300Steps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticleSim300StepsBaked)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
