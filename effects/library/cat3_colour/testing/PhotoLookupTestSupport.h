#pragma once
// CPU side of the 64-level colour lookup for the tests of the lookup effects: a lookup image
// seen top row first, the trilinear read of a colour, and the mix by strength and direction.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace cat3test {

// A lookup image seen as an image (top row first): levels - 1 = top, tiles of (top + 1) texels
// square, `tiles` to a row; tile b holds blue level b, red grows right and green downward.
struct LookupImage {
    int top = 63, tiles = 8, w = 512, h = 512;
    std::function<std::array<double, 3>(int x, int yFromTop)> texel;  // channels 0..1
};

inline std::array<double, 3> LookupTexel(const LookupImage& l, int tile, int r, int g) {
    const int n = l.top + 1;
    return l.texel((tile % l.tiles) * n + r, (tile / l.tiles) * n + g);
}

// Trilinear between the eight texels around c.
inline std::array<double, 3> LookupColour(const LookupImage& l, const std::array<double, 3>& c) {
    std::array<double, 3> p{};
    for (size_t k = 0; k < 3; ++k) p[k] = std::clamp(c[k], 0.0, 1.0) * l.top;
    const int r0 = int(std::floor(p[0])), g0 = int(std::floor(p[1])), b0 = int(std::floor(p[2]));
    const int r1 = std::min(r0 + 1, l.top), g1 = std::min(g0 + 1, l.top), b1 = std::min(b0 + 1, l.top);
    const double fr = p[0] - r0, fg = p[1] - g0, fb = p[2] - b0;
    auto tileRead = [&](int b) {
        const auto c00 = LookupTexel(l, b, r0, g0), c10 = LookupTexel(l, b, r1, g0);
        const auto c01 = LookupTexel(l, b, r0, g1), c11 = LookupTexel(l, b, r1, g1);
        std::array<double, 3> out{};
        for (size_t k = 0; k < 3; ++k) {
            const double lo = c00[k] + (c10[k] - c00[k]) * fr, hi = c01[k] + (c11[k] - c01[k]) * fr;
            out[k] = lo + (hi - lo) * fg;
        }
        return out;
    };
    const auto lo = tileRead(b0), hi = tileRead(b1);
    std::array<double, 3> out{};
    for (size_t k = 0; k < 3; ++k) out[k] = lo[k] + (hi[k] - lo[k]) * fb;
    return out;
}

// c + w k (L - c) per colour channel, alpha kept: k = +1 grades, k = -1 mirrors the grade.
inline Rgba LookupMix(const LookupImage& l, const Rgba& c, double w, double k) {
    const auto lut = LookupColour(l, {c[0], c[1], c[2]});
    return {c[0] + w * k * (lut[0] - c[0]), c[1] + w * k * (lut[1] - c[1]), c[2] + w * k * (lut[2] - c[2]), c[3]};
}

}  // namespace cat3test
