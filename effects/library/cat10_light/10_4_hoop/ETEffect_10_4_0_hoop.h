#pragma once
// ETEffect_10_4_0_hoop: the chroma hoop, a chromatic ring of rays around the light point whose
// radius is the axis length (x weighed by the layer's width / height) x _Scale x |_Distance|.
// When twice that radius is at most 0.005 nothing is drawn: the light texture holds the built-in
// black texture and the output steps run on it.
#include <cstdint>
#include <string>

#include "effects/library/cat10_light/ETLightRayRing.h"

namespace ET {

class ETEffect_10_4_0_hoop final : public ETLightRayRing {
public:
    // The size measure at or below which the hoop is not drawn.
    static constexpr double kLeastSize = 0.005;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    void DrawLight(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& light, const orvik::Vector4& center,
                   const orvik::Vector4& farEnd, const TexturePtr& layer) override;
};

}  // namespace ET
