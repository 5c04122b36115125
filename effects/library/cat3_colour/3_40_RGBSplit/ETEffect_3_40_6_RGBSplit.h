#pragma once
// ETEffect_3_40_6_RGBSplit: 3_40_0 whose displaced channels come from the input blurred by the
// Gaussian 4_0_9 (child "4_0_9", both directions, _IntensityBlur as its 0..200 amount, no edge
// repeat) into a temporary of the output's size, bound as _InputTexGauss.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat3_colour/3_40_RGBSplit/ETRGBSplitBase.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_9_guassBlur.h"

namespace ET {

class ETEffect_3_40_6_RGBSplit final : public ETRGBSplitBase {
public:
    ETEffect_3_40_6_RGBSplit() : ETRGBSplitBase(StrengthSource::ConditionsOrOwn) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The cached blur child "4_0_9", created on first use.
    std::shared_ptr<ETEffect_4_0_9_guassBlur> blurEft();

    // Rescales the strength; takes a temporary of the output's size; the blur child gets
    // (_InputTex, double(_IntensityBlur), style 2, repeat 0) and draws pass 0 into it; binds it as
    // _InputTexGauss; draws the look as 3_40_0 does; releases the blur temporary last.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
