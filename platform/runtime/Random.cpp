#include "platform/runtime/Random.h"

namespace orvik {

std::uint64_t Random::NextUInt64() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::Value() { return static_cast<float>(NextUInt64() >> 40) * (1.0f / 16777216.0f); }

}  // namespace orvik
