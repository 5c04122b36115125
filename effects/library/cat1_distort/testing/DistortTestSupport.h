#pragma once
// Helpers shared by the category's test support headers: the linear-filtered read of a picture as
// the GPU does it (edge texels repeated, or transparent outside [0, 1]^2), the two smooth fixtures
// several families render on, and Vector4 / colour parameters as a host layer sets them.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "support/EffectFamilyTestSupport.h"

namespace distorttest {

using efftest::Image;
using Rgba = std::array<double, 4>;

// The read of a linear-filtered, edge-clamped texture at texture point (u, v) (rows bottom-up, v
// up), every channel in levels 0..255.
inline Rgba Bilinear(const Image& img, double u, double v) {
    const double x = u * img.w - 0.5, y = v * img.h - 0.5;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto at = [&](int tx, int ty, int c) {
        return double(img.at(std::clamp(tx, 0, img.w - 1), std::clamp(ty, 0, img.h - 1), c));
    };
    Rgba r{};
    for (int c = 0; c < 4; ++c)
        r[static_cast<size_t>(c)] = (at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx) * (1 - fy) +
                                    (at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx) * fy;
    return r;
}

// The same read, transparent outside [0, 1]^2.
inline Rgba BilinearInside(const Image& img, double u, double v) {
    if (u < 0 || u > 1 || v < 0 || v > 1) return {0, 0, 0, 0};
    return Bilinear(img, u, v);
}

// The category's picture `name` ("ET_Noise256", ...) as the host loads it from the resource root:
// rows turned bottom-up, RGBA.
inline Image PictureByName(const std::string& name) {
    orvik::Image decoded = orvik::DecodeImage(orvik::Resources::LoadBytes(name, "png"),
                                              orvik::Resources::ResolvePath(name, "png").string());
    orvik::FlipRows(decoded);
    return Image{decoded.width, decoded.height, decoded.pixels};
}

// Smooth pictures (a read a little off its point changes little): 64 x 48 opaque and 48 x 64 with
// alpha.
inline Image Smooth64x48() {
    return efftest::MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        return {20 + x * 3, 230 - y * 4, 100 + (x + y) * 2, 255};
    });
}
inline Image SmoothAlpha48x64() {
    return efftest::MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 5, y * 4, 255 - x * 2 - y, 80 + x * 2 + y};
    });
}

inline void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(efftest::Param(key, ET::ETParamType::Vector4, v));
}
inline void SetColor(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(efftest::Param(key, ET::ETParamType::Color, c));
}

}  // namespace distorttest
