#pragma once
// ETEffect_3_81_0_colorist: twelve photo adjustments in one effect. Its own pass handles exposure,
// contrast and saturation; brightness, highlights, shadows, tint, colour temperature, vividness,
// clarity, vignette and centre light run as child effects (cached under their keys) in that fixed
// order, each only when its value is not 0. Intermediate results alternate between two
// temporaries of the output's size; the last active stage draws straight into the output. With
// every value 0 the input is copied and no child is created.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_81_0_colorist final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Binds "_InputTex", then sets the twelve values in this order through SetupDoubleValue.
    void SetupParams(const TexturePtr& _InputTex, double _Exposure = 0.0, double _Brightness = 0.0,
                     double _Contrast = 0.0, double _Highlight = 0.0, double _Shadow = 0.0, double _Tonal = 0.0,
                     double _ColorTemperature = 0.0, double _Saturation = 0.0, double _Vividness = 0.0,
                     double _Sharpen = 0.0, double _DarkCorner = 0.0, double _CenterLight = 0.0);

    using ETEffect::ReleaseTemporary;
    // Returns both textures to the pool.
    void ReleaseTemporary(const RenderTexturePtr& a, const RenderTexturePtr& b);

    // Runs the active stages in order (see above); always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
