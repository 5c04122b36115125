#pragma once
// Float colour (components nominally 0..1, not clamped) and 8-bit colour.
// Color's operator== is approximate like the vectors' (squared difference below 1e-10).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "platform/math/Mathf.h"
#include "platform/math/Vector.h"

namespace orvik {

struct Color32;

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr Color(const Color32& c);  // NOLINT: implicit like the runtime's conversion

    static const Color white, black, clear, red, green, blue, gray, yellow, cyan, magenta;

    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    constexpr float maxColorComponent() const {
        const float m = r > g ? r : g;
        return m > b ? m : b;
    }
    bool Equals(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Hue (in turns, 0..1), saturation and value of the red, green and blue of `c`; a grey has hue
    // and saturation 0, black all three 0.
    static void RGBToHSV(const Color& c, float& h, float& s, float& v) {
        v = std::max({c.r, c.g, c.b});
        const float d = v - std::min({c.r, c.g, c.b});
        s = v > 0.0f ? d / v : 0.0f;
        h = 0.0f;
        if (d > 0.0f) {
            if (v == c.r) h = (c.g - c.b) / d;
            else if (v == c.g) h = 2.0f + (c.b - c.r) / d;
            else h = 4.0f + (c.r - c.g) / d;
            h /= 6.0f;
            if (h < 0.0f) h += 1.0f;
        }
    }
    // The opaque colour of (h, s, v), not clamped: saturation and value above 1 give components
    // above 1. The hue counts by its place within the turn (whole turns off it change nothing); a
    // hue that is not finite is hue 0.
    static Color HSVToRGB(float h, float s, float v) {
        float h6 = std::isfinite(h) ? (h - std::floor(h)) * 6.0f : 0.0f;
        if (!(h6 < 6.0f)) h6 = 0.0f;  // a hue just below a whole turn rounds up to it
        const int sector = static_cast<int>(h6);
        const float f = h6 - static_cast<float>(sector);
        const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            case 0: return {v, t, p};
            case 1: return {q, v, p};
            case 2: return {p, v, t};
            case 3: return {p, q, v};
            case 4: return {t, p, v};
            default: return {v, p, q};
        }
    }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    bool operator==(const Color& o) const { return ToVector4() == o.ToVector4(); }
    bool operator!=(const Color& o) const { return !(*this == o); }
};
constexpr Color operator*(float s, const Color& c) { return c * s; }

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each component clamped to 0..1, scaled by 255 and rounded to nearest (ties to even).
    Color32(const Color& c)  // NOLINT: implicit like the runtime's conversion
        : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    // Component-wise interpolation with t clamped to [0, 1], truncated to bytes.
    static Color32 Lerp(const Color32& x, const Color32& y, float t) {
        t = Mathf::Clamp01(t);
        auto l = [t](uint8_t p, uint8_t q) {
            return static_cast<uint8_t>(static_cast<float>(p) + static_cast<float>(q - p) * t);
        };
        return {l(x.r, y.r), l(x.g, y.g), l(x.b, y.b), l(x.a, y.a)};
    }

    constexpr bool operator==(const Color32&) const = default;

private:
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); }
};

constexpr Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};

inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

}  // namespace orvik
