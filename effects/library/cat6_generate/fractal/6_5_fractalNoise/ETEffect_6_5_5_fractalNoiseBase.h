#pragma once
// ETEffect_6_5_5_fractalNoiseBase: the noise of 6_5_3 that can ignore the input's alpha: with
// "_UseAlpha" other than 1 the result is opaque everywhere.
#include <cstdint>
#include <optional>
#include <string>

#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseBase.h"

namespace ET {

class ETEffect_6_5_5_fractalNoiseBase final : public ETFractalNoiseEvolvingBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // As 6_5_3's, with "_UseAlpha" written after "_Invert".
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTex1, std::int32_t _Fade, std::int32_t _Invert,
                     std::int32_t _UseAlpha, double _Contrast, double _Brightness, double _Brightness0,
                     double _Rotation, double _Scale, const orvik::Vector4& _ScaleNext, const orvik::Vector4& _Anchor,
                     std::int32_t _Mode, double _Iterations, double _Phase, std::optional<SpeedMap> _Speed);

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
