#pragma once
// What the channel extractions 3_8_0 and 3_8_1 share: their schema (the input and the "_Mode" list
// built from the class's own Mode constants), the setter sequence of SetupParams, and the choice of
// the pass to draw from the "_Mode" the material holds.
#include <cstdint>
#include <vector>

#include "effects/framework/core/ETEffect.h"

namespace ET {

// "_InputTex" (RetainInput, "输入") and "_Mode" (Int, default "0", "模式", a list of `modes`).
ETEffectParamList ETExtractColorParameters(std::vector<ETEffectParamStyle::ListItem> modes);

// Binds `input` to "_InputTex" (SetupUrlInputValue, empty name), then sets "_Mode" to `mode`
// (SetupIntegerValue), both through the effect's own setters.
void ETExtractColorSetup(ETEffect& effect, const ETEffect::TexturePtr& input, std::int32_t mode);

// The pass to draw: the integer "_Mode" read back from the material (the shader's default when
// nothing set it). A value outside 0 .. passCount - 1 throws std::out_of_range naming the effect
// and the value, so no other pass (or every pass) is drawn in its place.
std::int32_t ETExtractColorPass(const ETEffect& effect, std::int32_t passCount);

}  // namespace ET
