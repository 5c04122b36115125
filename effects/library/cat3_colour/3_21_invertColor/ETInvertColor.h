#pragma once
// The colour inversions: the colour or one channel (pass 0), or hue, saturation and lightness
// (pass 1), by the mode table of ETInvertColorModes.h. 3_21_0 keeps alpha; 3_21_1 has the alpha
// mode too. Each has its own shader.
#include <cstdint>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_21_invertColor/ETInvertColorModes.h"

namespace ET {

template <bool kWithAlpha>
class ETInvertColorDraw : public ETEffect {
public:
    // _Mode read back from the material picks "_Channel" (set through SetupVector4Value) and the
    // pass to draw; the given pass index is not used. A mode outside the table fails with
    // "不支持这种mode=<mode>" and draws nothing.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                          const ExtProducer& ext = {}) override {
        using F = ETShaderFactory;
        const invert_color::InvertDraw draw = invert_color::InvertDrawFor(GetMatInteger(F::P_Mode), kWithAlpha);
        SetupVector4Value(F::S_Channel, F::P_Channel, draw.channel);
        return ETEffect::DoBlit(rfi, nrfi, output, draw.pass, ext);
    }
};
using ETInvertColorKeepAlpha = ETInvertColorDraw<false>;
using ETInvertColorWithAlpha = ETInvertColorDraw<true>;

ET_EFFECT_VARIANT(ETEffect_3_21_0_invertColor, ETInvertColorKeepAlpha);
ET_EFFECT_VARIANT(ETEffect_3_21_1_invertColor, ETInvertColorWithAlpha);

}  // namespace ET
