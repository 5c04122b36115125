#pragma once
// ETEffect_1_30_4_ripple: the highlighted motion-tile ripple between an inner and an outer radius.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_30_ripple/ETRippleShared.h"

namespace ET {

class ETEffect_1_30_4_ripple final : public ETRippleWarpBase {
public:
    ETEffect_1_30_4_ripple() : ETRippleWarpBase(true, true) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // For a parent that drives the ripple with its own speed per frame (SetupRippleParams), then
    // "_Opacity" and "_Angle"; "_RadiusA" is left alone.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, double _Radius, std::int32_t _Type,
                     double _WaveWidth, double _WaveHeight, double _Feather, double _Phase, const SpeedTable& _WaveSpeed,
                     double _Opacity, double _Angle);
};

}  // namespace ET
