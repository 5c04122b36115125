#pragma once
// ETEffect_5_36_0_MX七彩粒子 ("七彩粒子"): twinkling particles rising over the layer. Pass 0 draws
// them on black from the integrated "_Speed"; the unmultiply child 2_3_0 turns the black into
// transparency; the blend dispatcher 2_999_0 lays them over the layer (pass 1, the layer at
// "_Opacity") in the mode that "_BlendMode" picks.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

class ETEffect_5_36_0_MX七彩粒子 : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The speed helper reads the "_Speed" keyframes of the clip; then the base InitEffect.
    void InitEffect() override;
    // "_ProgressA" = the integrated speed at nrfi + "_Offset"; pass 0 (the particles on black)
    // into output; the 2_3_0 child unmultiplies output into a temporary t1 of output's size; when
    // "_Opacity" is at most 1, pass 1 draws the layer into a temporary t2 of the layer's size; the
    // 2_999_0 child blends t1 (top, alpha honoured, opacity 1) over t2 (or the layer itself when
    // the opacity is above 1) into output by BlendModeNumber("_BlendMode"). The pass index is not
    // used; returns Rendered (a step that reports another status is logged once). A speed missing
    // for a frame fails the draw with the helper's error; a child of another class under "2_3_0"
    // or "2_999_0" fails it with std::bad_cast.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // 1 -> 11 (multiply), 2 -> 22 (screen), 3 -> 20 (add), 4 -> 31 (soft light), else 0 (normal).
    static std::int32_t BlendModeNumber(std::int32_t blendMode);

    ETEffectParamSumHelper _speedHelper;

private:
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
