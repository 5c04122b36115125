#pragma once
// CPU references for the category-4 family tests: a bilinear, edge-clamped read of an RGBA8
// image as the GPU's sampler does it (texel centres at (i + 0.5) / size, rows bottom-up), in
// 0..1 floats, and the comparison of a rendered image with a float reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "render/ZRTempRTManager.h"
#include "support/EffectFamilyTestSupport.h"

namespace cat4test {

using Rgba = std::array<double, 4>;

// Bilinear, clamped read of `img` at (u, v) in UV.
inline Rgba SampleBilinear(const efftest::Image& img, double u, double v) {
    const double x = u * img.w - 0.5, y = v * img.h - 0.5;
    const double fx = std::floor(x), fy = std::floor(y);
    const double tx = x - fx, ty = y - fy;
    auto texel = [&](int i, int j, int c) {
        i = std::clamp(i, 0, img.w - 1);
        j = std::clamp(j, 0, img.h - 1);
        return img.at(i, j, c) / 255.0;
    };
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    Rgba out{};
    for (int c = 0; c < 4; ++c) {
        const double bottom = texel(x0, y0, c) * (1 - tx) + texel(x0 + 1, y0, c) * tx;
        const double top = texel(x0, y0 + 1, c) * (1 - tx) + texel(x0 + 1, y0 + 1, c) * tx;
        out[static_cast<size_t>(c)] = bottom * (1 - ty) + top * ty;
    }
    return out;
}

// The image that fn gives for every pixel centre (u, v), rounded to 8 bits.
inline efftest::Image ReferenceImage(int w, int h, const std::function<Rgba(double, double)>& fn) {
    efftest::Image img{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w * h * 4))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = fn((x + 0.5) / w, (y + 0.5) / h);
            for (int k = 0; k < 4; ++k)
                img.at(x, y, k) = efftest::Byte(static_cast<int>(std::lround(c[static_cast<size_t>(k)] * 255.0)));
        }
    return img;
}

// Every channel of every pixel within `tolerance` levels; reports the first few misses.
inline void ExpectNear(const efftest::Image& got, const efftest::Image& want, int tolerance) {
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    int misses = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x)
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(static_cast<int>(got.at(x, y, c)) - static_cast<int>(want.at(x, y, c)));
                if (d > tolerance && ++misses <= 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << ": got "
                                  << int(got.at(x, y, c)) << ", want " << int(want.at(x, y, c));
                }
            }
    EXPECT_EQ(misses, 0);
}

// Temporaries of effects that the pool still counts as held.
inline int HeldEffectTemporariesInPool() {
    const std::string listing = ZRTempRTManager::Instance().GetStrTemp();
    int held = 0;
    for (size_t at = listing.find("Effect_Temp"); at != std::string::npos; at = listing.find("Effect_Temp", at + 1))
        if (listing.compare(at, 19, "Effect_Temp-Release") != 0) ++held;
    return held;
}

}  // namespace cat4test
