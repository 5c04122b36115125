#pragma once
// SeededRandom: the runtime's seeded source of uniformly distributed doubles in [0, 1). One 32-bit
// seed gives one sequence, the same on every run, compiler and standard library: the engine is
// std::mt19937 (whose output the standard fixes), and a double is made from two of its outputs
// by a fixed 53-bit conversion ((a >> 5) * 2^26 + (b >> 6)) / 2^53, not by a standard
// distribution (whose sequence differs between libraries). The unseeded form takes its seed from
// std::random_device.
#include <cstdint>
#include <random>

namespace orvik {

class SeededRandom {
public:
    // A generator seeded from the system's entropy source.
    SeededRandom();
    explicit SeededRandom(std::int32_t seed);

    // The next number of the sequence, uniform in [0, 1), a multiple of 2^-53.
    double NextDouble();

private:
    std::mt19937 engine_;
};

}  // namespace orvik
