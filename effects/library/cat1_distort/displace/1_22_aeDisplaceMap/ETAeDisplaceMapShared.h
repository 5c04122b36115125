#pragma once
// What the layered displacement maps 1_22_0 … 1_22_4 share: the rows of their schemas, the first
// four setter calls of their SetupParams and the test for a single-channel map.
#include <cstdint>

#include "effects/framework/core/ETEffect.h"

namespace ET {

// "_InputTex", "_InputTexTransform", "_IntensityHorizontal" and "_IntensityVertical" (defaults 5,
// sliders -1000 .. 1000), the rows every version starts with.
ETEffectParamList ETAeDisplaceMapRows();
// "_Style": the three items of 1_22_1 ("镜像" 0, "正常" 1, "无拼贴" 2) or the four of 1_22_2 … 1_22_4
// ("拉伸" 0, "正常" 1, "镜像" 2, "无拼贴" 3).
void ETAeDisplaceMapAddStyle(ETEffectParamList& list, bool fourItems);
// "_Mode" ("R" 0, "G" 1, "B" 2, "正常" 3) with the version's default text.
void ETAeDisplaceMapAddMode(ETEffectParamList& list, const char* defaultText);

// The picture, the map (both with an empty resource name) and the two strengths, in this order and
// through the effect's own setters.
void ETAeDisplaceMapSetupMaps(ETEffect& effect, const ETEffect::TexturePtr& input, const ETEffect::TexturePtr& map,
                              double intensityHorizontal, double intensityVertical);

// Whether the stored map "_InputTexTransform" is a render texture of the R8 format; an absent map or
// a plain texture is not.
bool ETAeDisplaceMapIsSingleChannel(ETEffect& effect);

}  // namespace ET
