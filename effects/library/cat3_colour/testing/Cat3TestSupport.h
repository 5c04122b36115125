#pragma once
// Helpers of the category-3 family tests (built into test_effects_cat3_colour): the shared family
// test helpers (fixtures, effects by key, rendering, schema checks, draw recording) under cat3test.
#include "support/EffectFamilyTestSupport.h"

namespace cat3test {
using namespace efftest;
}  // namespace cat3test

// ---- colour effects: colour and vector values as a host sets them, CPU colour references -------

#include <cmath>

#include "platform/math/Color.h"

namespace cat3test {

inline void SetColor(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(Param(key, ET::ETParamType::Color, c));
}
inline void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ET::ETParamType::Vector4, v));
}

// A pixel as four channels in 0..1.
using Rgba = std::array<double, 4>;

// The image with every pixel p replaced by fn(p), channels rounded to bytes.
inline Image MapPixels(const Image& in, const std::function<Rgba(const Rgba&)>& fn) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const Rgba p{in.at(x, y, 0) / 255.0, in.at(x, y, 1) / 255.0, in.at(x, y, 2) / 255.0, in.at(x, y, 3) / 255.0};
        const Rgba r = fn(p);
        std::array<int, 4> out{};
        for (size_t k = 0; k < 4; ++k) out[k] = static_cast<int>(std::lround(std::clamp(r[k], 0.0, 1.0) * 255.0));
        return out;
    });
}

// The fixtures a per-pixel colour effect is checked on: a flat 64x64 image of `c`, the single
// bright pixel and the colour gradient with its alpha pattern.
inline std::vector<Image> ColourFixtures(std::array<int, 4> c) { return {Flat(64, 64, c), BrightPixelFixture(), GradientFixture()}; }

inline double Luma601(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

// Hue in [0, 1) (0 red, 1/3 green, 2/3 blue), saturation and value; a grey has hue and saturation 0.
inline std::array<double, 3> RgbToHsv(double r, double g, double b) {
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    double h = 0;
    if (d > 0) {
        if (mx == r) h = (g - b) / d;
        else if (mx == g) h = 2 + (b - r) / d;
        else h = 4 + (r - g) / d;
        h /= 6;
        h -= std::floor(h);
    }
    return {h, mx > 0 ? d / mx : 0, mx};
}
// The sector construction of HSV: chroma C = v s, X = C (1 - |(6h mod 2) - 1|), plus m = v - C.
inline std::array<double, 3> HsvToRgb(double h, double s, double v) {
    const double hh = (h - std::floor(h)) * 6, c = v * s, x = c * (1 - std::abs(std::fmod(hh, 2.0) - 1)), m = v - c;
    const int sector = static_cast<int>(hh) % 6;
    const std::array<std::array<double, 3>, 6> t{{{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}}};
    return {t[static_cast<size_t>(sector)][0] + m, t[static_cast<size_t>(sector)][1] + m, t[static_cast<size_t>(sector)][2] + m};
}
// HSL: the HSV hue, lightness (max + min) / 2, saturation (max - min) / (1 - |2l - 1|).
inline std::array<double, 3> RgbToHsl(double r, double g, double b) {
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), l = (mx + mn) / 2, d = mx - mn;
    return {RgbToHsv(r, g, b)[0], d > 0 ? d / (1 - std::abs(2 * l - 1)) : 0, l};
}
inline std::array<double, 3> HslToRgb(double h, double s, double l) {
    const double c = (1 - std::abs(2 * l - 1)) * s;
    const auto k = HsvToRgb(h, 1, 1);  // the pure hue, channels in 0..1
    return {l + c * (k[0] - 0.5), l + c * (k[1] - 0.5), l + c * (k[2] - 0.5)};
}

}  // namespace cat3test
