#pragma once
// Shared by the channel remap tests (3_35_0 RGB, 3_36_0 HSV): their fixtures and the check that the
// default selections write the input back exactly in one draw of pass 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace cat3test {

// 48 x 64: colour ramps inside an opaque disc, transparent (with colour) outside, a soft rim.
inline Image RemapAlphaDisc() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        const int d2 = (x - 24) * (x - 24) + (y - 32) * (y - 32);
        const int a = d2 < 18 * 18 ? 255 : d2 < 21 * 21 ? 140 : 0;
        return {x * 5, y * 4, 255 - x * 3 - y, a};
    });
}

inline std::vector<Image> RemapFixtures() {
    return {GradientFixture(), RemapAlphaDisc(), Flat(64, 48, {10, 200, 90, 33})};
}

// The effect of `key` at its loaded defaults copies every fixture exactly, alpha included.
inline void ExpectRemapDefaultsCopyExactly(const std::string& key) {
    auto e = MakeLoaded(key);
    for (const Image& in : RemapFixtures()) {
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*e, in), in);
        EXPECT_EQ(rec.size(), 1u);
        if (rec.size() == 1) {
            EXPECT_EQ(rec[0].pass, 0);
        }
    }
}

}  // namespace cat3test
