#pragma once
// What the two warp chroma versions (4_20_0, 4_20_1) share: their schema, the white balance of
// their three colours and the hue / chroma / value conversion of version 1.
#include <array>
#include <cstdint>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"

namespace ET::warpchroma {

// The parameter list of both versions, in order.
ETEffectParamList Parameters();

// The three colours' red, green and blue (single precision, as read from the material).
using Rgb = std::array<float, 3>;

struct BalanceResult {
    std::array<Rgb, 3> colours{};   // after the division by m (left undivided when m is 0)
    std::array<Rgb, 3> undivided{}; // before the division
    Rgb sums{};                     // the per-channel sums of the last computation (undivided)
    float m = 0.0f;                 // the largest of them
    std::int32_t iterations = 0;
};

// Raises the channel sums of the three colours towards the largest one: while fewer than
// maxIterations have run and the largest deficit is above 0.01, each channel's deficit t is handed
// to colour 1 (t / 3), then colour 2 (half of what is left plus what colour 1 received), then colour 3,
// each clamped to 1; finally every component is divided by the largest sum m. When m is 0 (three
// black colours) there is nothing to balance and the colours are returned unchanged instead of
// divided by 0.
BalanceResult WhiteBalance(const std::array<Rgb, 3>& colours, std::int32_t maxIterations = 20);

// (hue, chroma, value) of an RGB colour.
orvik::Vector4 RgbToHcv(const orvik::Color& c);
// (hue, chroma / (value + 1e-10), value, alpha).
orvik::Vector4 RgbToHsv(const orvik::Color& c);

}  // namespace ET::warpchroma
