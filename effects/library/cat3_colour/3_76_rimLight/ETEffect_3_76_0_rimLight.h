#pragma once
// ETEffect_3_76_0_rimLight: a light of "_Color" along the rim of the picture's shape. The alpha
// mask of the picture is dilated or eroded (1_7_5) and blurred (4_6_8); the rim is the part of the
// shape outside that mask, laid over the picture (darkened under the mask by "_Exposure") with the
// blend mode "_Mode". The shader documents the pass math.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_76_0_rimLight final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // (w, h) = the input's size; the two mask temporaries are R8 when the device renders R8, else
    // BGRA32 (RGBA8). Pass 0 (mask) into m1; 1_7_5 (m1, "_Intensity", negated when "_Invert" is not
    // 0, radius 4, 3 iterations) into m2; 4_6_8 (m2, "_BlurSize", mode 0) into m1; with the input on
    // "_InputTex" and m1 on "_InputTexBottom", pass 1 into c1 and pass 2 into c2; then c1 on
    // "_InputTex", c2 on "_InputTexBottom", pass 3 into the output. The masks are returned only
    // after pass 2 has read m1, so c2 can never be the mask it reads. No input: an error naming
    // the effect, before any draw.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
