#pragma once
// ETEffect_1_3_2_opticsCompensation: the optics compensation of 1_3_1 with the picture's
// proportions taken from the input and one pass per direction; a field of view within 0.001 of 0
// copies the input. Composite looks drive it through SetupParams.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_3_2_opticsCompensation final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // In this order through the virtual value operations: the texture under "_InputTex" (empty
    // name), then "_PositionX", "_PositionY" and "_FOV".
    void SetupParams(const TexturePtr& _InputTex, double _PositionX, double _PositionY, double _FOV);

    // in = material "_InputTex" (required), f = material "_FOV". |f| <= 0.001 copies in into the
    // output. Otherwise, with r = in width / height (single precision) and f remapped
    // (optics_compensation::RemapFOV), through the virtual SetupDoubleValue: "_Length" = sqrt(r^2 + 1),
    // "_RatioWtoH" = r, "_Radius" = |1 / f|, "_FOV" = f; then pass 0 for f > 0, else pass 1.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
