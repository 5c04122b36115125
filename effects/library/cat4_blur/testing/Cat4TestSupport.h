#pragma once
// Helpers of the category-4 family tests (built into test_effects_cat4_blur): the shared family
// test helpers (fixtures, effects by key, rendering, schema checks, draw recording) under cat4test,
// and a premultiplied image comparison.
#include <cmath>

#include <gtest/gtest.h>

#include "support/EffectFamilyTestSupport.h"

namespace cat4test {
using namespace efftest;

// Alpha within `tolerance` levels, and colour premultiplied by alpha (rgb x a / 255) within
// `tolerance`: where a pixel is all but transparent its straight colour carries no information.
inline void ExpectNearPremultiplied(const Image& got, const Image& want, int tolerance) {
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    int misses = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x)
            for (int c = 0; c < 4; ++c) {
                auto value = [&](const Image& img) {
                    return c == 3 ? double(img.at(x, y, 3)) : img.at(x, y, c) * (img.at(x, y, 3) / 255.0);
                };
                const double d = std::abs(value(got) - value(want));
                if (d > tolerance && ++misses <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << ": got " << value(got)
                                  << ", want " << value(want) << " (premultiplied)";
            }
    EXPECT_EQ(misses, 0);
}
}  // namespace cat4test
