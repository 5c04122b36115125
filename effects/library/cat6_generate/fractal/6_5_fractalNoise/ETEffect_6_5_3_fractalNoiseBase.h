#pragma once
// ETEffect_6_5_3_fractalNoiseBase: fractal cloud noise with an integrated evolution, built one
// octave per pass over the lattice of a noise picture ("_InputTex1"), single-channel where the
// device renders R8; "_Brightness0" is applied afterwards by the tone-curve child.
#include <cstdint>
#include <optional>
#include <string>

#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseBase.h"

namespace ET {

class ETEffect_6_5_3_fractalNoiseBase final : public ETFractalNoiseEvolvingBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes the arguments to the keys of their names in this order (the textures as inputs
    // without a name, "_Iterations" through the complexity curve) and keeps the speed table (none:
    // the effect's own "_Speed" keyframes).
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTex1, std::int32_t _Fade, std::int32_t _Invert,
                     double _Contrast, double _Brightness, double _Brightness0, double _Rotation, double _Scale,
                     const orvik::Vector4& _ScaleNext, const orvik::Vector4& _Anchor, std::int32_t _Mode,
                     double _Iterations, double _Phase, std::optional<SpeedMap> _Speed);

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
