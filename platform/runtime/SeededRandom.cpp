/*
 * Joins two outputs of a 32-bit Mersenne Twister into each double.
 */
#include "platform/runtime/SeededRandom.h"

namespace orvik {

SeededRandom::SeededRandom() : engine_(std::random_device{}()) {}

// Negative seeds wrap modulo 2^32, so -1 seeds the engine with 4294967295.
SeededRandom::SeededRandom(std::int32_t seed) : engine_(static_cast<std::uint32_t>(seed)) {}

double SeededRandom::NextDouble() {
    const std::uint32_t a = engine_() >> 5;  // 27 bits
    const std::uint32_t b = engine_() >> 6;  // 26 bits
    return (static_cast<double>(a) * 67108864.0 + static_cast<double>(b)) * (1.0 / 9007199254740992.0);
}

}  // namespace orvik
