#pragma once
// ETEffect_3_99_0_HDRPostGlow: glow of the light above white. On an input with four 32-bit float
// channels, pass 0 draws the glow source (the excess of each channel over 1) into the output, the
// dual Kawase blur 4_6_6 spreads it by "_BlurSize" into a temporary and the blend 2_999_0 screens
// it over the input into the output. Any other input gets pass 1, a one-pass glow of its own
// brightest quarter.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_99_0_HDRPostGlow final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Binds "_InputTex", then sets "_BlurSize".
    void SetupParams(const TexturePtr& _InputTex, double _BlurSize);

    // The children, cached under their keys.
    std::shared_ptr<ETEffect> BlurEffect();
    std::shared_ptr<ETEffect> BlendEffect();

    // Float input: pass 0, blur, screen (above); otherwise pass 1 into the output. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
