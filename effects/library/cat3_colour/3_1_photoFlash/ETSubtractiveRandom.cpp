/*
 * Seeds a 55-slot table and then draws doubles from it. The constructor does all the mixing up
 * front; NextDouble overwrites one slot per draw, so a result depends on how many draws came
 * before it.
 */
#include "effects/library/cat3_colour/3_1_photoFlash/ETSubtractiveRandom.h"

#include <cstddef>
#include <limits>

namespace ET {

namespace {

constexpr std::int32_t kModulus = std::numeric_limits<std::int32_t>::max();  // 2^31 - 1
constexpr std::int32_t kSeedBase = 161803398;

// a - b and a + b in 32-bit two's-complement, wrapping on overflow.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined in C++, so the difference is taken on unsigned values, which
    // wrap.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
// a - b, plus the modulus when that is negative.
std::int32_t SubMod(std::int32_t a, std::int32_t b) {
    const std::int32_t d = WrapSub(a, b);
    return d < 0 ? WrapAdd(d, kModulus) : d;
}

}  // namespace

ETSubtractiveRandom::ETSubtractiveRandom(std::int32_t seed) {
    const std::int32_t magnitude = seed == std::numeric_limits<std::int32_t>::min() ? kModulus : (seed < 0 ? -seed : seed);
    std::int32_t mj = kSeedBase - magnitude;
    table_[55] = mj;
    std::int32_t mk = 1;
    for (std::size_t i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 .. 54 reaches slots 21, 42, 8 and so on once each,
        // never slot 0.
        const std::size_t ii = (21 * i) % 55;
        table_[ii] = mk;
        mk = SubMod(mj, mk);
        mj = table_[ii];
    }
    // Reduced in place, so slot order matters: slot 25 subtracts slot 1, which this round has
    // already changed.
    for (int k = 0; k < 4; ++k)
        for (std::size_t i = 1; i < 56; ++i) table_[i] = SubMod(table_[i], table_[1 + (i + 30) % 55]);
}

double ETSubtractiveRandom::NextDouble() {
    if (++next_ >= 56) next_ = 1;
    if (++nextP_ >= 56) nextP_ = 1;
    std::int32_t r = WrapSub(table_[next_], table_[nextP_]);
    // A difference of 2^31 - 1 would scale to 1, outside the half-open range.
    if (r == kModulus) --r;
    if (r < 0) r = WrapAdd(r, kModulus);
    table_[next_] = r;
    return r * (1.0 / kModulus);
}

}  // namespace ET
