// ZRParticleWrapperWithoutCache, keyframed values per time: reading a keyframed key at a
// simulation time, applying every per-step key before a simulation step (emitter shape and its
// per-frame record, noise, velocities, self-rotation, gravity, start colour), and the random-hue
// gradient of the start colour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "common/ZRLogger.h"
#include "curves/ZRAnimationCurve.h"
#include "particles/ZRParticleLimits.h"
#include "particles/ZRParticleNames.h"
#include "particles/ZRParticleWrapper.h"

namespace {

namespace ps = orvik::particles;
using Names = ZRParticleNames;
using orvik::Color;
using orvik::Vector2;
using orvik::Vector3;

// The key names are string views, while the sets are searched with std::string.
std::string Key(std::string_view key) { return std::string(key); }

template <class T>
T DefaultOf() {
    // This default is what a caller gets from .second when a key is absent: opaque black for a
    // colour, 0 for numbers, false for bool, an empty string for text.
    if constexpr (std::is_same_v<T, Color>) {
        return Color(0, 0, 0, 1);
    } else {
        return T{};
    }
}

// With the arguments in this order a NaN compares false in std::max and comes out as 0.
float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Random between c x (1 - 2 rho) and c x (1 + 2 rho).
ps::MinMaxCurve Spread(float c, float rho) { return ps::MinMaxCurve(c * (1.0f - 2.0f * rho), c * (1.0f + 2.0f * rho)); }

}  // namespace

// ---- reading keyframed keys ---------------------------------------------------------------------

template <class T>
std::pair<bool, T> ZRParticleWrapperWithoutCache::GetGeneralValue(const GeneralSet& set, const std::string& key,
                                                                  float time) const {
    const auto it = set.find(key);
    // A key stored with a null curve counts as absent. The second member then holds only the
    // default, so callers either test the first or rely on that default on purpose.
    if (it == set.end() || !it->second) return {false, DefaultOf<T>()};
    try {
        // Times passed in count from the start of the simulation, and realStart moves them onto
        // the curve's own time: with realStart 2, time 0.5 reads the curve at 2.5.
        return {true, it->second->GetValue<T>(curParticleInfo.realStart + time)};
    } catch (...) {
        // The log line names the key and the type asked for, which the exception alone may not
        // tell; the bare throw then passes the same exception on.
        ZRLogger::Log(std::string(kLogPrefix) + key + " 取值出错; 需要类型 " + ZRCoreRender::Curve::CurveTypeName<T>());
        throw;
    }
}

// Unlike GetGeneralValue, this reads at the time exactly as passed, without adding realStart, and
// leaves value untouched when the key is absent, so the caller's preset stands as the default.
template <class T>
bool ZRParticleWrapperWithoutCache::GetGeneralValueRef(const GeneralSet& set, const std::string& key, float time,
                                                       T& value) const {
    const auto it = set.find(key);
    if (it == set.end() || !it->second) return false;
    try {
        value = it->second->GetValue<T>(time);
        return true;
    } catch (...) {
        ZRLogger::Log(std::string(kLogPrefix) + key + " 取值出错; 需要类型 " + ZRCoreRender::Curve::CurveTypeName<T>());
        throw;
    }
}

// Both templates are defined in a source file, so other source files can link only against the
// types instantiated here. Reading a further type elsewhere needs another line in the list below.
#define ZR_GENERAL_VALUE_TYPE(T)                                                                                    \
    template std::pair<bool, T> ZRParticleWrapperWithoutCache::GetGeneralValue<T>(const GeneralSet&,                \
                                                                                  const std::string&, float) const; \
    template bool ZRParticleWrapperWithoutCache::GetGeneralValueRef<T>(const GeneralSet&, const std::string&, float,  \
                                                                       T&) const;
ZR_GENERAL_VALUE_TYPE(float)
ZR_GENERAL_VALUE_TYPE(double)
ZR_GENERAL_VALUE_TYPE(std::int32_t)
ZR_GENERAL_VALUE_TYPE(orvik::Vector3)
ZR_GENERAL_VALUE_TYPE(orvik::Vector2)
ZR_GENERAL_VALUE_TYPE(std::string)
ZR_GENERAL_VALUE_TYPE(bool)
ZR_GENERAL_VALUE_TYPE(orvik::Color)
#undef ZR_GENERAL_VALUE_TYPE

// ---- one simulation step's keyframed values ----------------------------------------------------

