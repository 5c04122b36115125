#pragma once
// ETEffect_1_30_1_ripple: the circular ripple whose waves travel by the keyframed speed integrated
// over the clip (or a speed table given through SetupParams), added to the phase.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_30_ripple/ETRippleShared.h"

namespace ET {

class ETEffect_1_30_1_ripple final : public ETRippleTravelBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_WaveWidth" v is stored eased: the curve's y at v plus 0.01 (the constant in single
    // precision, widened). Every other key is stored unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Radius 0: copy-through. Otherwise "_Phase" += the travel of frame nrfi
    // (ComputeOneFrameDisplacement), "_RatioWtoH" = W / H, the motion tile off, pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // For a parent that drives the ripple with its own speed per frame (SetupRippleParams).
    void SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, double _Radius, std::int32_t _Type,
                     double _WaveWidth, double _WaveHeight, double _Feather, double _Phase, const SpeedTable& _WaveSpeed);
};

}  // namespace ET
