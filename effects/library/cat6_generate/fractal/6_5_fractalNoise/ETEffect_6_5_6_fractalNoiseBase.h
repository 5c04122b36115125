#pragma once
// ETEffect_6_5_6_fractalNoiseBase: fractal cloud noise with an integrated evolution, built one
// octave per pass over a hashed 128 x 128 lattice, single-channel where the device renders R8; the
// octave transform travels in "_Anchor", "_Offset" and "_ScaleNext".
#include <cstdint>
#include <optional>
#include <string>

#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseBase.h"

namespace ET {

class ETEffect_6_5_6_fractalNoiseBase final : public ETFractalNoiseEvolvingBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_InputTex", "_Fade", "_Invert", "_Contrast", "_Brightness" (from _Brightness),
    // "_Brightness0" (from _Brightness0), "_Rotation", "_Scale", "_ScaleNext", "_Anchor", "_Mode",
    // "_Iterations" (through the curve), "_Phase" and "_UseAlpha" in this order and keeps the speed
    // table. The argument order is not the schema's: _Brightness and _UseAlpha come last.
    void SetupParams(const TexturePtr& _InputTex, std::int32_t _Fade, std::int32_t _Invert, double _Contrast,
                     double _Brightness0, double _Rotation, double _Scale, const orvik::Vector4& _ScaleNext,
                     const orvik::Vector4& _Anchor, std::int32_t _Mode, double _Iterations, double _Phase,
                     std::optional<SpeedMap> _Speed, double _Brightness, std::int32_t _UseAlpha);

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
