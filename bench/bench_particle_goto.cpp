// The emitter wrapper's seek against the bare simulation, on the same particle load (see
// BenchParticleSetup.h: 2,000 live particles once the first 2 s are past).
// BM_WrapperGoto300Frames: Goto at frames 0, 1, ..., 299 of a wrapper set up with the 23 keys
// that are re-applied before every step (four of them keyframed over time, the others constant,
// with values that keep the shared load): one step, one application of the keys and one bake
// per frame. The first Goto of a pass clears the simulation left at frame 299 by the last pass.
// BM_BareSim300StepsBaked: the bare loop of bench_particle_sim (300 steps, a bake after each).
// At the end the ratio of the medians is printed; the target is at most 1.25.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchParticleSetup.h"
#include "bench/BenchRatioReporter.h"
#include "particles/ZRParticleWrapper.h"
#include "platform/gpu/Mesh.h"
#include "project/parameters/OrvikParameter.h"

namespace {

using namespace orvik::bench;

std::shared_ptr<ZRIParticleParamter> Param(ZRValueType type, const std::string& name, std::string value,
                                           std::optional<std::string> curve = std::nullopt) {
    OrvikParameter<> w;
    w.name = name;
    w.valueType = type;
    w.value = std::move(value);
    w.curve = std::move(curve);
    return std::make_shared<ZRParticleParamter>(name, w.Deconstruction().GetResult());
}

// A straight keyframe curve from v0 at 0 s to v1 at 10 s.
std::string Line(float v0, float v1) {
    const auto n = [](float v) { return std::to_string(v); };
    return R"([{"time":0,"value":[)" + n(v0) + R"(],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":2.5,"y":)" +
           n(v0 + (v1 - v0) * 0.25f) + R"(}]},{"time":10,"value":[)" + n(v1) +
           R"(],"inControlPoint":[{"x":7.5,"y":)" + n(v0 + (v1 - v0) * 0.75f) +
           R"(}],"outControlPoint":[{"x":0,"y":0}]}])";
}

