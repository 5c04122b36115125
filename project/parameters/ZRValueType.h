#pragma once
// The value type of a keyframed parameter, as the host sends it (an integer).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class ZRValueType : std::int32_t {
    Float = 0,
    Double = 1,
    Int = 2,
    Bool = 4,
    Vector2 = 100,
    Vector3 = 101,
    Vector4 = 102,
    Vector2Int = 103,
    Vector3Int = 104,
    Color = 106,
    Matrix4x4 = 107,
    String = 200,
    Image = 300,
    Video = 301,
    ColorKey = 501,
    AlphaKey = 502,
};

// The enumerator's name ("Float", "Vector3", ...), or nullopt for a number without one.
std::optional<std::string_view> ZRValueTypeName(ZRValueType type) noexcept;

// The enumerator's name, or its number when it has none (for log texts).
std::string ZRValueTypeText(ZRValueType type);
