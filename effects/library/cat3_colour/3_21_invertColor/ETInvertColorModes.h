#pragma once
// The inversion modes of the invert effects 3_21_0 and 3_21_1: for each _Mode the "_Channel" mask
// each version sends and the pass it draws. Pass 0 inverts the channels of the mask (x red, y green,
// z blue, w alpha); pass 1 works in HSL (x hue, y saturation, z lightness).
#include <array>
#include <cstdint>
#include <optional>

#include "platform/math/Vector.h"

namespace ET::invert_color {

struct InvertMode {
    std::int32_t mode;
    std::optional<orvik::Vector4> channelWithoutAlpha;  // 3_21_0; none: the mode is not supported
    orvik::Vector4 channelWithAlpha;                    // 3_21_1
    std::int32_t pass;
};

inline constexpr std::array<InvertMode, 9> kInvertModes{{
    {0, orvik::Vector4(1, 1, 1, 1), orvik::Vector4(1, 1, 1, 0), 0},   // RGB
    {1, orvik::Vector4(1, 0, 0, 0), orvik::Vector4(1, 0, 0, 0), 0},   // R
    {2, orvik::Vector4(0, 1, 0, 0), orvik::Vector4(0, 1, 0, 0), 0},   // G
    {3, orvik::Vector4(0, 0, 1, 0), orvik::Vector4(0, 0, 1, 0), 0},   // B
    {4, std::nullopt, orvik::Vector4(0, 0, 0, 1), 0},                 // A
    {10, orvik::Vector4(1, 1, 1, 1), orvik::Vector4(1, 1, 1, 1), 1},  // HLS
    {11, orvik::Vector4(1, 0, 0, 0), orvik::Vector4(1, 0, 0, 0), 1},  // H
    {12, orvik::Vector4(0, 0, 1, 0), orvik::Vector4(0, 0, 1, 0), 1},  // L
    {13, orvik::Vector4(0, 1, 0, 0), orvik::Vector4(0, 1, 0, 0), 1},  // S
}};

// What one version draws for a mode.
struct InvertDraw {
    orvik::Vector4 channel;
    std::int32_t pass;
};

// The mask and pass of `mode` for the version with (3_21_1) or without (3_21_0) the alpha mode;
// any other mode fails (ETDebug::Exception) with "不支持这种mode=" and the mode in decimal digits.
InvertDraw InvertDrawFor(std::int32_t mode, bool withAlpha);

}  // namespace ET::invert_color
