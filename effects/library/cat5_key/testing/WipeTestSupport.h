#pragma once
// Tests of the wipes and the flicker (5_14, 5_15, 5_21, 5_22): the opaque gradient they are drawn
// on, and the check that every key draws on both fixtures without inventing colour.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace wipetest {

using efftest::Image;
using cat5test::SetFrame;
using cat5test::SetVector;
inline constexpr double kPi = 3.141592653589793;

inline Image OpaqueGradient(int w, int h) {
    return efftest::MakeImage(w, h, [](int x, int y) -> std::array<int, 4> { return {x * 15, y * 25, 200 - x * 5, 255}; });
}

// Each key, loaded with its defaults at frame 4 of 30 fps, renders the gradient fixture and a 24x10
// opaque gradient (status Rendered, no temporary held) at the input's size; colour is never
// invented: every pixel keeps its colour or becomes transparent.
inline void ExpectEveryKeyRendersBothFixtures(std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        for (const Image& fixture : {efftest::GradientFixture(), OpaqueGradient(24, 10)}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = efftest::MakeLoaded(key);
            SetFrame(*e, 30, 4);
            const Image out = efftest::RenderRoot(*e, fixture);  // status Rendered, no temporary held
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
            // Colour is never invented: every pixel keeps its colour or becomes transparent.
            for (int y = 0; y < out.h; ++y)
                for (int x = 0; x < out.w; ++x)
                    if (out.at(x, y, 3) == fixture.at(x, y, 3)) {
                        for (int c = 0; c < 3; ++c) ASSERT_EQ(out.at(x, y, c), fixture.at(x, y, c));
                    }
        }
}

}  // namespace wipetest
