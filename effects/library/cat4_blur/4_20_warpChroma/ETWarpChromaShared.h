#pragma once
// What the two warp chroma versions (4_20_0, 4_20_1) share: their schema, the white balance of
// their three colours, the hue / chroma / value conversion of version 1, and ETWarpChromaBase with
// the "_Angle" setter, the point child and the frame both versions draw.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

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

namespace ET {

class ETEffect_0_100_0_showPoints;

// The frame of both versions: "_RatioWtoH" from the input; below three steps the input is copied;
// else the luma map is drawn by the map pass into a temporary (R8 where the device has it), the map
// and the input are bound, SetupColours() writes the version's colours, and the draw pass renders
// into the output, or, with ShowUIDots, into a temporary that the point child 0_100_0 draws with
// "_Anchor" marked. The errors start with the version's tag (e.g. "<4_20_0>").
class ETWarpChromaBase : public ETEffect {
public:
    static ETEffectParamList GetParameters() { return warpchroma::Parameters(); }

    // "_Angle" in degrees is written as value * pi / (-180); other keys unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // The child "0_100_0", or none when the cached child is of another class.
    std::shared_ptr<ETEffect_0_100_0_showPoints> EffectShowPoints();

protected:
    ETWarpChromaBase(const char* tag, std::int32_t mapPass, std::int32_t drawPass)
        : tag_(tag), mapPass_(mapPass), drawPass_(drawPass) {}

    // Writes the three colours (and whatever else the draw pass needs) before the draw pass.
    virtual void SetupColours() = 0;

    // The material's three colours, in the order red, green, blue.
    std::array<orvik::Color, 3> MatColours() const;
    // The colours after WhiteBalance, each keeping its alpha.
    static std::array<orvik::Color, 3> Balanced(const std::array<orvik::Color, 3>& c);
    // Writes colour i under the i-th colour key.
    void SetupColour(int i, const orvik::Color& value);

private:
    const char* tag_;
    std::int32_t mapPass_;
    std::int32_t drawPass_;
};

}  // namespace ET
