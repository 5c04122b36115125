#pragma once
// ETEffect_6_5_4_fractalNoiseBase: fractal cloud noise with an integrated evolution in one pass of
// its shader into an output-sized temporary; "_Brightness" is applied afterwards by the tone-curve
// child (the shader draws with brightness 0).
#include <cstdint>
#include <optional>
#include <string>

#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseBase.h"

namespace ET {

class ETEffect_6_5_4_fractalNoiseBase final : public ETFractalNoiseEvolvingBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_InputTex", "_Type", "_Fade", "_Invert", "_Contrast", "_Brightness", "_Rotation",
    // "_Scale", "_ScaleNext", "_Anchor", "_Mode", "_Iterations" (through the curve) and "_Phase" from
    // the arguments in this order and keeps the speed table.
    void SetupParams(const TexturePtr& input, std::int32_t type, std::int32_t fade, std::int32_t invert, double contrast,
                     double brightness, double rotation, double scale, const orvik::Vector4& scaleNext,
                     const orvik::Vector4& anchor, std::int32_t mode, double iterations, double phase,
                     std::optional<SpeedMap> speed);

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
