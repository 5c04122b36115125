#pragma once
// Enumerations of the particle model and the failures of its value records.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "curves/ZRAnimationCurve.h"

// The value type inside a ZRParticleValue record (the spelling "AlhpaKey" is the wire name).
enum class ZRParticleValueType : std::int32_t {
    Float = 0,
    Double = 1,
    Int = 2,
    Bool = 4,
    Vector2 = 100,
    Vector3 = 101,
    Vector4 = 102,
    Color = 106,
    String = 200,
    ColorKey = 501,
    AlhpaKey = 502,
    Separated = 503,
};

// The enumerator's name, or the number for a value without one.
std::string ZRParticleValueTypeName(ZRParticleValueType type);

enum class ZRParticleValueMode : std::int32_t { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };
enum class ZRParticleGradientMode : std::int32_t { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3, Random = 4 };
// Blend mode of a gradient.
enum class ZRParticleBlendMode : std::int32_t { Blend = 0, Fixed = 1, PerceptualBlend = 2 };
enum class ZRParticleEmissionType : std::int32_t { Continuous = 0, Burst = 1 };
enum class ZRParticleColorType : std::int32_t { Start = 0, Life = 1 };
enum class ZRParticleStyleEmitType : std::int32_t { Sequence = 0, Random = 1 };
enum class ZRParticleLayerBlendMode : std::int32_t { Normal = 0, Screen = 1, Multiply = 2, Additive = 3 };
enum class ZRParticleCacheMode : std::int32_t { Full = 0, OnDemand = 1, Async = 2 };

// A value that cannot be read as the asked form (the engine's invalid-cast failure).
using ZRParticleInvalidCastError = ZRCoreRender::Curve::ZRInvalidCastError;

// A value type the particle values do not handle.
class ZRParticleNotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