void ZRParticleWrapperWithoutCache::SetupGeneralParameters(const GeneralSet& set, float time) {
    // The shape record is stored under the frame index: time 0.5 at 30 fps gives 15.
    const int n = TimeToIndex(time, curParticleInfo.fps);
    // Starts fresh on each call; a shape key that is absent leaves its field as ShapeRecord
    // initialises it, even though the module keeps the value it had before.
    ShapeRecord record;

    if (const auto [found, v] = GetGeneralValue<std::int32_t>(set, Key(Names::PARTICLE_MAX_COUNT), time); found) {
        if (v > ZRParticleLimits::kMaxParticleCount)
            ZRParticleLimits::Refuse(LayerPrefix(), Names::PARTICLE_MAX_COUNT, std::to_string(v),
                                     "at most " + std::to_string(ZRParticleLimits::kMaxParticleCount));
        // A negative count is raised to 0, while one above the limit is refused and not cut down.
        mainModule->maxParticles = std::max(v, 0);
    }
    if (const auto [found, v] = GetGeneralValue<float>(set, Key(Names::PARTICLE_SHAPE_RADIUS), time); found) {
        shapeModule->radius = v;
        record.radius = v;
    }
    if (const auto [found, v] = GetGeneralValue<float>(set, Key(Names::PARTICLE_SHAPE_RADIUS_THICK), time); found) {
        shapeModule->radiusThickness = v;
        record.thickness = v;
    }
    if (const auto [found, v] = GetGeneralValue<float>(set, Key(Names::PARTICLE_SHAPE_ANGLE), time); found) {
        shapeModule->angle = v;
        record.angle = v;
    }
    if (const auto [found, v] = GetGeneralValue<Vector3>(set, Key(Names::PARTICLE_SHAPE_POSITION), time); found) {
        // The offset is given in the layer's units whatever the emitter's scale, depth reversed.
        const Vector3 s = GetSptrTRS().scale;
        // With scale (2, 2, 2) an offset of (10, 4, 6) becomes (5, 2, -3), which the emitter's
        // scale brings back to 10 and 4, and to 6 with the sign turned.
        shapeModule->position = Vector3(v.x / s.x, v.y / s.y, -v.z / s.z);
        // The record takes the converted position, not the value as read, so it matches what the
        // module was given.
        record.position = shapeModule->position;
    }
    if (const auto [found, v] = GetGeneralValue<Vector3>(set, Key(Names::PARTICLE_SHAPE_ROTATION), time); found) {
        shapeModule->rotation = v;
        record.rotation = v;
    }
    if (const auto [found, v] = GetGeneralValue<Vector3>(set, Key(Names::PARTICLE_SHAPE_SCALE), time); found) {
        shapeModule->scale = v;
        record.scale = v;
    }
    // Stored once all shape keys are read: if one of those reads throws, the former record of this
    // index stays. A second call for the same index replaces the record.
    shapeTrans[n] = record;

    if (const auto [found, v] = GetGeneralValue<float>(set, Key(Names::PARTICLE_NOISE_FREQUENCY), time); found) {
        noiseModule->frequency = v;
    }
    if (const auto [found, v] = GetGeneralValue<float>(set, Key(Names::PARTICLE_NOISE_STRENGTH), time); found) {
        noiseModule->strength = ps::MinMaxCurve(v);
    }
    if (const auto [found, v] = GetGeneralValue<float>(set, Key(Names::PARTICLE_NOISE_SPEED), time); found) {
        noiseModule->scrollSpeed = ps::MinMaxCurve(v);
    }
    if (const auto [found, v] = GetGeneralValue<float>(set, Key(Names::PARTICLE_VELOCITY_DAMPEN), time); found) {
        // Finding the key switches the module on; nothing in this method switches it off again.
        limitVelocityOverLifetimeModule->enabled = true;
        limitVelocityOverLifetimeModule->dampen = v;
    }
    if (const auto [found, v] = GetGeneralValue<Vector3>(set, Key(Names::PARTICLE_VELOCITY_LINEAR), time); found) {
        // The random share is read only when the velocity itself is present; alone it has no
        // effect.
        const auto [hasRandom, random] =
            GetGeneralValue<float>(set, Key(Names::PARTICLE_VELOCITY_LINEAR_RANDOM), time);
        if (hasRandom) {
            // A velocity of 10 with random 0.25 spreads from 5 to 15. The clamp caps the share at
            // 1, where the range runs from -10 to 30.
            const float rho = Clamp01(random);
            velocityOverLifetimeModule->x = Spread(v.x, rho);
            velocityOverLifetimeModule->y = Spread(v.y, rho);
            velocityOverLifetimeModule->z = Spread(v.z, rho);
        } else {
            // Writing plain constants also removes the spread that an earlier step may have left
            // on these axes.
            velocityOverLifetimeModule->x = ps::MinMaxCurve(v.x);
            velocityOverLifetimeModule->y = ps::MinMaxCurve(v.y);
            velocityOverLifetimeModule->z = ps::MinMaxCurve(v.z);
        }
    }
    if (const auto [found, v] = GetGeneralValue<Vector3>(set, Key(Names::PARTICLE_VELOCITY_ORBITAL), time); found) {
        velocityOverLifetimeModule->orbitalX = ps::MinMaxCurve(v.x);
        velocityOverLifetimeModule->orbitalY = ps::MinMaxCurve(v.y);
        velocityOverLifetimeModule->orbitalZ = ps::MinMaxCurve(v.z);
    }
    if (const auto [found, v] = GetGeneralValue<float>(set, Key(Names::PARTICLE_VELOCITY_RADIAL), time); found) {
        velocityOverLifetimeModule->radial = ps::MinMaxCurve(v);
    }
    if (const auto [found, v] = GetGeneralValue<Vector3>(set, Key(Names::PARTICLE_SELFROT_SPEED), time); found) {
        // The speed is given in degrees and the module gets radians: 180 becomes about 3.1416. The
        // spread is relative, so converting before it leaves the proportions as they are.
        const Vector3 w = v * DEG2RAD;
        rotationOverLifetimeModule->separateAxes = true;
        const auto [hasRandom, random] = GetGeneralValue<float>(set, Key(Names::PARTICLE_SELFROT_SPEED_RANDOM), time);
        if (hasRandom) {
            const float rho = Clamp01(random);
            rotationOverLifetimeModule->x = Spread(w.x, rho);
            rotationOverLifetimeModule->y = Spread(w.y, rho);
            rotationOverLifetimeModule->z = Spread(w.z, rho);
        } else {
            rotationOverLifetimeModule->x = ps::MinMaxCurve(w.x);
            rotationOverLifetimeModule->y = ps::MinMaxCurve(w.y);
            rotationOverLifetimeModule->z = ps::MinMaxCurve(w.z);
        }
    }
    if (const auto [found, g] = GetGeneralValue<float>(set, Key(Names::PARTICLE_FORCE_GRAVITY), time); found) {
        // An absent direction reads 0, which puts the whole force on X.
        const float d = GetGeneralValue<float>(set, Key(Names::PARTICLE_FORCE_DIRECTION), time).second;
        const float strength = g * GRAVITY_BASE;
        // The direction is an angle in degrees in the XY plane: 0 pushes along X, 90 along Y, and
        // 180 along negative X.
        particleForceField->directionX = ps::MinMaxCurve(strength * std::cos(d * DEG2RAD));
        particleForceField->directionY = ps::MinMaxCurve(strength * std::sin(d * DEG2RAD));
    }
    if (const auto [found, c] = GetGeneralValue<Color>(set, Key(Names::PARTICLE_COLOR_START), time); found) {
        // The three reads below the colour use the default 0 when absent. Without random shares
        // there is no spread, and without PARTICLE_OPACITY_START both alpha keys of the gradient
        // become 0.
        const float colorRandom = GetGeneralValue<float>(set, Key(Names::PARTICLE_COLOR_START_RANDOM), time).second;
        const float opacity = GetGeneralValue<float>(set, Key(Names::PARTICLE_OPACITY_START), time).second;
        const float opacityRandom =
            GetGeneralValue<float>(set, Key(Names::PARTICLE_OPACITY_START_RANDOM), time).second;
        mainModule->startColor = ps::MinMaxGradient::RandomColor(RandomHue(c, colorRandom, opacity, opacityRandom));
    }
}

