#pragma once
// What the layered displacement maps 1_22_0 … 1_22_4 share: the rows of their schemas, the first
// four setter calls of their SetupParams and the test for a single-channel map; and the class of
// 1_22_2 and 1_22_3, declared here as variants.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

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

// The schema of 1_22_2 and 1_22_3: the shared rows, the four-item "_Style" and "_Mode" with the
// given default text.
ETEffectParamList ETAeDisplaceMapByChannelRows(const char* defaultMode);

// 1_22_2 and 1_22_3: the picture moved by the map channel _Mode, tiled by _Style.
class ETAeDisplaceMapByChannel : public ETEffect {
public:
    // Sets the parameters through this effect's own setters, in argument order (textures with an
    // empty resource name).
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexTransform, double _IntensityHorizontal,
                     double _IntensityVertical, std::int32_t _Style, std::int32_t _Mode);

    // Draws the pass that PassFor gives, whether the map _InputTexTransform is an R8 render
    // texture or not; the given pass index is not used.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    virtual std::int32_t PassFor(bool singleChannelMap) = 0;
};

// 1_22_2: pass 1 for an R8 map (whatever _Mode holds), else pass 0.
class ETAeDisplaceMapSinglePass : public ETAeDisplaceMapByChannel {
protected:
    std::int32_t PassFor(bool singleChannelMap) override;
};

// 1_22_3: pass _Mode (0..3), plus 4 for an R8 map; a mode outside 0..3 throws std::out_of_range.
class ETAeDisplaceMapPassPerMode : public ETAeDisplaceMapByChannel {
protected:
    std::int32_t PassFor(bool singleChannelMap) override;
};

ET_EFFECT_VARIANT(ETEffect_1_22_2_aeDisplaceMap, ETAeDisplaceMapSinglePass);
ET_EFFECT_VARIANT(ETEffect_1_22_3_aeDisplaceMap, ETAeDisplaceMapPassPerMode);

}  // namespace ET
