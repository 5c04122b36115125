#pragma once
// Limits on the particle layer's numeric keys, checked where a key is read so that no value
// reaches an integer conversion, an integer product or an allocation size unchecked. A value
// outside its limit is refused with an InvalidDataError that names the key, the value and the
// limit.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/NumberText.h"
#include "common/debug/IOExtension.h"
#include "platform/particles/ParticleSystem.h"

namespace ZRParticleLimits {

// "PARTICLE_MAX_COUNT": the simulation's own cap.
inline constexpr std::int32_t kMaxParticleCount = orvik::particles::kMaxParticlesLimit;
// "PARTICLE_STYLE_DESC": tiles per side of a texture sheet (16-pixel tiles of a 16384 texture).
inline constexpr int kMaxSheetTilesPerSide = 1024;
// "PARTICLE_SHAPE_HELPER_COUNT": the guide's resolution factor (20 points per unit).
inline constexpr float kMaxGuidePointMultiplier = 100.0f;

// How a refusal names the particle layer `guid`: "particle layer 'sparks': " ("particle layer: "
// without a guid).
inline std::string LayerNamed(std::string_view guid) {
    if (guid.empty()) return "particle layer: ";
    return "particle layer '" + std::string(guid) + "': ";
}

inline std::string NumberText(float v) { return orvik::NumberText::FormatShortest(v); }

// The failure for `key` holding `value`, which is not `limit` (e.g. "a whole number from 0 to 9").
[[noreturn]] inline void Refuse(std::string_view prefix, std::string_view key, std::string_view value,
                                std::string_view limit) {
    throw InvalidDataError(std::string(prefix) + "\"" + std::string(key) + "\" " + std::string(value) + ": must be " +
                           std::string(limit));
}

}  // namespace ZRParticleLimits
