#pragma once
// CPU references of resampling shaders for the category-3 tests: images of doubles and the GPU's
// bilinear read with clamped edges, so a test can follow a chain of draws pass by pass; and a
// colour checkerboard fixture.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace cat3test {

// 64 x 48 checkerboard of two colours (8-pixel squares) with a translucent square (alpha 90).
inline Image ColourCheckerboard() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
        const int a = (x >= 20 && x < 40 && y >= 10 && y < 30) ? 90 : 255;
        return dark ? std::array<int, 4>{30, 70, 140, a} : std::array<int, 4>{230, 180, 20, a};
    });
}

// Pixels as channels in 0..1, rows in the order of Image (row 0 at v = 0).
struct FImage {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Rgba& at(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }
    const Rgba& at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

inline FImage ToFloat(const Image& in) {
    FImage f{in.w, in.h, std::vector<Rgba>(static_cast<size_t>(in.w * in.h))};
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            for (int c = 0; c < 4; ++c) f.at(x, y)[static_cast<size_t>(c)] = in.at(x, y, c) / 255.0;
    return f;
}

// Every channel clamped to 0..1 and rounded to a byte, as an 8-bit target stores it.
inline FImage Quantised(const FImage& in) {
    FImage q = in;
    for (Rgba& p : q.px)
        for (double& c : p) c = std::lround(std::clamp(c, 0.0, 1.0) * 255.0) / 255.0;
    return q;
}

inline Image ToImage(const FImage& f) {
    return MakeImage(f.w, f.h, [&](int x, int y) -> std::array<int, 4> {
        const Rgba& p = f.at(x, y);
        std::array<int, 4> out{};
        for (size_t k = 0; k < 4; ++k) out[k] = static_cast<int>(std::lround(std::clamp(p[k], 0.0, 1.0) * 255.0));
        return out;
    });
}

// The bilinear read at (u, v): texel centres at (i + 0.5) / w, coordinates beyond the outer
// centres take the edge texels (clamped wrapping).
inline Rgba Bilinear(const FImage& img, double u, double v) {
    const double x = std::clamp(u * img.w - 0.5, 0.0, double(img.w - 1));
    const double y = std::clamp(v * img.h - 0.5, 0.0, double(img.h - 1));
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const int x1 = std::min(x0 + 1, img.w - 1), y1 = std::min(y0 + 1, img.h - 1);
    const double fx = x - x0, fy = y - y0;
    Rgba r{};
    for (size_t c = 0; c < 4; ++c) {
        const double top = img.at(x0, y0)[c] * (1 - fx) + img.at(x1, y0)[c] * fx;
        const double bottom = img.at(x0, y1)[c] * (1 - fx) + img.at(x1, y1)[c] * fx;
        r[c] = top * (1 - fy) + bottom * fy;
    }
    return r;
}

// A w x h image whose pixel (x, y) is fn(u, v) at the pixel's centre.
template <class Fn>
FImage DrawAtCentres(int w, int h, Fn&& fn) {
    FImage out{w, h, std::vector<Rgba>(static_cast<size_t>(w * h))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.at(x, y) = fn((x + 0.5) / w, (y + 0.5) / h);
    return out;
}

}  // namespace cat3test
