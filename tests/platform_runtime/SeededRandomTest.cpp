// orvik::SeededRandom: a fixed sequence per seed, independent of the standard library's
// distributions.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/runtime/SeededRandom.h"

namespace seeded_random_test {
namespace {

// Advances the caller's generator by n draws, so a second call on the same one continues the
// sequence instead of repeating it.
std::vector<double> Draws(orvik::SeededRandom& r, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(r.NextDouble());
    return out;
}

TEST(SeededRandomTest, FirstDrawOfTheDefaultMersenneSeedIsItsFirstTwoOutputsJoined) {
    // std::mt19937 seeded with 5489 starts 3499211612, 581869302 (fixed by the standard);
    // ((3499211612 >> 5) * 2^26 + (581869302 >> 6)) / 2^53 = 0.8147236863931789.
    orvik::SeededRandom r(5489);
    EXPECT_DOUBLE_EQ(r.NextDouble(), 0.8147236863931789);
    // The next draw uses the third and fourth outputs.
    std::mt19937 reference(5489u);
    // These two calls discard the outputs that the first draw used up.
    reference();
    reference();
    // The shifts keep the top 27 and 26 bits of two 32-bit outputs. Joined they form a 53-bit
    // integer, which a double holds exactly, so the comparison below can be exact.
    const std::uint32_t a = reference() >> 5, b = reference() >> 6;
    EXPECT_EQ(r.NextDouble(), (a * 67108864.0 + b) / 9007199254740992.0);
}

TEST(SeededRandomTest, EqualSeedsRepeatOtherSeedsDifferAndNegativeSeedsWork) {
    orvik::SeededRandom a(233), b(233), c(222), d(-7), e(-7);
    const std::vector<double> da = Draws(a, 16);
    // Compared with the stored draws, since a has already moved on.
    EXPECT_EQ(da, Draws(b, 16));
    EXPECT_NE(da, Draws(c, 16));
    EXPECT_EQ(Draws(d, 16), Draws(e, 16));
}

TEST(SeededRandomTest, DrawsStayInTheHalfOpenUnitRangeAndSpreadOverIt) {
    orvik::SeededRandom r(0);
    int low = 0, high = 0;
    double sum = 0.0;
    // The standard error of the mean is about 0.289 / sqrt(20000) = 0.002, so the 0.01 tolerances
    // below leave about five of them.
    constexpr int kN = 20000;
    for (int i = 0; i < kN; ++i) {
        const double v = r.NextDouble();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        sum += v;
        // The comparison adds 0 or 1, which counts the draws in the lowest tenth.
        low += v < 0.1;
        high += v >= 0.9;
    }
    EXPECT_NEAR(sum / kN, 0.5, 0.01);
    EXPECT_NEAR(low / double(kN), 0.1, 0.01);
    EXPECT_NEAR(high / double(kN), 0.1, 0.01);
}

TEST(SeededRandomTest, UnseededGeneratorsDrawFromTheUnitRange) {
    // No seed is given, so only the range is checked, not particular values.
    orvik::SeededRandom r;
    for (int i = 0; i < 100; ++i) {
        const double v = r.NextDouble();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
}

}  // namespace
}  // namespace seeded_random_test
