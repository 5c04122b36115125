/*
 * Turns vectors and colours into bracketed text: each public overload lists its components in
 * order, and one shared template joins them and leaves the number format to COMNumber.
 */
#include "common/effects/COMVector.h"

#include <initializer_list>

#include "common/effects/COMNumber.h"

namespace {
template <class T>
std::string Bracketed(std::initializer_list<T> components, std::optional<std::string_view> format) {
    std::string out = "(";
    bool first = true;
    for (const T c : components) {
        // The comma goes before each component but the first, so nothing has to be trimmed at the
        // end.
        if (!first) out.push_back(',');
        first = false;
        out += COMNumber::TuString(c, format);
    }
    out.push_back(')');
    return out;
}
}  // namespace

std::string COMVector::TuString(const orvik::Vector4& v, std::optional<std::string_view> format) {
    return Bracketed({v.x, v.y, v.z, v.w}, format);
}
std::string COMVector::TuString(const orvik::Vector3& v, std::optional<std::string_view> format) {
    return Bracketed({v.x, v.y, v.z}, format);
}
std::string COMVector::TuString(const orvik::Vector2& v, std::optional<std::string_view> format) {
    return Bracketed({v.x, v.y}, format);
}
std::string COMVector::TuString(const orvik::Vector2Int& v, std::optional<std::string_view> format) {
    // Naming the element type makes the components reach COMNumber as 32-bit integers.
    return Bracketed<std::int32_t>({v.x, v.y}, format);
}
std::string COMColor::TuString(const orvik::Color& c, std::optional<std::string_view> format) {
    return Bracketed({c.r, c.g, c.b, c.a}, format);
}
