#pragma once
// ETSubtractiveRandom: Knuth's subtractive generator of doubles in [0, 1), with a fixed seeding, so
// a seed gives the same sequence on every run and device.
//
// The state is 55 integers (slots 1..55 of a 56-entry table) and two cursors 21 apart. Seeding:
// mj = 161803398 - |seed| (|-2^31| taken as 2^31 - 1) goes to slot 55; the other slots are filled
// in the order 21 i mod 55 with a running difference, then every slot is reduced four times by the
// slot 31 further on. A draw advances both cursors (56 wraps to 1), stores the difference of their
// slots (held to 0 .. 2^31 - 2) and returns it over 2^31 - 1. All table arithmetic is 32-bit
// two's-complement, wrapping on overflow (a seed of large magnitude does overflow while seeding).
#include <array>
#include <cstddef>
#include <cstdint>

namespace ET {

class ETSubtractiveRandom {
public:
    explicit ETSubtractiveRandom(std::int32_t seed);

    // The next number of the sequence, in [0, 1).
    double NextDouble();

private:
    std::array<std::int32_t, 56> table_{};
    std::size_t next_ = 0;
    std::size_t nextP_ = 21;
};

}  // namespace ET
