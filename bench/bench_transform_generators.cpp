// Per-frame cost of a transform-effect layer (ZRSptrEffectRenderLayer) holding five generators,
// 1_13_3, 1_13_4, 1_17_2, 1_18_2 and 1_31_0, played forward over 18,000 frames (10 minutes at
// 30 fps): the cost of the last 1,000 frames against the first 1,000 of the same play-through
// (target <= 1.2x). Generators that integrate their frequency over the frames must continue
// from the previous frame when played forward, never rebuild the sum from frame 0; caches that
// only grow must not make a frame dearer as the play goes on.
//
// The landed layer itself is driven, as its host drives it: per frame the render time is set on
// the layer's parameters and AddTransformDeltaAsChildEffect is called, which fills every
// generator's frame context, pushes the provider's values ("_Frequency:<guid>" of each effect),
// calls Reload with the layer's token and then GetSptr of "_Position", "_Scale" and "_Rotation".
// The generators are created by key through the factory when the package is prepared. Before the
// play the layer is loaded with its provider and told its frame count, so that it has replaced its
// instances once and does not reload during the play; the play fails when the layer reloads or
// replaces an instance meanwhile, or when one of the three parts never moves.
//
//  * BM_TransformLayerPlayForward: the five generators together; every repetition plays a fresh
//    layer from frame 0 to 17,999 and times each frame on its own (steady clock). The counters
//    are the medians of frames 0 .. 999 and 17,000 .. 17,999 in microseconds and their ratio.
//  * BM_SingleGeneratorPlayForward/<i>: the same play with one generator alone (its key in the
//    label), to show which generator a growing cost comes from.
//
// After the run one line per layer gives the median over the repetitions of both medians and of
// the ratio, in the form of the other ratio benches.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/layers/ZRSptrEffectRenderLayer.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/Task.h"
#include "project/parameters/OrvikParameter.h"
#include "project/params/ZRLayerParameters.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "project/transform/CameraMatrices.h"

