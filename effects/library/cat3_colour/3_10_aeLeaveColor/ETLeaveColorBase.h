#pragma once
// What the colour-keeping versions share: they keep the colour "_Color" and desaturate the rest by
// "_Opacity"; pass 0 matches by RGB distance, pass 1 by hue, within the tolerance "_Level" and the
// softness "_Intensity". The versions differ in the tolerance slider's range only (3_10_0 to 0.499,
// 3_10_1 to 1) and draw with the one shader of 3_10_0.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

class ETLeaveColorBase : public ETEffect {
public:
    // The values of _Mode: the pass that measures how near a pixel is to the kept colour.
    enum Mode : std::int32_t { RGB = 0, Hue = 1 };

    // A copy of the input when _Level is exactly 1 or _Opacity exactly 0; else the pass of _Mode.
    // Another _Mode fails with "没有实现这种类型 _mode=" and the mode.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // The schema, with the tolerance slider running from 0 to levelMax.
    static ETEffectParamList LeaveColorParameters(double levelMax);
};

ET_EFFECT_VARIANT(ETEffect_3_10_0_aeLeaveColor, ETLeaveColorBase);
ET_EFFECT_VARIANT(ETEffect_3_10_1_aeLeaveColor, ETLeaveColorBase);

}  // namespace ET
