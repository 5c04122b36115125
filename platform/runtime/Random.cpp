/*
 * Each draw advances the single 64-bit state by one step, so results depend on the order of calls
 * as well as the seed.
 */
#include "platform/runtime/Random.h"

namespace orvik {

Random& Random::Global() {
    static Random global(kGlobalSeed);
    return global;
}

std::uint64_t Random::NextUInt64() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A float holds 24 bits exactly, so the largest result is 1 - 2^-24 and rounding cannot reach 1.
float Random::Value() { return static_cast<float>(NextUInt64() >> 40) * (1.0f / 16777216.0f); }

float Random::RangeInclusive(float min, float max) {
    const double u = static_cast<double>(NextUInt64() >> 40) / 16777215.0;
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * u);
}

std::int32_t Random::RangeInt(std::int32_t min, std::int32_t max) {
    // Returns without drawing, so an empty range leaves the sequence where it was.
    if (max <= min) return min;
    // Widened to 64 bits because max - min can exceed an int32. With span 6, top bits of
    // 0x80000000 pick 3.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // The top 32 bits scaled to the span (multiply-high): uniform up to a bias below 2^-32 x span.
    const std::uint64_t pick = ((NextUInt64() >> 32) * span) >> 32;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

}  // namespace orvik
