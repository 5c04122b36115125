/*
 * Merges a value curve with a random spread into a lower and an upper bound, and answers a class
 * test and a time conversion for callers that hold no instance. MergeRndCurve chooses its case by
 * the modes of both inputs and builds curve bounds through MapKeys, which rebuilds a curve key by
 * key. The static helpers share no state and leave their inputs unchanged.
 */
#include "particles/ZRParticleWrapperFrameCache.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/gpu/Mesh.h"

namespace {

using orvik::particles::AnimationCurve;
using orvik::particles::Keyframe;
using orvik::particles::MinMaxCurve;
using orvik::particles::MinMaxCurveMode;

// The curve's keys with each value replaced by value(key).
template <class F>
AnimationCurve MapKeys(const AnimationCurve& curve, F&& value) {
    std::vector<Keyframe> keys;
    keys.reserve(static_cast<size_t>(curve.length()));
    for (const Keyframe& key : curve.keys()) {
        // Copying the whole key first keeps every field but the value.
        Keyframe mapped = key;
        mapped.value = value(key);
        keys.push_back(mapped);
    }
    AnimationCurve out(std::move(keys));
    // The wrap modes belong to the curve and not to its keys, so they have to be carried over
    // separately.
    out.setPreWrapMode(curve.preWrapMode());
    out.setPostWrapMode(curve.postWrapMode());
    return out;
}

}  // namespace

ZRParticleWrapper::ZRParticleWrapper()
    : particleMesh(orvik::gpu::Mesh::Create()), particleTrailsMesh(orvik::gpu::Mesh::Create()) {
    // Members already built, both meshes among them, are destroyed as the exception leaves.
    throw std::runtime_error(kConstructionError);
}

bool ZRParticleWrapper::IsFrameCacheWrapper(const ZRIParticleWrapper* wrapper) {
    return dynamic_cast<const ZRParticleWrapper*>(wrapper) != nullptr;
}

int ZRParticleWrapper::TimeToIndex(double time, double fps) { return ZRParticleWrapperWithoutCache::TimeToIndex(time, fps); }

bool ZRParticleWrapper::Equals(float a, float b) { return std::fabs(a - b) < std::numeric_limits<float>::denorm_min(); }

MinMaxCurve ZRParticleWrapper::MergeRndCurve(const MinMaxCurve& value, const MinMaxCurve& random) {
    // Has to come first: a constant value would otherwise turn into two equal constants, and a
    // value in a two-bound mode would fall through to 0.
    if (random.mode == MinMaxCurveMode::Constant && random.constant == 0.0f) return value;
    if (value.mode == MinMaxCurveMode::Constant && random.mode == MinMaxCurveMode::Curve) {
        // A key of 0.5 gives 0.75 and 1.25; with the constant 4 as multiplier the range is 3 to 5.
        return MinMaxCurve(value.constant, MapKeys(random.curve, [](const Keyframe& k) { return 1.0f - k.value / 2.0f; }),
                           MapKeys(random.curve, [](const Keyframe& k) { return 1.0f + k.value / 2.0f; }));
    }
    if (value.mode == MinMaxCurveMode::Constant && random.mode == MinMaxCurveMode::Constant) {
        // Value 10 with random 0.4 gives 8 and 12.
        return MinMaxCurve(value.constant * (1.0f - random.constant / 2.0f),
                           value.constant * (1.0f + random.constant / 2.0f));
    }
    if (value.mode == MinMaxCurveMode::Curve &&
        (random.mode == MinMaxCurveMode::Curve || random.mode == MinMaxCurveMode::Constant)) {
        const auto spread = [&random](float time) {
            // A random curve is sampled at the value's key times, so its course between those keys
            // is not carried over.
            return random.mode == MinMaxCurveMode::Curve ? random.curve.Evaluate(time) : random.constant;
        };
        return MinMaxCurve(value.curveMultiplier,
                           MapKeys(value.curve, [&](const Keyframe& k) { return (1.0f - spread(k.time) / 2.0f) * k.value; }),
                           MapKeys(value.curve, [&](const Keyframe& k) { return (1.0f + spread(k.time) / 2.0f) * k.value; }));
    }
    return MinMaxCurve(0.0f);
}
