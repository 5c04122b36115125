// Keyframe curve evaluation speed: a 16-key weighted engine curve, the same curve unweighted
// (the Hermite fast path), and a keyframed Vector3 parameter evaluated at a time.
// Curve services at 1k and 50k keys: points to a host curve, and one value of a host curve
// (each call parses, builds the whole curve and writes its answer, so the cost should grow
// with the key count, not its square).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "platform/math/KeyframeCurve.h"
#include "curves/ZRAnimationNativeHelper.h"
#include "project/parameters/OrvikParameter.h"

namespace {

constexpr int kKeys = 16;
// The loops wrap their index with a mask, which works only for a power of two: 4095 + 1 = 4096,
// and 4096 & 4095 = 0.
constexpr std::size_t kTimes = 4096;   // a power of two

// The fixed seed gives the same keys on every run, so timings of separate runs can be compared.
orvik::AnimationCurve MakeCurve(bool weighted) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f), weight(0.05f, 0.95f), slope(-3.0f, 3.0f);
    std::vector<orvik::Keyframe> keys;
    for (int i = 0; i < kKeys; ++i) {
        orvik::Keyframe k(static_cast<float>(i) * 0.5f, value(rng), slope(rng), slope(rng));
        if (weighted) {
            k.inWeight = weight(rng);
            k.outWeight = weight(rng);
            k.weightedMode = orvik::WeightedMode::Both;
        }
        keys.push_back(k);
    }
    return orvik::AnimationCurve(std::move(keys));
}

// The times are left unsorted, so consecutive evaluations jump between unrelated spans of the
// curve. The fixed seed gives every caller with the same end the same sequence.
std::vector<float> MakeTimes(float end) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> t(0.0f, end);
    std::vector<float> times(kTimes);
    for (auto& x : times) x = t(rng);
    return times;
}

