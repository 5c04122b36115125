#pragma once
// COMNumber: comparisons, linear interpolation and number texts of the effects.
//
// Comparisons of doubles are exact for finite values: two doubles are Equal when their absolute
// difference is below the smallest positive double (about 4.9e-324). Singles are compared to a
// number of decimals: both are scaled by 10^accurate and rounded (halves to even) to 32-bit
// integers, which are compared. Vectors compare component-wise.
//
// Texts are written in "en-US", never in the process locale. Without a format: integers in
// plain decimal, singles in the general form with at most 7 significant digits, doubles with at
// most 15 (0.3333333, 1E-05). Format texts are described in common/effects/COMNumberFormat.h.
//
// Stateless; callable from any thread.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/NumberText.h"
#include "common/effects/COMGuid.h"
#include "platform/math/Vector.h"

class COMNumber {
public:
    COMNumber() = delete;

    // The smallest positive double, the tolerance of the double comparisons.
    static constexpr double DoubleEpsilon = 4.9406564584124654e-324;

    // ---- Comparisons ------------------------------------------------------------------------
    static constexpr bool Equals(std::int32_t a, std::int32_t b) noexcept { return a == b; }
    static bool Equals(double a, double b) noexcept;
    static bool Greater(double a, double b) noexcept { return a - b > DoubleEpsilon; }
    static bool Less(double a, double b) noexcept { return b - a > DoubleEpsilon; }
    static bool GreaterEquals(double a, double b) noexcept { return Greater(a, b) || Equals(a, b); }
    static bool LessEquals(double a, double b) noexcept { return Less(a, b) || Equals(a, b); }

    // Every component of a - b greater than 0.
    static bool Greater(const orvik::Vector2& a, const orvik::Vector2& b) noexcept;
    static bool Greater(const orvik::Vector3& a, const orvik::Vector3& b) noexcept;
    static bool Greater(const orvik::Vector4& a, const orvik::Vector4& b) noexcept;
    // EqualsToZero(a - b).
    static bool Equals(const orvik::Vector2& a, const orvik::Vector2& b) noexcept { return EqualsToZero(a - b); }
    static bool Equals(const orvik::Vector3& a, const orvik::Vector3& b) noexcept { return EqualsToZero(a - b); }
    static bool Equals(const orvik::Vector4& a, const orvik::Vector4& b) noexcept { return EqualsToZero(a - b); }
    // Every component, widened to double, Equals 0.
    static bool EqualsToZero(const orvik::Vector2& a) noexcept;
    static bool EqualsToZero(const orvik::Vector3& a) noexcept;
    static bool EqualsToZero(const orvik::Vector4& a) noexcept;

    // Singles compared to `accurate` decimals: scale = (int)(10^accurate in single precision);
    // a * scale and b * scale (single precision) are rounded to 32-bit integers with halves to
    // even and compared. Throws orvik::NumberOverflowError when the scale or a scaled value is
    // outside the 32-bit range (or NaN).
    static bool Equals(float a, float b, int accurate);
    static bool Greater(float a, float b, int accurate);
    static bool Less(float a, float b, int accurate);
    static bool GreaterEquals(float a, float b, int accurate);
    static bool LessEquals(float a, float b, int accurate);

    // ---- Interpolation ----------------------------------------------------------------------
    // (b - a) * c + a.
    static constexpr float Lerp(float a, float b, float c) noexcept { return (b - a) * c + a; }
    // (A_max - A_min) * ((B_value - B_min) / (B_max - B_min)) + A_min; no guard against
    // B_max == B_min (the result is then infinite or NaN).
    static constexpr float Lerp(float A_min, float A_max, float B_min, float B_max, float B_value) noexcept {
        return (A_max - A_min) * ((B_value - B_min) / (B_max - B_min)) + A_min;
    }

    // ---- Texts ------------------------------------------------------------------------------
    // Without a format (std::nullopt) the default text forms above; with one, the number
    // formatted by it (std::invalid_argument for an unsupported format).
    static std::string TuString(std::int32_t value, std::optional<std::string_view> format = std::nullopt);
    static std::string TuString(std::int64_t value, std::optional<std::string_view> format = std::nullopt);
    static std::string TuString(float value, std::optional<std::string_view> format = std::nullopt);
    static std::string TuString(double value, std::optional<std::string_view> format = std::nullopt);
    // The identifier in the format ("N", "D", "B", "P", "X"; see COMGuid::ToString).
    static std::string TuString(const COMGuid& guid, std::string_view format);
    // "True" or "False".
    static std::string TuString(bool value) { return value ? "True" : "False"; }
    // The name of an enumeration value, from the enumeration's ToString(value) found by
    // argument-dependent lookup.
    template <class E>
        requires std::is_enum_v<E>
    static std::string TuString(E value) {
        static_assert(requires { { ToString(value) } -> std::convertible_to<std::string>; },
                      "COMNumber::TuString: the enumeration needs a ToString(value) naming its values");
        return std::string(ToString(value));
    }

    // A value converted to a single with "en-US": texts are parsed as numbers (white space
    // around, a sign, "," group separators, a decimal point and an exponent allowed; anything
    // else throws orvik::NumberFormatError), an absent text gives 0, numbers are narrowed and
    // booleans give 1 or 0.
    static float TuSingle(std::optional<std::string_view> text);
    static float TuSingle(const char* text) {
        return TuSingle(text ? std::optional<std::string_view>(text) : std::nullopt);
    }
    static float TuSingle(const std::string& text) { return TuSingle(std::optional<std::string_view>(text)); }
    static constexpr float TuSingle(bool value) noexcept { return value ? 1.0f : 0.0f; }
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    static constexpr float TuSingle(T value) noexcept {
        return static_cast<float>(value);
    }
};
