// orvik::PerlinNoise: smooth, deterministic 2-D gradient noise with values around 0 ... 1.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/PerlinNoise.h"

namespace perlin_noise_test {
namespace {

TEST(PerlinNoiseTest, LatticePointsGiveOneHalf) {
    // The gradient term vanishes at a lattice corner, so every integer point maps to the middle.
    for (float x : {0.0f, 1.0f, -3.0f, 17.0f, 255.0f, 256.0f})
        for (float y : {0.0f, 2.0f, -1.0f, 100.0f}) EXPECT_FLOAT_EQ(orvik::PerlinNoise(x, y), 0.5f) << x << "," << y;
}

TEST(PerlinNoiseTest, ValuesStayInTheUnitRangeVaryAndCentreOnOneHalf) {
    double sum = 0.0, minV = 1.0, maxV = 0.0;
    int n = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j) {
            const float v = orvik::PerlinNoise(i * 0.173f + 0.05f, j * 0.191f + 0.07f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            sum += v;
            minV = std::min(minV, double(v));
            maxV = std::max(maxV, double(v));
            ++n;
        }
    EXPECT_NEAR(sum / n, 0.5, 0.03);
    EXPECT_LT(minV, 0.25);  // not a near-constant field
    EXPECT_GT(maxV, 0.75);
}

TEST(PerlinNoiseTest, SamePointSameValueAndSmallStepsSmallChanges) {
    const float a = orvik::PerlinNoise(3.3f, 7.7f);
    EXPECT_EQ(a, orvik::PerlinNoise(3.3f, 7.7f));
    EXPECT_NE(orvik::PerlinNoise(3.3f, 7.7f), orvik::PerlinNoise(7.7f, 3.3f));
    // Continuity across a lattice line and inside a cell: a step of 1e-3 moves the value by
    // at most a few 1e-3 (the gradient magnitude is bounded by about 2 per unit).
    for (float x : {0.999f, 1.4f, 5.0f - 1e-4f})
        for (float y : {0.25f, 2.9995f}) {
            const float v = orvik::PerlinNoise(x, y);
            EXPECT_LT(std::fabs(orvik::PerlinNoise(x + 1e-3f, y) - v), 5e-3f) << x << "," << y;
            EXPECT_LT(std::fabs(orvik::PerlinNoise(x, y + 1e-3f) - v), 5e-3f) << x << "," << y;
        }
}

TEST(PerlinNoiseTest, TheLatticeRepeatsEvery256Units) {
    for (float x : {0.3f, 12.6f})
        for (float y : {0.8f, 40.1f})
            EXPECT_NEAR(orvik::PerlinNoise(x, y), orvik::PerlinNoise(x + 256.0f, y - 256.0f), 1e-4f);
}

}  // namespace
}  // namespace perlin_noise_test