void EvaluateCurve(benchmark::State& state, bool weighted) {
    const orvik::AnimationCurve curve = MakeCurve(weighted);
    // The last key sits at 15 * 0.5 = 7.5, so the times stay within the keyed span and no
    // evaluation falls past the ends.
    const std::vector<float> times = MakeTimes(static_cast<float>(kKeys - 1) * 0.5f);
    std::size_t i = 0;
    float sum = 0.0f;
    for (auto _ : state) {
        sum += curve.Evaluate(times[i]);
        i = (i + 1) & (kTimes - 1);
    }
    // Adding every result to the sum and consuming it once here keeps the evaluations from being
    // optimized away, without a barrier in each iteration.
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_AnimationCurve16KeysWeighted(benchmark::State& state) { EvaluateCurve(state, true); }
void BM_AnimationCurve16KeysUnweighted(benchmark::State& state) { EvaluateCurve(state, false); }

// Host curve JSON of a 16-key Vector3 curve with handles inside their spans.
std::string Vector3CurveJson() {
    std::string json = "[";
    // Keys are 1 apart. A span's out-handle lies 0.2 after its left key and its in-handle 0.4
    // before the right one, so between keys 3 and 4 they sit at 3.2 and 3.6 and do not cross.
    for (int i = 0; i < kKeys; ++i) {
        const float t = static_cast<float>(i);
        if (i) json += ',';
        json += "{\"time\":" + std::to_string(i) + ",\"value\":[";
        std::string in = "[", out = "[";
        for (int c = 0; c < 3; ++c) {
            // Whole numbers from 0 to 4, so the cast to int below loses nothing: key 2, component
            // 1 gives (14 + 3) % 5 = 2.
            const float v = static_cast<float>((i * 7 + c * 3) % 5);
            if (c) { json += ','; in += ','; out += ','; }
            json += std::to_string(static_cast<int>(v));
            in += "{\"x\":" + orvik::NumberText::FormatShortest(t - 0.4f) + ",\"y\":" + orvik::NumberText::FormatShortest(v - 0.3f) + "}";
            out += "{\"x\":" + orvik::NumberText::FormatShortest(t + 0.2f) + ",\"y\":" + orvik::NumberText::FormatShortest(v + 0.5f) + "}";
        }
        json += "],\"inControlPoint\":" + in + "],\"outControlPoint\":" + out + "]}";
    }
    return json + "]";
}

void BM_OrvikParameterVector3(benchmark::State& state) {
    OrvikParameter<> wire;
    wire.name = "Translate";
    wire.valueType = ZRValueType::Vector3;
    wire.value = R"({"x":0,"y":0,"z":0})";
    wire.curve = Vector3CurveJson();
    // The parameter is built once, ahead of the loop, so parsing the curve JSON stays out of the
    // timing.
    const auto parameter = wire.Deconstruction().GetResult();
    if (!parameter) {
        state.SkipWithError("the Vector3 parameter did not build");
        return;
    }
    const std::vector<float> times = MakeTimes(static_cast<float>(kKeys - 1));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parameter->ReInterpolationIfNeeded(times[i], 0.0));
        i = (i + 1) & (kTimes - 1);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// A point list of `keys` (in-handle, anchor, out-handle) triples along a wave, handles a third
// of the way to the neighbouring anchors.
std::string PointListJson(int keys) {
    std::string json = "[";
    auto point = [&json](float x, float y) {
        // The text starts as a lone "[", so a length above 1 means a point is already there and a
        // comma is due.
        if (json.size() > 1) json += ',';
        json += "{\"x\":" + orvik::NumberText::FormatShortest(x) + ",\"y\":" + orvik::NumberText::FormatShortest(y) + "}";
    };
    for (int i = 0; i < keys; ++i) {
        const float t = static_cast<float>(i) * 0.01f;
        // 37 and 101 share no factor, so the values run through all of 0 to 1.00 before repeating
        // after 101 keys; key 3 gives 111 % 101 = 10, so 0.10.
        const float v = static_cast<float>((i * 37) % 101) * 0.01f;
        point(t - 0.0033f, v - 0.01f);
        point(t, v);
        point(t + 0.0033f, v + 0.01f);
    }
    return json + "]";
}

// Host curve JSON of a `keys`-key float curve.
std::string FloatCurveJson(int keys) {
    std::string json = "[";
    for (int i = 0; i < keys; ++i) {
        const float t = static_cast<float>(i) * 0.01f;
        const float v = static_cast<float>((i * 37) % 101) * 0.01f;
        if (i) json += ',';
        json += "{\"time\":" + orvik::NumberText::FormatShortest(t) + ",\"value\":[" + orvik::NumberText::FormatShortest(v) +
                "],\"inControlPoint\":[{\"x\":" + orvik::NumberText::FormatShortest(t - 0.004f) +
                ",\"y\":" + orvik::NumberText::FormatShortest(v - 0.02f) + "}],\"outControlPoint\":[{\"x\":" +
                orvik::NumberText::FormatShortest(t + 0.002f) + ",\"y\":" + orvik::NumberText::FormatShortest(v + 0.01f) + "}]}";
    }
    return json + "]";
}

void BM_ConvertPointsToCurve(benchmark::State& state) {
    const std::string points = PointListJson(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string curve = ZRAnimationNativeHelper::ConvertPointsToCurve(std::string_view(points));
        // Leaving the loop by hand is required, as SkipWithError only marks the run as failed.
        if (curve.empty()) {
            state.SkipWithError("ConvertPointsToCurve answered nothing");
            return;
        }
        benchmark::DoNotOptimize(curve.data());
    }
    // Counts keys, not calls: if the cost is linear, items per second stay about level between the
    // two sizes, and they drop at the larger one if it grows faster.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_CalCurveValueByTime(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string curve = FloatCurveJson(keys);
    // Halfway between two keys in the middle of the curve: 1000 keys give 500 * 0.01 + 0.005 =
    // 5.005, between keys 500 and 501.
    const float time = static_cast<float>(keys / 2) * 0.01f + 0.005f;
    for (auto _ : state) {
        const std::string value = ZRAnimationNativeHelper::CalCurveValueByTime(curve, "0", time);
        if (value.empty()) {
            state.SkipWithError("CalCurveValueByTime answered nothing");
            return;
        }
        benchmark::DoNotOptimize(value.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_AnimationCurve16KeysWeighted);
BENCHMARK(BM_AnimationCurve16KeysUnweighted);
BENCHMARK(BM_OrvikParameterVector3);
// The sizes are 50 times apart, so linear cost shows as about 50 times the time and quadratic cost
// as about 2500 times.
BENCHMARK(BM_ConvertPointsToCurve)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalCurveValueByTime)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
