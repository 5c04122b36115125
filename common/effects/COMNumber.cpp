/*
 * Compares numbers by a tiny tolerance or as scaled integers, and converts between numbers and
 * text. The single-precision comparisons build one factor with Scale and pass both operands
 * through Scaled, so both sides are rounded alike. Vector tests look at each component in turn.
 * The number texts come from NumberText when no format is given and from COMNumberFormat
 * otherwise. Nothing is kept between calls.
 */
#include "common/effects/COMNumber.h"

#include <cmath>
#include <limits>

#include "common/effects/COMNumberFormat.h"

namespace {

// 10^accurate computed in single precision and truncated to a 32-bit integer.
std::int32_t Scale(int accurate) {
    const float scale = std::pow(10.0f, static_cast<float>(accurate));
    // The negated test also catches NaN, which fails both comparisons. It must run before the
    // cast, since casting an out-of-range float to an integer is undefined. An accurate of 9
    // passes, 10 throws.
    if (!(scale >= -2147483648.0f && scale < 2147483648.0f))
        throw orvik::NumberOverflowError("COMNumber: 10^" + std::to_string(accurate) +
                                         " is outside the range of a 32-bit integer");
    // A negative accurate truncates to 0: 10^-1 is 0.1, so the scale is 0 and any two finite
    // values compare as equal.
    return static_cast<std::int32_t>(scale);
}

// a * scale in single precision, rounded to a 32-bit integer with halves to even.
std::int32_t Scaled(float value, std::int32_t scale) {
    const float product = value * static_cast<float>(scale);
    return orvik::NumberText::RoundToInt32(static_cast<double>(product));
}

}  // namespace

// Two infinities of the same sign have a NaN difference and so do not count as equal.
bool COMNumber::Equals(double a, double b) noexcept { return std::fabs(a - b) < DoubleEpsilon; }

bool COMNumber::Greater(const orvik::Vector2& a, const orvik::Vector2& b) noexcept {
    const orvik::Vector2 d = a - b;
    // For (2, 3) and (1, 3) neither vector is greater, so a false result does not mean less or
    // equal.
    return d.x > 0 && d.y > 0;
}
bool COMNumber::Greater(const orvik::Vector3& a, const orvik::Vector3& b) noexcept {
    const orvik::Vector3 d = a - b;
    return d.x > 0 && d.y > 0 && d.z > 0;
}
bool COMNumber::Greater(const orvik::Vector4& a, const orvik::Vector4& b) noexcept {
    const orvik::Vector4 d = a - b;
    return d.x > 0 && d.y > 0 && d.z > 0 && d.w > 0;
}

bool COMNumber::EqualsToZero(const orvik::Vector2& a) noexcept {
    return Equals(static_cast<double>(a.x), 0.0) && Equals(static_cast<double>(a.y), 0.0);
}
bool COMNumber::EqualsToZero(const orvik::Vector3& a) noexcept {
    return Equals(static_cast<double>(a.x), 0.0) && Equals(static_cast<double>(a.y), 0.0) &&
           Equals(static_cast<double>(a.z), 0.0);
}
bool COMNumber::EqualsToZero(const orvik::Vector4& a) noexcept {
    return Equals(static_cast<double>(a.x), 0.0) && Equals(static_cast<double>(a.y), 0.0) &&
           Equals(static_cast<double>(a.z), 0.0) && Equals(static_cast<double>(a.w), 0.0);
}

bool COMNumber::Equals(float a, float b, int accurate) {
    const std::int32_t s = Scale(accurate);
    // With accurate 2, 0.125 scales to 12.5 and rounds to 12, the same integer as 0.12, so the two
    // are equal.
    return Scaled(a, s) == Scaled(b, s);
}
bool COMNumber::Greater(float a, float b, int accurate) {
    const std::int32_t s = Scale(accurate);
    return Scaled(a, s) > Scaled(b, s);
}
bool COMNumber::Less(float a, float b, int accurate) {
    const std::int32_t s = Scale(accurate);
    return Scaled(a, s) < Scaled(b, s);
}
bool COMNumber::GreaterEquals(float a, float b, int accurate) {
    const std::int32_t s = Scale(accurate);
    return Scaled(a, s) >= Scaled(b, s);
}
bool COMNumber::LessEquals(float a, float b, int accurate) {
    const std::int32_t s = Scale(accurate);
    return Scaled(a, s) <= Scaled(b, s);
}

std::string COMNumber::TuString(std::int32_t value, std::optional<std::string_view> format) {
    if (!format) return orvik::NumberText::FormatInteger(value);
    // The widened value no longer shows its original size; the 32 keeps hexadecimal text of
    // negative numbers to eight digits.
    return COMNumberFormat::Format(static_cast<std::int64_t>(value), *format, 32);
}
std::string COMNumber::TuString(std::int64_t value, std::optional<std::string_view> format) {
    if (!format) return orvik::NumberText::FormatInteger(value);
    return COMNumberFormat::Format(value, *format, 64);
}
std::string COMNumber::TuString(float value, std::optional<std::string_view> format) {
    if (!format) return orvik::NumberText::FormatSingleGeneral(value);
    return COMNumberFormat::Format(static_cast<double>(value), *format, true);
}
std::string COMNumber::TuString(double value, std::optional<std::string_view> format) {
    if (!format) return orvik::NumberText::FormatDoubleGeneral(value);
    return COMNumberFormat::Format(value, *format, false);
}
std::string COMNumber::TuString(const COMGuid& guid, std::string_view format) { return guid.ToString(format); }

float COMNumber::TuSingle(std::optional<std::string_view> text) {
    if (!text) return 0.0f;
    return orvik::NumberText::ParseSingle(*text, true);
}
