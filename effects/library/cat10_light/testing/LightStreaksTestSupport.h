#pragma once
// Helpers of the halo-ray and speed-line tests: frame contexts, 64 x 64 fixtures, the streak
// records read from an effect's material, and where the light an effect added is strongest.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/math/Matrix4x4.h"
#include "support/EffectFamilyTestSupport.h"

namespace lightstreaktest {

using efftest::Image;

// The frame context of a host playing a clip at fps, at frame `frame`.
inline void AtFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, bool showUIDots = false) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.ShowUIDots = showUIDots;
    ctx.PreviewSize = {64, 64};
    e.SetFPSParameter(ctx);
}

// 64 x 64, opaque: a dark diagonal colour ramp.
inline Image DarkGradient() {
    return efftest::MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        return {x / 2, y / 2, (x + y) / 4, 255};
    });
}

// 64 x 64, opaque: a photo-like picture, dim soft blobs with a fine texture.
inline Image DimPhoto() {
    return efftest::MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        const double a = std::exp(-((x - 16) * (x - 16) + (y - 48) * (y - 48)) / 200.0);
        const double b = std::exp(-((x - 50) * (x - 50) + (y - 12) * (y - 12)) / 300.0);
        const int t = ((x * 7 + y * 13) % 5) * 2;
        return {static_cast<int>(20 + 40 * a) + t, static_cast<int>(25 + 30 * b) + t,
                static_cast<int>(30 + 25 * a + 20 * b), 255};
    });
}

// The streak records the effect last wrote.
inline std::vector<orvik::Matrix4x4> Records(const ET::ETEffect& e) {
    return e.GetMatMatrixArray(ET::ETShaderFactory::P_ParamData);
}

// Per pixel, the summed absolute channel change from `in` to `out`.
inline std::vector<int> Change(const Image& in, const Image& out) {
    std::vector<int> d(static_cast<size_t>(in.w * in.h), 0);
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            for (int c = 0; c < 3; ++c) d[static_cast<size_t>(y * in.w + x)] += std::abs(int(out.at(x, y, c)) - int(in.at(x, y, c)));
    return d;
}

// The largest change over the pixels whose centres lie between r0 and r1 pixels from the point p
// (0..1 texture space; rows bottom-up as the images are).
inline int MaxChangeInRing(const Image& in, const Image& out, double px, double py, double r0, double r1) {
    const std::vector<int> d = Change(in, out);
    int best = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const double r = std::hypot(x + 0.5 - px * in.w, y + 0.5 - py * in.h);
            if (r >= r0 && r < r1) best = std::max(best, d[static_cast<size_t>(y * in.w + x)]);
        }
    return best;
}

// The mean change over the pixels whose centres lie between r0 and r1 pixels from p.
inline double MeanChangeInRing(const Image& in, const Image& out, double px, double py, double r0, double r1) {
    const std::vector<int> d = Change(in, out);
    double sum = 0;
    int count = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const double r = std::hypot(x + 0.5 - px * in.w, y + 0.5 - py * in.h);
            if (r >= r0 && r < r1) {
                sum += d[static_cast<size_t>(y * in.w + x)];
                ++count;
            }
        }
    return count ? sum / count : 0.0;
}

// The rotation record (cos a, sin(-a), -a, angle) of a streak at `angle` degrees started at -90
// degrees clockwise: a = (angle - 90) mod 360 (the sign of the dividend) in radians.
inline std::array<double, 4> ExpectedRotation(double angle) {
    const double a = std::fmod(angle - 90.0, 360.0) * 3.14159265358979323846 / 180.0;
    return {std::cos(a), std::sin(-a), -a, angle};
}

inline void ExpectRotationRow(const orvik::Matrix4x4& m, double angle, double tol = 2e-5) {
    const auto r = ExpectedRotation(angle);
    EXPECT_NEAR(m(1, 0), r[0], tol);
    EXPECT_NEAR(m(1, 1), r[1], tol);
    EXPECT_NEAR(m(1, 2), r[2], tol * 10);
    EXPECT_NEAR(m(1, 3), r[3], tol * 100);
}

}  // namespace lightstreaktest
