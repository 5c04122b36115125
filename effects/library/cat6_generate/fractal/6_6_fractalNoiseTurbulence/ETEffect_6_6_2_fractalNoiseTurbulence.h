#pragma once
// Turbulent fractal noise built octave by octave over a lattice made from a noise picture
// ("_InputTex1"), with the evolution of ETEffect_6_6_1_fractalNoiseTurbulence.h. Lattice and
// octave textures are single-channel R8 where the device renders R8.
#include <cstdint>
#include <optional>
#include <string>

#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETTurbulenceShared.h"

namespace ET {

// Not final: tests derive from it to record its setter calls.
class ETEffect_6_6_2_fractalNoiseTurbulence : public ETTurbulenceEvolvingEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // As 6_6_1's, with "_InputTex1" written after "_InputTex".
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTex1, std::int32_t _Invert, double _Contrast,
                     double _Brightness, double _Rotation, double _Scale, const orvik::Vector4& _Anchor, std::int32_t _Mode,
                     double _Iterations, double _Phase, std::optional<ETTurbulenceSpeedTable> _Speed);

    // Lattice: pass 0 (R8) or 1 from "_InputTex1" into a temporary of its size, which becomes
    // "_InputTex1"; without a picture there (none, or the black texture the framework binds after
    // a render) the render fails. Octaves into two temporaries of min(input, output) size, alternating, the
    // first into the second temporary and reading the layer input as "_InputTexBottom": per
    // octave "_Type" (its index), "_Amplitude" (0.5^index, the last one scaled by the fraction
    // of the complexity), pass 2 (R8) or 3, then, with perspective, "_Offset" moved on by the
    // octave's 0.5^index, and "_Scale" divided by 2.12. Final pass 4 (R8 input and R8 device) or
    // 5 into output with the last octave as "_InputTexBottom". Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
