#pragma once
// COMVector and COMColor: bracketed text forms and component-wise arithmetic.
//
// Text forms: "(" + the components' texts (COMNumber::TuString of each, with the format when
// one is given) joined by "," + ")", without spaces: (x,y,z,w), (x,y,z), (x,y), (r,g,b,a).
//
// Stateless; callable from any thread.
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

class COMVector {
public:
    COMVector() = delete;

    static std::string TuString(const orvik::Vector4& v, std::optional<std::string_view> format = std::nullopt);
    static std::string TuString(const orvik::Vector3& v, std::optional<std::string_view> format = std::nullopt);
    static std::string TuString(const orvik::Vector2& v, std::optional<std::string_view> format = std::nullopt);
    static std::string TuString(const orvik::Vector2Int& v, std::optional<std::string_view> format = std::nullopt);

    // Component-wise a / b, 0 where the component of b is exactly 0.
    static constexpr orvik::Vector4 Division(const orvik::Vector4& a, const orvik::Vector4& b) noexcept {
        return {b.x == 0.0f ? 0.0f : a.x / b.x, b.y == 0.0f ? 0.0f : a.y / b.y, b.z == 0.0f ? 0.0f : a.z / b.z,
                b.w == 0.0f ? 0.0f : a.w / b.w};
    }
    // Component-wise product.
    static constexpr orvik::Vector4 Multiplication(const orvik::Vector4& a, const orvik::Vector4& b) noexcept {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
};

class COMColor {
public:
    COMColor() = delete;

    static std::string TuString(const orvik::Color& c, std::optional<std::string_view> format = std::nullopt);
};