namespace {

using orvik::Vector2;
using orvik::Vector3;

constexpr double kFps = 30.0;
constexpr int kFrames = 18000;  // 10 minutes at 30 fps
constexpr int kWindow = 1000;   // frames per measured window
constexpr double kTarget = 1.2;
constexpr int kRepetitions = 15;  // a play is short: many plays even out the load of a shared machine
constexpr float kW = 1080.0f, kH = 1920.0f;

template <class T>
T AwaitBench(orvik::Task<T> task) {
    for (int i = 0; i < 100 && !task.IsCompleted(); ++i) orvik::FrameLoop::RunOneFrame();
    if (!task.IsCompleted()) throw std::runtime_error("bench_transform_generators: a task did not complete");
    return task.GetResult();
}
void AwaitBench(orvik::Task<void> task) {
    for (int i = 0; i < 100 && !task.IsCompleted(); ++i) orvik::FrameLoop::RunOneFrame();
    if (!task.IsCompleted()) throw std::runtime_error("bench_transform_generators: a task did not complete");
    task.GetResult();
}

std::string Double(const char* key, const char* value) {
    return std::string(R"({"pkgParamKey": ")") + key + R"(", "pkgParamType": 0, "pkgParamValue": ")" + value + R"("})";
}
std::string Int(const char* key, const char* value) {
    return std::string(R"({"pkgParamKey": ")") + key + R"(", "pkgParamType": 1, "pkgParamValue": ")" + value + R"("})";
}

// One generator of the package: key, guid, its parameters (JSON members), the frequency the
// provider pushes for it every frame, and which parts of the transform it moves.
struct Generator {
    std::string key, guid, parameters, frequency;
    bool positions, scales, turns;
};

// Values away from the defaults, so that every generator moves, scales or turns the layer and
// crosses many cycles in ten minutes.
const std::vector<Generator>& Generators() {
    static const std::vector<Generator> g = {
        // Noise wiggle with a second axis and a scale wiggle.
        {"1_13_3", "w3",
         Double("_Intensity", "0.02") + ", " + Double("_Frequency", "2") + ", " + Double("_Evolution", "1.2") + ", " +
             Double("_RandomLevel", "1.5") + ", " + Double("_Angle", "30") + ", " + Double("_Loose", "0.5") + ", " +
             Double("_ScaleZ", "0.1"),
         "2", true, true, false},
        // Sine wiggle with a random amplitude and direction per cycle.
        {"1_13_4", "w4",
         Double("_Intensity", "0.02") + ", " + Double("_Frequency", "3") + ", " + Double("_Evolution", "1.2") + ", " +
             Double("_RandomLevel", "2") + ", " + Double("_Angle", "60") + ", " + Double("_Loose", "0.3") + ", " +
             Double("_ScaleZ", "0.1"),
         "3", true, true, false},
        // Random displacement.
        {"1_17_2", "d2", Double("_Intensity", "0.01") + ", " + Double("_Frequency", "1.5"), "1.5", true, false, false},
        // Random jitter.
        {"1_18_2", "j2",
         Double("_Intensity", "0.01") + ", " + Double("_Frequency", "4") + ", " + Double("_Angle", "45") + ", " +
             Double("_RandomLevel", "3") + ", " + Double("_Loose", "0.2"),
         "4", true, false, false},
        // Triangle swing between -20 and 20 degrees.
        {"1_31_0", "s0",
         Double("_Frequency", "1") + ", " + Double("_Angle", "-20") + ", " + Double("_Angle1", "20") + ", " +
             Double("_Phase", "0") + ", " + Int("_Wave", "1"),
         "1", false, false, true},
    };
    return g;
}

// One track, one clip, the chosen generators in order.
std::string PackageJson(const std::vector<int>& chosen) {
    std::string list;
    for (int i : chosen) {
        if (!list.empty()) list += ", ";
        list += std::string(R"({"pkgEffectName": ")") + Generators()[i].key + R"(", "pkgEffectGuid": ")" +
                Generators()[i].guid + R"(", "pkgParameters": [)" + Generators()[i].parameters +
                R"(], "pkgAfterParameteres": []})";
    }
    return R"({"pkgTracks": [{"pkgTrackGuid": "t", "pkgClips": [{"pkgClipGuid": "c", "pkgEffects": [)" + list +
           "]}]}]}";
}

std::string KeysOf(const std::vector<int>& chosen) {
    std::string keys;
    for (int i : chosen) keys += (keys.empty() ? "" : " ") + Generators()[i].key;
    return keys;
}

// The provider of a project that sets each generator's frequency ("<key>:<effect guid>").
std::shared_ptr<ZROrvikParameterProvider> FrequencyProvider(const std::vector<int>& chosen) {
    std::vector<OrvikParameter<>> wires;
    for (int i : chosen) {
        OrvikParameter<> wire;
        wire.name = "_Frequency:" + Generators()[i].guid;
        wire.valueType = ZRValueType::Double;
        wire.value = Generators()[i].frequency;
        wires.push_back(wire);
    }
    auto provider = std::make_shared<ZROrvikParameterProvider>();
    if (!AwaitBench(provider->UpdateParameters(wires)))
        throw std::runtime_error("bench_transform_generators: the provider took no parameter");
    return provider;
}

// The range a value of the delta covered over the play.
struct Range {
    float lo = std::numeric_limits<float>::infinity(), hi = -std::numeric_limits<float>::infinity();
    void Add(float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    bool Moved() const { return hi > lo; }
};

struct PlayResult {
    double firstMedianUs = 0, lastMedianUs = 0, totalSeconds = 0;
};

double MedianUs(std::vector<double> ns) {
    std::nth_element(ns.begin(), ns.begin() + ns.size() / 2, ns.end());
    double m = ns[ns.size() / 2];
    if (ns.size() % 2 == 0) m = (m + *std::max_element(ns.begin(), ns.begin() + ns.size() / 2)) / 2;
    return m / 1000.0;
}

// A fresh layer of the chosen generators, played from frame 0 to kFrames - 1.
PlayResult PlayForward(const std::vector<int>& chosen) {
    static bool gpuReady = false;
    if (!gpuReady) {
        orvik::MainThread::Bind();
        orvik::bench::InitializeGpuWithBundledShaders();
        gpuReady = true;
    }
    const std::string keys = KeysOf(chosen);
    auto layer = std::make_shared<ZRSptrEffectRenderLayer>();
    if (!AwaitBench(layer->Prepare(PackageJson(chosen))))
        throw std::runtime_error("bench_transform_generators: the package of " + keys + " did not prepare");
    auto params = std::make_shared<ZRLayerParameters>();
    params->setRenderSize(Vector2(kW, kH));
    params->setProjectSize(Vector2(kW, kH));
    params->setRenderDuration(kFrames / kFps);
    params->setRenderFrameRate(kFps);
    params->setRenderTime(0.0);
    params->setCameraMatrices(CameraMatrices::default2DMatrices);
    layer->currentFrameParameters(params);

    // Load with the provider and learn the frame count now, so that no reload falls into the play.
    AwaitBench(layer->OnParameterResourceChanged(FrequencyProvider(chosen)));
    layer->UpdateFrameCountByDuration();
    for (int i = 0; i < 10; ++i) orvik::FrameLoop::RunOneFrame();
    if (!layer->cacheEffects() || static_cast<int>(layer->cacheEffects()->size()) != static_cast<int>(chosen.size()))
        throw std::runtime_error("bench_transform_generators: the layer does not hold " + keys);
    const std::int32_t token = layer->guidSPTR();
    std::vector<std::shared_ptr<ET::ETEffect>> instances;
    for (const auto& [guid, effect] : *layer->cacheEffects()) instances.push_back(effect);

    std::vector<double> ns(kFrames);
    Range x, y, turn, grow;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < kFrames; ++n) {
        Vector3 position(0, 0, 0), angles(0, 0, 0), scale(1, 1, 1);
        const auto t0 = std::chrono::steady_clock::now();
        params->setRenderTime(n / kFps);
        layer->AddTransformDeltaAsChildEffect(position, angles, scale);
        const auto t1 = std::chrono::steady_clock::now();
        ns[n] = std::chrono::duration<double, std::nano>(t1 - t0).count();
        x.Add(position.x);
        y.Add(position.y);
        turn.Add(angles.z);
        grow.Add(scale.x);
    }
    const auto end = std::chrono::steady_clock::now();

    // The play is only worth its figures when the layer kept its instances and the generators moved.
    if (layer->guidSPTR() != token)
        throw std::runtime_error("bench_transform_generators: the layer of " + keys + " reloaded during the play");
    std::size_t k = 0;
    for (const auto& [guid, effect] : *layer->cacheEffects())
        if (k >= instances.size() || instances[k++] != effect)
            throw std::runtime_error("bench_transform_generators: the layer of " + keys +
                                     " replaced a generator during the play");
    bool positions = false, scales = false, turns = false;
    for (int i : chosen) {
        positions = positions || Generators()[i].positions;
        scales = scales || Generators()[i].scales;
        turns = turns || Generators()[i].turns;
    }
    if (positions && (!x.Moved() || !y.Moved()))
        throw std::runtime_error("bench_transform_generators: " + keys + " never moved the layer");
    if (scales && !grow.Moved())
        throw std::runtime_error("bench_transform_generators: " + keys + " never scaled the layer");
    if (turns && !turn.Moved())
        throw std::runtime_error("bench_transform_generators: " + keys + " never turned the layer");
    AwaitBench(layer->Cleanup());

    PlayResult r;
    r.firstMedianUs = MedianUs(std::vector<double>(ns.begin(), ns.begin() + kWindow));
    r.lastMedianUs = MedianUs(std::vector<double>(ns.end() - kWindow, ns.end()));
    r.totalSeconds = std::chrono::duration<double>(end - start).count();
    return r;
}

// Every repetition's result by layer label, in the order the layers first ran, for the closing lines.
std::vector<std::pair<std::string, std::vector<PlayResult>>>& Results() {
    static std::vector<std::pair<std::string, std::vector<PlayResult>>> results;
    return results;
}
void Record(const std::string& label, const PlayResult& r) {
    auto& results = Results();
    auto it = std::find_if(results.begin(), results.end(), [&](const auto& e) { return e.first == label; });
    if (it == results.end()) it = results.insert(results.end(), {label, {}});
    it->second.push_back(r);
}

void RunPlay(benchmark::State& state, const std::vector<int>& chosen, const std::string& label) {
    PlayResult r;
    for (auto _ : state) {
        r = PlayForward(chosen);
        state.SetIterationTime(r.totalSeconds);
    }
    Record(label, r);
    state.counters["first1000_us"] = r.firstMedianUs;
    state.counters["last1000_us"] = r.lastMedianUs;
    state.counters["ratio"] = r.lastMedianUs / r.firstMedianUs;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kFrames);
    state.SetLabel(label);
}

void BM_TransformLayerPlayForward(benchmark::State& state) {
    std::vector<int> all;
    for (int i = 0; i < static_cast<int>(Generators().size()); ++i) all.push_back(i);
    RunPlay(state, all, KeysOf(all));
}
BENCHMARK(BM_TransformLayerPlayForward)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SingleGeneratorPlayForward(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    RunPlay(state, {i}, Generators()[i].key);
}
BENCHMARK(BM_SingleGeneratorPlayForward)
    ->DenseRange(0, 4)  // the five generators of Generators()
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [label, runs] : Results()) {
        std::vector<double> first, last, ratio;
        for (const PlayResult& r : runs) {
            first.push_back(r.firstMedianUs);
            last.push_back(r.lastMedianUs);
            ratio.push_back(r.lastMedianUs / r.firstMedianUs);
        }
        std::printf("%s, %d frames at %.0f fps, %zu plays: median frames 0-%d %.3f us, frames %d-%d %.3f us, "
                    "ratio %.2fx (target <= %.2fx)\n",
                    label.c_str(), kFrames, kFps, runs.size(), kWindow - 1, Median(first), kFrames - kWindow,
                    kFrames - 1, Median(last), Median(ratio), kTarget);
    }
    return 0;
}
