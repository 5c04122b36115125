#pragma once
// Tests of the band transitions (the stripe transition 5_18 and the blinds 5_20): the opaque
// gradient they are drawn on and the check that every key draws something on both fixtures.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "support/EffectFamilyTestSupport.h"

namespace bandtest {

using efftest::Image;

inline Image OpaqueGradient(int w, int h) {
    return efftest::MakeImage(w, h, [](int x, int y) -> std::array<int, 4> {
        return {40 + x * 5, 30 + y * 10, 220 - x * 4, 255};
    });
}

// Each key, loaded with its defaults, renders the gradient fixture and a 24x10 opaque gradient
// (status Rendered, no temporary held) at the input's size and visibly changed.
inline void ExpectEveryKeyRendersBothFixtures(std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        for (const Image& fixture : {efftest::GradientFixture(), OpaqueGradient(24, 10)}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = efftest::MakeLoaded(key);
            const Image out = efftest::RenderRoot(*e, fixture);  // status Rendered, no temporary held
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
            EXPECT_GT(efftest::MaxDifference(out, fixture), 10) << "the defaults draw stripes or slats";
        }
}

}  // namespace bandtest
