#pragma once
// ZRBlendModeEnum: how a texture layer combines with the composite of the layers below it.
//
// The host sends the number in the layer parameter "BlendMode"; the enumerator's name is part of
// the blend shader's resource path. Values 1001 to 1004 are track mattes: the layer does not blend
// over the composite but masks it (by alpha or by luminance, plain or inverted).
#include <cstdint>
#include <optional>
#include <string_view>

namespace ZRCoreRender {

enum class ZRBlendModeEnum : std::int32_t {
    Normal = 0,
    Screen = 1,
    Multiply = 2,
    Overlay = 3,
    HardLight = 4,
    LinearLight = 5,
    Darken = 6,
    VividLight = 7,
    SoftLight = 8,
    ColorDodge = 9,
    Lighten = 10,
    DarkerColor = 11,
    Color = 12,
    Dissolve = 13,
    ColorBurn = 14,
    LinearBurn = 15,
    LinearDodge = 16,
    LighterColor = 17,
    PinLight = 18,
    HardMix = 19,
    Difference = 20,
    Exclusion = 21,
    Subtract = 22,
    Divide = 23,
    Hue = 24,
    Saturation = 25,
    Luminosity = 26,
    Add = 27,
    AlphaMask = 1001,
    AlphaInverseMask = 1002,
    LightMask = 1003,
    LightInverseMask = 1004,
};

// The enumerator's name ("Multiply"); empty for a number that names no mode.
std::string_view ZRBlendModeName(ZRBlendModeEnum mode) noexcept;
// The mode of a number the host sent; none for a number that names no mode.
std::optional<ZRBlendModeEnum> ZRBlendModeFromInt(std::int32_t value) noexcept;
// Whether the mode is one of the four track mattes (1001 to 1004).
constexpr bool ZRIsTrackMatte(ZRBlendModeEnum mode) noexcept {
    const auto v = static_cast<std::int32_t>(mode);
    return v > 1000 && v < 2000;
}

}  // namespace ZRCoreRender
