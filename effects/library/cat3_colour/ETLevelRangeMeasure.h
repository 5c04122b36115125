#pragma once
// The tonal-range measurement shared by the auto levels 3_2016_0 and the levels 3_2207_0: the
// reduced analysis size, the 256-bin histograms of red, green, blue and luma, and the walks that
// find a dark and a bright level in each. Pure CPU code on 8-bit RGBA bytes (no GPU); the effects
// fetch the pixels themselves. The input check both effects make before reading anything back
// lives here as well.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"

namespace ET::level_range {

// Levels on the 0..255 scale; the fourth pair measures the luma, not alpha.
struct MeasuredLevels {
    std::int32_t MinR = 0, MaxR = 255;
    std::int32_t MinG = 0, MaxG = 255;
    std::int32_t MinB = 0, MaxB = 255;
    std::int32_t MinA = 0, MaxA = 255;
};

// The size the input is analysed at: the longer side becomes maxTextureWH when it is longer, the
// other side keeps the aspect ratio (computed in floats), both truncated. A side that truncates to
// 0 (an input far thinner than it is long) is kept at 1 pixel, so there is always something to read.
std::pair<int, int> AnalysisSize(int width, int height, int maxTextureWH);

// The clip count: one percent of the pixels (pixel count / 100 in floats, truncated), at least 10.
std::int32_t ClipCount(std::size_t pixelCount);

// The histogram index of a pixel's luma: Rec. 709 weights in 16-bit fixed point,
// (13933 r + 46871 g + 4732 b) >> 16, 0..255.
std::int32_t Luma(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The levels of the pixels (4 bytes each, red, green, blue, alpha; alpha ignored). With T the clip
// count, each level is the mean value, rounded up, of the darkest (brightest) bins that together
// first hold at least T pixels:
//  - luma: dark walk over bins 0..127, bright walk over 255..129 (bin 128 in neither); a walk that
//    never reaches T leaves 0 or 255;
//  - red, green, blue: one dark walk over bins 0..254 and one bright walk over 255..1, the three
//    channels side by side;
//  - then every pair (red, green, blue, luma) whose max - min is 9 or less becomes 0..255.
// Throws std::invalid_argument when the byte count is not a multiple of 4.
MeasuredLevels MeasureLevels(const std::vector<std::uint8_t>& rgba);

// "效果 key=<key> 没有输入纹理 _InputTex".
std::string MissingInputMessage(const std::string& effectKey);

// The texture bound to "_InputTex". Nothing bound reads as the property's default, the shared black
// texture (also what the end of every frame binds), and counts as no input; the black texture bound
// this frame is an input like any other. Without an input this fails (ETDebug::Assert) with
// MissingInputMessage, before anything is read back or drawn.
std::shared_ptr<orvik::gpu::Texture> RequireInput(const ETEffect& effect);

}  // namespace ET::level_range
