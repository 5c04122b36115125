#pragma once
// Turbulent fractal noise with an evolution integrated from a keyframed (or handed-over) speed,
// drawn in one pass; R8 inputs have passes of their own. The evolution is the one the three
// turbulence versions 6_6_1 … 6_6_3 share (ETTurbulenceShared.h).
#include <cstdint>
#include <optional>
#include <string>

#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETTurbulenceShared.h"

namespace ET {

// Not final: tests derive from the versions to record their setter calls.
class ETEffect_6_6_1_fractalNoiseTurbulence : public ETTurbulenceEvolvingEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_InputTex", "_Invert", "_Contrast", "_Brightness", "_Rotation", "_Scale", "_Anchor",
    // "_Mode", "_Iterations" (through the curve) and "_Phase" in this order and keeps "_Speed" as
    // the speed table (none: the keyframes of "_Speed").
    void SetupParams(const TexturePtr& _InputTex, std::int32_t _Invert, double _Contrast, double _Brightness,
                     double _Rotation, double _Scale, const orvik::Vector4& _Anchor, std::int32_t _Mode,
                     double _Iterations, double _Phase, std::optional<ETTurbulenceSpeedTable> _Speed);

    // "_Evolution", "_RatioWtoH" (output width / height), "_AnchorX" and "_AnchorY" (the anchor's
    // first two components), then one pass into output: 2 for an R8 input, else 0, plus 1 when
    // "_Mode" is not 0. Returns Rendered; passIndex plays no part.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
