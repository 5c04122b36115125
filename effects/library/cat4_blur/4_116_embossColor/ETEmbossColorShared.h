#pragma once
// What the colour emboss versions (4_116_0 … 4_116_4) share: the schema of the plain versions, and
// the strobe versions' drive of their plain child with a height and an angle drawn per frame.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET::emboss {

// _InputTex, _Height (slider -15..15), _Contrast (0..2), _Rotation (0..360), _Intensity (0..1).
void AddColorEmbossRows(ETEffectParamList& list);
// _InputTex, _Contrast, _Intensity (no styles).
void AddStrobeRows(ETEffectParamList& list);

// The seed's value as a 32-bit integer: truncated toward zero and taken modulo 2^32 (two's
// complement); a value that is not finite, or too large to truncate, gives 0.
std::int32_t SeedFromValue(double s);

// The height in 0..110 and the angle, an integer in -180..179, drawn in this order from the
// platform's generator seeded with `seed`.
struct StrobeDraw {
    float height = 0;
    std::int32_t rotation = 0;
};
StrobeDraw DrawStrobe(std::int32_t seed);

// Steps 1, 3 to 5 of a strobe version: reads _InputTex, _Contrast and _Intensity from `parent`,
// writes them with the drawn height and angle to its child `childKey` through the child's setters
// and returns the child's pass 0 into output.
ETRenderStatus RenderStrobe(ETEffect& parent, const std::string& childKey, std::int32_t seed, std::int64_t rfi,
                            std::int64_t nrfi, const ETEffect::RenderTexturePtr& output, const ETEffect::ExtProducer& ext);

}  // namespace ET::emboss