// ---- the random start colour --------------------------------------------------------------------

ps::Gradient ZRParticleWrapperWithoutCache::RandomHue(const Color& color, float colorRandom, float opacity,
                                                      float opacityRandom) {
    float hue = 0.0f, saturation = 0.0f, value = 0.0f;
    Color::RGBToHSV(color, hue, saturation, value);
    // Half the random amount lies on each side of the hue: colorRandom 0.4 reaches from hue - 0.2
    // to hue + 0.2. With 0, all seven rows give the same colour.
    const float h = colorRandom * 0.5f;
    const float rc = colorRandom;
    // One gradient key: its time, its hue, and the amount added to both saturation and value.
    struct Row {
        float time, hue, rise;
    };
    // Hue spreads over +-h around the colour's hue (whole turns off it change nothing);
    // saturation and value rise with the time.
    const Row rows[] = {
        {0.0f, hue - h, 0.0f},
        {0.16666f, hue - h * 0.66666f, rc * 0.1666f},
        {0.33333f, hue - h * 0.33333f, rc * 0.3333f},
        {0.5f, hue, h},
        {0.66666f, hue + h * 0.33333f, rc * 0.6666f},
        {0.83333f, hue + h * 0.66666f, rc * 0.8333f},
        {1.0f, hue + h, rc},
    };
    std::vector<ps::GradientColorKey> colorKeys;
    colorKeys.reserve(std::size(rows));
    for (const Row& r : rows) colorKeys.push_back({Color::HSVToRGB(r.hue, saturation + r.rise, value + r.rise), r.time});
    // Opacity 0.8 with random 0.5 runs from 0.4 to 1, the upper end being cut from 1.2. Each end
    // needs one clamp only, as long as the inputs are not negative.
    std::vector<ps::GradientAlphaKey> alphaKeys = {
        {std::max(0.0f, (1.0f - opacityRandom) * opacity), 0.0f},
        {std::min(1.0f, (1.0f + opacityRandom) * opacity), 1.0f},
    };
    // Colour and alpha share one time axis, so an early point of the gradient has the low hue, the
    // low rise and the low alpha together.
    return ps::Gradient(std::move(colorKeys), std::move(alphaKeys));
}
