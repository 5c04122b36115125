#pragma once
// ETEffect_10_5_0_ring: the aperture ring, a ring of rays at the light point, drawn on every
// render (no size test).
#include <cstdint>
#include <string>

#include "effects/library/cat10_light/ETLightRayRing.h"

namespace ET {

class ETEffect_10_5_0_ring final : public ETLightRayRing {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    void DrawLight(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& light, const orvik::Vector4& center,
                   const orvik::Vector4& farEnd, const TexturePtr& layer) override;
};

}  // namespace ET
