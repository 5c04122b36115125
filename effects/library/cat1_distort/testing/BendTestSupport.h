#pragma once
// Helpers of the tests of the geometry families (fold, card wipe, page turn, curl, curl circle,
// tunnels): the shared family helpers under bendtest, the two fixtures every key renders on, a CPU
// bilinear read of an image, frame contexts and vector comparisons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace bendtest {
using namespace efftest;

// Fixture 1: 16x16 smooth opaque gradient (red along x, green along y), so a bilinear read between
// texels is the linear blend of its neighbours.
inline Image SmoothGradient() {
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> { return {20 + 14 * x, 30 + 13 * y, 200 - 6 * x, 255}; });
}

// Fixture 2: 24x16 gradient with alpha and a checker on blue (every pixel differs from its
// neighbours in some channel).
inline Image CheckerWithAlpha() {
    return MakeImage(24, 16, [](int x, int y) -> std::array<int, 4> {
        return {10 + 10 * x, 240 - 14 * y, ((x / 4 + y / 4) % 2) ? 220 : 40, 120 + 8 * y};
    });
}

// The read of a linear-filtered, edge-clamped texture at (u, v), every channel as a double.
using distorttest::Bilinear;

// Destroys the free textures of the temporary pool: it hands a request any free texture a few pixels
// off the size asked for, so a test that renders pictures of several sizes through an effect with
// temporaries starts each size with an empty pool.
inline void EmptyTemporaryPool() { ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked); }

// The largest channel difference between pixel (x, y) of img and the expected colour.
inline double PixelError(const Image& img, int x, int y, const std::array<double, 4>& want) {
    double d = 0;
    for (int c = 0; c < 4; ++c) d = std::max(d, std::fabs(img.at(x, y, c) - want[static_cast<size_t>(c)]));
    return d;
}

// A frame context: frame index, frame rate and preview size; nothing else set.
inline ET::ETEffect_Ability_FPS_Struct Frame(std::int64_t frame = 0, std::int32_t fps = 30, orvik::Vector2Int preview = {}) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.PreviewSize = preview;
    return ctx;
}

inline void ExpectVector(const orvik::Vector4& got, const orvik::Vector4& want, float tolerance = 1e-6f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
    EXPECT_NEAR(got.w, want.w, tolerance);
}

// The text of the exception that fn throws, "<no exception>" when it throws none.
template <class Fn>
std::string ThrownText(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no exception>";
}

}  // namespace bendtest
