#pragma once
// The kind of a project entity and of the render layer made for it. Travels on the wire as its
// 32-bit integer value, never as a name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class ZRRenderLayerType : std::int32_t {
    Root = 0,
    Photo = 1,
    Video = 2,
    Vectors = 3,
    Gif = 4,
    Adjust = 5,
    Text = 6,
    Empty = 7,
    Camera = 8,
    ObservationCamera = 9,
    R505Filter = 100,
    R505AdjustColor = 101,
    R505Effect = 102,
    MdEffect = 103,
    MdSptrEffect = 104,
    MotionTileEffect = 105,
    ParticleSystem = 106,
};

// The enumerator's name ("Root", "MdEffect", ...), or nullopt for a number that names none.
std::optional<std::string_view> ZRRenderLayerTypeName(ZRRenderLayerType type) noexcept;

// The enumerator's name, or its decimal number when it has none (for log texts).
std::string ZRRenderLayerTypeText(ZRRenderLayerType type);

// Whether the number names an enumerator.
inline bool ZRRenderLayerTypeIsDefined(std::int32_t value) noexcept {
    return ZRRenderLayerTypeName(static_cast<ZRRenderLayerType>(value)).has_value();
}