std::unique_ptr<ZRParticleWrapperWithoutCache> MakeWrapper() {
    ZRParticleInfo info;
    info.fov = 60.0f;
    info.projectSize = orvik::Vector2(1920, 1080);  // emitter scale 5, as the bare bake
    info.fps = 30.0f;
    info.duration = 10.0f;
    const char* zero3 = R"({"x":0,"y":0,"z":0})";
    auto& p = info.parameters;
    p["PARTICLE_MAX_COUNT"] = Param(ZRValueType::Int, "PARTICLE_MAX_COUNT", "2500");
    p["PARTICLE_SHAPE_RADIUS"] = Param(ZRValueType::Float, "PARTICLE_SHAPE_RADIUS", "1");
    p["PARTICLE_SHAPE_RADIUS_THICK"] = Param(ZRValueType::Float, "PARTICLE_SHAPE_RADIUS_THICK", "1");
    p["PARTICLE_SHAPE_ANGLE"] = Param(ZRValueType::Float, "PARTICLE_SHAPE_ANGLE", "25", Line(20, 30));
    p["PARTICLE_SHAPE_POSITION"] = Param(ZRValueType::Vector3, "PARTICLE_SHAPE_POSITION", zero3);
    p["PARTICLE_SHAPE_ROTATION"] = Param(ZRValueType::Vector3, "PARTICLE_SHAPE_ROTATION", zero3);
    p["PARTICLE_SHAPE_SCALE"] = Param(ZRValueType::Vector3, "PARTICLE_SHAPE_SCALE", R"({"x":1,"y":1,"z":1})");
    p["PARTICLE_NOISE_FREQUENCY"] = Param(ZRValueType::Float, "PARTICLE_NOISE_FREQUENCY", "0.5");
    p["PARTICLE_NOISE_STRENGTH"] = Param(ZRValueType::Float, "PARTICLE_NOISE_STRENGTH", "0.5", Line(0.4f, 0.6f));
    p["PARTICLE_NOISE_SPEED"] = Param(ZRValueType::Float, "PARTICLE_NOISE_SPEED", "0");
    p["PARTICLE_VELOCITY_DAMPEN"] = Param(ZRValueType::Float, "PARTICLE_VELOCITY_DAMPEN", "0");
    p["PARTICLE_VELOCITY_LINEAR"] = Param(ZRValueType::Vector3, "PARTICLE_VELOCITY_LINEAR", zero3);
    p["PARTICLE_VELOCITY_LINEAR_RANDOM"] = Param(ZRValueType::Float, "PARTICLE_VELOCITY_LINEAR_RANDOM", "0");
    p["PARTICLE_VELOCITY_ORBITAL"] = Param(ZRValueType::Vector3, "PARTICLE_VELOCITY_ORBITAL", zero3);
    p["PARTICLE_VELOCITY_RADIAL"] = Param(ZRValueType::Float, "PARTICLE_VELOCITY_RADIAL", "0");
    // 57.29578 degrees per second: the shared load's 1 rad/s about z.
    p["PARTICLE_SELFROT_SPEED"] =
        Param(ZRValueType::Vector3, "PARTICLE_SELFROT_SPEED", R"({"x":0,"y":0,"z":57.29578})");
    p["PARTICLE_SELFROT_SPEED_RANDOM"] = Param(ZRValueType::Float, "PARTICLE_SELFROT_SPEED_RANDOM", "0");
    // -15.625 x 0.032 = -0.5 units/s^2 along y at 90 degrees: the shared load's force field.
    p["PARTICLE_FORCE_GRAVITY"] = Param(ZRValueType::Float, "PARTICLE_FORCE_GRAVITY", "-15.625", Line(-15.0f, -16.25f));
    p["PARTICLE_FORCE_DIRECTION"] = Param(ZRValueType::Float, "PARTICLE_FORCE_DIRECTION", "90");
    p["PARTICLE_COLOR_START"] = Param(ZRValueType::Color, "PARTICLE_COLOR_START", R"({"r":1,"g":0.5,"b":0,"a":1})");
    p["PARTICLE_COLOR_START_RANDOM"] = Param(ZRValueType::Float, "PARTICLE_COLOR_START_RANDOM", "0.3", Line(0.2f, 0.4f));
    p["PARTICLE_OPACITY_START"] = Param(ZRValueType::Float, "PARTICLE_OPACITY_START", "1");
    p["PARTICLE_OPACITY_START_RANDOM"] = Param(ZRValueType::Float, "PARTICLE_OPACITY_START_RANDOM", "0");

    auto w = std::make_unique<ZRParticleWrapperWithoutCache>();
    auto setup = w->SetupParticles(info);
    if (!setup.IsCompleted()) throw std::runtime_error("the wrapper's set-up did not complete at once");
    setup.GetResult();
    if (w->generalParametersCache.size() != 23) throw std::runtime_error("expected 23 keyframed keys");
    ApplyParticleLoad(*w->particleSystem, *w->particleForceField);
    return w;
}

void BM_WrapperGoto300Frames(benchmark::State& state) {
    auto w = MakeWrapper();
    std::int64_t live = 0;
    for (auto _ : state) {
        for (int k = 0; k < kParticleSteps; ++k) {
            const auto mesh = w->Goto(static_cast<float>(k) * kParticleDt);
            live += w->particleSystem->particleCount();
            benchmark::DoNotOptimize(mesh->vertices().data());
        }
    }
    state.counters["mean_live"] =
        benchmark::Counter(static_cast<double>(live) / static_cast<double>(state.iterations() * kParticleSteps));
    state.SetItemsProcessed(state.iterations() * kParticleSteps);
}

// The bare simulation over the same 300 steps, with a bake after every step (what a Goto returns)
// or stepping alone.
void RunBare(benchmark::State& state, bool bake) {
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

void BM_BareSim300StepsBaked(benchmark::State& state) { RunBare(state, true); }
void BM_BareSim300Steps(benchmark::State& state) { RunBare(state, false); }

BENCHMARK(BM_WrapperGoto300Frames)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_BareSim300StepsBaked)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_BareSim300Steps)->Unit(benchmark::kMillisecond)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
    InitializeGpuWithBundledShaders();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("Goto 300 frames / bare simulation 300 steps baked", "BM_WrapperGoto300Frames",
                        "BM_BareSim300StepsBaked", 1.25);
    reporter.PrintRatio("Goto 300 frames / bare simulation 300 steps, no bake", "BM_WrapperGoto300Frames",
                        "BM_BareSim300Steps", 1.25);
    benchmark::Shutdown();
    return 0;
}
