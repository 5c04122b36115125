#pragma once
// JSON forms of the values that curves and keyframed parameters carry.
//
//   float, double, int32_t   JSON numbers; non-finite floats and doubles are written as the texts
//                            "NaN", "Infinity", "-Infinity" (in quotes) and read back from them
//   bool                     true / false
//   Vector2/3/4              {"x":..,"y":..[,"z":..[,"w":..]]}
//   Color                    {"r":..,"g":..,"b":..,"a":..}
//   Matrix4x4                {"m00":..,"m01":..,...,"m33":..}, row digit first
//   std::string              a JSON text literal; null reads as ""
//
// Reading: a missing component key or a null number keeps 0; a number given as a text is parsed
// with the engine's "en-US" number reader. A value of the wrong JSON kind fails with
// std::invalid_argument naming what was expected. Numbers are written with the shortest
// round-trip digits and "." as the decimal mark.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ZRCoreRender::Curve {

float JsonToSingle(const nlohmann::json& j, std::string_view what);
double JsonToDouble(const nlohmann::json& j, std::string_view what);
std::int32_t JsonToInt32(const nlohmann::json& j, std::string_view what);
bool JsonToBool(const nlohmann::json& j, std::string_view what);
std::string JsonToText(const nlohmann::json& j, std::string_view what);
orvik::Vector2 JsonToVector2(const nlohmann::json& j, std::string_view what);
orvik::Vector3 JsonToVector3(const nlohmann::json& j, std::string_view what);
orvik::Vector4 JsonToVector4(const nlohmann::json& j, std::string_view what);
orvik::Color JsonToColor(const nlohmann::json& j, std::string_view what);
orvik::Matrix4x4 JsonToMatrix4x4(const nlohmann::json& j, std::string_view what);

void AppendJson(std::string& out, float v);
void AppendJson(std::string& out, double v);
void AppendJson(std::string& out, std::int32_t v);
void AppendJson(std::string& out, bool v);
void AppendJson(std::string& out, std::string_view text);
void AppendJson(std::string& out, const orvik::Vector2& v);
void AppendJson(std::string& out, const orvik::Vector3& v);
void AppendJson(std::string& out, const orvik::Vector4& v);
void AppendJson(std::string& out, const orvik::Color& v);
void AppendJson(std::string& out, const orvik::Matrix4x4& v);

// Parses a whole JSON text; failures become std::invalid_argument with `what` and the reader's message.
nlohmann::json ParseJsonText(std::string_view text, std::string_view what);

// The value of type T read from a JSON value.
template <class T>
T JsonToValue(const nlohmann::json& j, std::string_view what) {
    if constexpr (std::is_same_v<T, float>) return JsonToSingle(j, what);
    else if constexpr (std::is_same_v<T, double>) return JsonToDouble(j, what);
    else if constexpr (std::is_same_v<T, std::int32_t>) return JsonToInt32(j, what);
    else if constexpr (std::is_same_v<T, bool>) return JsonToBool(j, what);
    else if constexpr (std::is_same_v<T, std::string>) return JsonToText(j, what);
    else if constexpr (std::is_same_v<T, orvik::Vector2>) return JsonToVector2(j, what);
    else if constexpr (std::is_same_v<T, orvik::Vector3>) return JsonToVector3(j, what);
    else if constexpr (std::is_same_v<T, orvik::Vector4>) return JsonToVector4(j, what);
    else if constexpr (std::is_same_v<T, orvik::Color>) return JsonToColor(j, what);
    else if constexpr (std::is_same_v<T, orvik::Matrix4x4>) return JsonToMatrix4x4(j, what);
    else static_assert(sizeof(T) == 0, "no JSON form for this type");
}

// The value of type T read from a whole JSON text (ParseJsonText, then JsonToValue), for the ten
// types above; callers need no JSON declarations of their own.
template <class T>
T TextToValue(std::string_view text, std::string_view what);

template <class T>
std::string ValueToJson(const T& v) {
    std::string out;
    AppendJson(out, v);
    return out;
}

} // namespace ZRCoreRender::Curve
