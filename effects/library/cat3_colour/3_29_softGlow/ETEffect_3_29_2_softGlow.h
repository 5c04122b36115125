#pragma once
// ETEffect_3_29_2_softGlow: the soft glow that blurs with the fast Gaussian 4_0_2 (_Top not 0) or
// the dual Kawase blur 4_6_6 (_Top 0), into a temporary of the smaller of the input and the output
// by pixel count (the input on a tie). The glow goes to _InputTex, the picture to _InputTexGlow.
// No input: an error naming the key.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat3_colour/3_29_softGlow/ETSoftGlow.h"

namespace ET {

class ETEffect_3_29_2_softGlow final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Top not 0: 4_0_2 gets _InputTex, _Radius 4 (v / 200)^2 and _BlurImageSize 2 (v the material's
    // _BlurSize); _Top 0: 4_6_6 gets _InputTex and _Intensity v. The child draws into the temporary,
    // then pass 0 into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // min < 0: value / max * toMax for value > 0, else value / min * toMin; otherwise
    // (value - min) / (max - min) * (toMax - toMin) + toMin.
    static float mapValue(float min, float max, float value, float toMin, float toMax);

    // The children, cached under their keys.
    std::shared_ptr<ETEffect> blurEffect();  // 4_6_6
    std::shared_ptr<ETEffect> eft_4_0_2();
};

}  // namespace ET
