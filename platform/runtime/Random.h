#pragma once
// Random: a seeded pseudo-random generator (the runtime's random source for code that wants a
// repeatable sequence). The same seed gives the same sequence on every run and platform; separate
// instances do not share state.
//
// The sequence is splitmix64 over a 64-bit state that starts at the seed (sign-extended for a
// negative seed); Value() takes the top 24 bits of the next output, so it is a multiple of 2^-24 in
// [0, 1).
#include <cstdint>

namespace orvik {

class Random {
public:
    // The seed of the process-wide instance: fixed, so a process draws the same numbers on every
    // run (renders that take their scatter from it repeat byte for byte).
    static constexpr std::int32_t kGlobalSeed = 0;

    explicit Random(std::int32_t seed = 0) { InitState(seed); }

    // The process-wide generator, seeded with kGlobalSeed at its first use. Main thread only (it
    // is not locked).
    static Random& Global();
    // Global().Range(min, max): the next number of the process-wide sequence in [min, max).
    static float GlobalRange(float min, float max) { return Global().Range(min, max); }

    // Restarts the sequence from the seed.
    void InitState(std::int32_t seed) { state_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)); }

    // The next 64 bits of the sequence.
    std::uint64_t NextUInt64();
    // The next number in [0, 1).
    float Value();
    // The next number in [min, max) (min when the two are equal).
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // The next number in the closed range [min, max]: the top 24 bits of the next output over
    // 2^24 - 1, so both ends can come out (min when the two are equal).
    float RangeInclusive(float min, float max);
    // The next integer in the half-open range [min, max), each value equally likely; min when
    // max <= min.
    std::int32_t RangeInt(std::int32_t min, std::int32_t max);

private:
    std::uint64_t state_ = 0;
};

}  // namespace orvik
