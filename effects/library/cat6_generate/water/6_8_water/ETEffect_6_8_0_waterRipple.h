#pragma once
// The water series (6_8_*). ETEffect_6_8_0_waterRipple is the base of the water patterns (not
// registered: the members are). It holds the schema every member starts with and the evolution of
// the series: the keyframed "_Speed" integrated over the frames of the clip up to and including the
// current one, plus "_Phase". A member draws one pass of its own shader with "_Evolution" set, some
// at a reduced size copied up to the output. The members are declared below: the ones drawn at the
// output's size are variants of ETWaterFullSizeEffect, the glare and silk members that draw at a
// reduced size variants of ETWaterReducedGlareEffect and ETWaterSilkEffect.
#include <cstdint>
#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/ETFrameSpeedTable.h"

namespace ET {

class ETEffect_6_8_0_waterRipple : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Removes the last entry of the list whose key is `key`; no list, or no such entry, changes
    // nothing.
    static void RemoveParameter(ETEffectParamList* entities, const std::string& key);

    // The "_Speed" keyframes by frame index.
    std::map<std::int64_t, double> GetValue() const;
    // (speed[0] + ... + speed[nrfi]) / FPS + "_Phase" of the material; the sums over the frames
    // 0 .. TotalFrame - 1 are rebuilt (from empty) whenever the keyframes change. A speed table
    // without a frame of the clip, or a frame outside it, throws std::out_of_range naming the
    // effect key and the frame.
    double ComputeOneFrameDisplacement(std::int64_t nrfi);

    // The base form: pass passIndex of the shader into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    const ETFrameSpeedTable& SpeedTable() const { return _speedTable; }

protected:
    // Writes "_Evolution" of frame nrfi.
    void SetupEvolution(std::int64_t nrfi);
    // "_Evolution", then pass 0 into the output.
    ETRenderStatus DrawFullSize(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                const ExtProducer& ext);
    // "_Evolution", then pass `pass` into a w x h temporary (each side at least 1 pixel) copied up
    // to the output. Rendered.
    ETRenderStatus DrawReduced(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t w,
                               std::int32_t h, std::int32_t pass, const ExtProducer& ext);

private:
    ETFrameSpeedTable _speedTable{ETFrameSpeedTable::Rebuild::EmptyFirst};
};


// The members drawn at the output's size: "_Evolution", then pass 0 into the output.
class ETWaterFullSizeEffect : public ETEffect_6_8_0_waterRipple {
public:
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// Water ripples: layered animated cells.
ET_EFFECT_VARIANT(ETEffect_6_8_10_waterVoronoi, ETWaterFullSizeEffect);
// A wave pattern: an iterated caustic of crossing waves.
ET_EFFECT_VARIANT(ETEffect_6_8_20_waterTileable, ETWaterFullSizeEffect);
// Glare ripples: bright caustic layers.
ET_EFFECT_VARIANT(ETEffect_6_8_30_waterGlare, ETWaterFullSizeEffect);
// An ocean surface: folded waves over a warped noise.
ET_EFFECT_VARIANT(ETEffect_6_8_40_waterForked, ETWaterFullSizeEffect);
// Rain ripples: expanding rings of drops.
ET_EFFECT_VARIANT(ETEffect_6_8_50_waterRain, ETWaterFullSizeEffect);
// Liquid metal: a folded noise through three grey levels.
ET_EFFECT_VARIANT(ETEffect_6_8_60_waterSmoke, ETWaterFullSizeEffect);

// Glare ripples drawn at three quarters of the output size, one pass per layer count: "_Evolution",
// then pass "_Density" into a temporary of 0.75 x the output's size (truncated), copied up to the
// output. Rendered.
class ETWaterReducedGlareEffect : public ETEffect_6_8_0_waterRipple {
public:
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// Silk threads drawn reduced: "_Evolution", then pass 0 into a temporary of a factor x the
// reference size (the output's size when its area is below the layer input's, else the input's;
// truncated, at least 1 pixel per side), copied up to the output. Rendered. kQualityFactor: the
// factor is "_Quality"; otherwise it is 0.25 and "_Quality" has no effect.
template <bool kQualityFactor>
class ETWaterSilkEffect : public ETEffect_6_8_0_waterRipple {
public:
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};
using ETWaterSilkAtQuality = ETWaterSilkEffect<true>;
using ETWaterSilkAtQuarter = ETWaterSilkEffect<false>;

// The glare ripples of 6_8_30 at a reduced size (6_8_30's schema).
ET_EFFECT_VARIANT(ETEffect_6_8_31_waterGlare, ETWaterReducedGlareEffect);
// Silk threads at _Quality of the reference size.
ET_EFFECT_VARIANT(ETEffect_6_8_70_waterSilk, ETWaterSilkAtQuality);
// Silk threads at a quarter of the reference size (6_8_70's schema and shader).
ET_EFFECT_VARIANT(ETEffect_6_8_71_waterSilk, ETWaterSilkAtQuarter);

}  // namespace ET
