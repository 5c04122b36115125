#pragma once
// Turbulent fractal noise built octave by octave over a small generated two-channel lattice
// (64 x 64, RG16 where the device renders it), the octave transform carried by "_Anchor",
// "_Offset" and "_ScaleNext", with a brightness stage through tone curves (child 3_2002_1) when
// "_Brightness0" is not 0. The evolution is that of ETEffect_6_6_1_fractalNoiseTurbulence.h.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETTurbulenceShared.h"

namespace ET {

// Not final: tests derive from it to record its setter calls.
class ETEffect_6_6_3_fractalNoiseTurbulence : public ETTurbulenceEvolvingEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_InputTex", "_Invert", "_Contrast", "_Brightness", "_Brightness0", "_Rotation",
    // "_Scale", "_ScaleNext", "_Anchor", "_Mode", "_Iterations" (through the curve) and "_Phase",
    // keeps "_Speed" as the speed table, then writes "_UseAlpha" and "_Type".
    void SetupParams(const TexturePtr& _InputTex, std::int32_t _Invert, double _Contrast, double _Brightness,
                     double _Brightness0, double _Rotation, double _Scale, const orvik::Vector4& _ScaleNext,
                     const orvik::Vector4& _Anchor, std::int32_t _Mode, double _Iterations, double _Phase,
                     std::optional<ETTurbulenceSpeedTable> _Speed, std::int32_t _UseAlpha, std::int32_t _Type);

    // The brightness child "3_2002_1" (cache key "3_2002_1"), created on first request.
    std::shared_ptr<ETEffect> GetEffect_3_2002_1();

    // Lattice: pass 0 (RG16) or 1 into a 64 x 64 point-filtered temporary, which becomes
    // "_InputTex1". Octaves over two input-sized temporaries (R8 or BGRA32), the first cleared to
    // black: octave k has "_Amplitude" 1 (k = 0) or f x 0.5^k, "_ScaleNext" = 3.5 / (s x sx, s x sy)
    // x 1.94^k, "_Iterations0" = k, "_Opacity" 0.7 and, without perspective, "_Anchor" the anchor
    // and "_Offset" = anchor x 1.94^k + 3 + 1.94 + … + 1.94^k; with perspective both the anchor x
    // 0.5^k. Pass 2 (R8) or 3. Then the curve brightness (or a copy) into the spare texture and
    // the final pass 4 (R8 input) or 5 into output. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
