#pragma once
// ETEffect_10_10_0_lensTuningGlobal: the global lens adjustment, the last stage of the composite
// lens flares: one pass of its shader over _InputTex with the colour _GlowColors.
//   pass 0: _InputTex tinted by _GlowColors (each channel multiplied, alpha as well);
//   pass 1: the luma of _InputTex in the colour _GlowColors (a one-colour toning), alpha
//           multiplied by the colour's alpha.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"

namespace ET {

class ETEffect_10_10_0_lensTuningGlobal final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _InputTex (texture name: empty text), then _GlowColors, through the overridable setters.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Color& _GlowColors);

    // Pass passIndex of the shader into output; Rendered whatever the draw returned.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
