#pragma once
// ETEffect_3_77_0_fastGlow: one dual Kawase blur (4_6_8) of the picture, whose bright parts above
// "_Threshold" are added onto the picture in "_Color" at "_Intensity" (the shader documents the
// math); "_Strength" is the blur's strength.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"

namespace ET {

class ETEffect_3_77_0_fastGlow final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Binds "_InputTex", then sets "_Color", "_Threshold", "_Intensity" and "_Strength" in this
    // order through the typed setters.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Color& _Color, double _Threshold, double _Intensity,
                     double _Strength);

    // b (the input's size, Default) = the black texture when the float "_Strength" is 0 or less,
    // else 4_6_8 (input, strength, mode 0); then b on "_InputTex", the input on "_InputTexBottom"
    // and pass 0 into the output. No input: an error naming the effect, before any draw.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
