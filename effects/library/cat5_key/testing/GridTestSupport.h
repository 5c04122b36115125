#pragma once
// Tests of the grids (5_1, 5_57, 5_59): the opaque gradient they are drawn on and the check that
// every key renders on both fixtures (the versions without an input into a bare target).
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "support/EffectFamilyTestSupport.h"

namespace gridtest {

using efftest::Image;

inline Image OpaqueGradient(int w, int h) {
    return efftest::MakeImage(w, h, [](int x, int y) -> std::array<int, 4> { return {x * 9, y * 20, 200 - x * 4, 255}; });
}

// Each key, loaded with its defaults and "_Speed" keyframed at 2..5, renders at frame 4 of 30 fps
// (Rendered, no temporary held) at the fixture's size.
inline void ExpectEveryKeyRendersBothFixtures(std::initializer_list<const char*> keys) {
    using namespace efftest;
    for (const char* key : keys)
        for (const Image& fixture : {GradientFixture(), OpaqueGradient(24, 10)}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            SetFrameWithKeyFrames(*e, 30, 4, "_Speed", ConstantKeyFrames(2, 5));
            if (e->NeedRetain()) {  // the grid versions without an input
                auto out = MakeTarget(fixture.w, fixture.h);
                RenderInto(*e, out);
                EXPECT_EQ(ReadBack(*out).w, fixture.w);
                continue;
            }
            const Image out = RenderRoot(*e, fixture);  // Rendered, no temporary held
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
        }
}

}  // namespace gridtest
