#pragma once
// Test helpers of the small geometric transform families (offset, mirror flip, mirror, frame
// fill, transform blur, scale wipe): two fixtures, vector and colour parameters as a host layer
// sets them, and a CPU model of a filtered texture read, so that each family test can state the
// picture it expects from the mapping its effect documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace picturetest {

using efftest::Image;

// 32 x 16, every pixel its own colour (red by column, green by row, blue mixing both), alpha
// varying between 110 and 255.
inline Image Wide() {
    return efftest::MakeImage(32, 16, [](int x, int y) -> std::array<int, 4> {
        return {8 * x + 3, 16 * y + 5, (37 * x + 91 * y) % 256, 110 + (13 * x + 29 * y) % 146};
    });
}

// 16 x 16 opaque: column and row ramps with a 2-pixel checker on blue.
inline Image Square() {
    return efftest::MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {15 * x + 10, 250 - 15 * y, ((x / 2 + y / 2) % 2) ? 230 : 40, 255};
    });
}

using distorttest::SetColor;
using distorttest::SetVector;
using distorttest::Rgba;

inline Rgba Texel(const Image& img, int x, int y) {
    x = std::clamp(x, 0, img.w - 1);
    y = std::clamp(y, 0, img.h - 1);
    return {double(img.at(x, y, 0)), double(img.at(x, y, 1)), double(img.at(x, y, 2)), double(img.at(x, y, 3))};
}

// The bilinear read of a clamped texture at the texture point (u, v), and the same read transparent
// outside [0, 1]^2.
using distorttest::Bilinear;
using distorttest::BilinearInside;

// A w x h picture whose pixel (x, y) (bottom-up) is fn of its centre's texture point, rounded.
inline Image Picture(int w, int h, const std::function<Rgba(double u, double v)>& fn) {
    return efftest::MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
        const Rgba c = fn((x + 0.5) / w, (y + 0.5) / h);
        return {int(std::lround(c[0])), int(std::lround(c[1])), int(std::lround(c[2])), int(std::lround(c[3]))};
    });
}

// The largest channel difference over the pixels that `counts` keeps (all by default).
inline int MaxDifferenceWhere(const Image& got, const Image& want, const std::function<bool(int x, int y)>& counts = {}) {
    if (got.w != want.w || got.h != want.h) return 255;
    int d = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            if (counts && !counts(x, y)) continue;
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(got.at(x, y, c)) - int(want.at(x, y, c))));
        }
    return d;
}

// Pixel (x, y) of the image as {r, g, b, a}.
inline std::array<int, 4> PixelOf(const Image& img, int x, int y) {
    return {img.at(x, y, 0), img.at(x, y, 1), img.at(x, y, 2), img.at(x, y, 3)};
}

}  // namespace picturetest
