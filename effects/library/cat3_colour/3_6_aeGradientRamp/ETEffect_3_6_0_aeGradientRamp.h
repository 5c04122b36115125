#pragma once
// ETEffect_3_6_0_aeGradientRamp: a linear gradient from _Color at _Position to _ColorTo at
// _Position2 (x, y: fractions of the output from its top-left corner), blended with _InputTex by
// _Opacity. The drawing of every gradient-ramp key: the other keys of the family drive one of
// these as their child.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_6_0_aeGradientRamp final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets the input ("_InputTex", no name), the two points and the two colours (all four as
    // plain vectors) and the opacity, as a parent drives this effect.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Position, const orvik::Vector4& _Color,
                     const orvik::Vector4& _Position2, const orvik::Vector4& _ColorTo, double _Opacity);

    // Sets "_RatioWtoH" to the output's width / height; on an enlarged canvas moves the x and y of
    // both points from the layer's own area into the enlarged one (the last two components stay);
    // then draws the shader's pass passIndex and returns its status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
