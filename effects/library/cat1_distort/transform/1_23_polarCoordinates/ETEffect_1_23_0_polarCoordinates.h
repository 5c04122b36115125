#pragma once
// ETEffect_1_23_0_polarCoordinates: the picture wrapped around _Center (polar.glsl): its
// columns go round, its rows become rings from _Radius out, repeated, mirrored, turned by _Degree,
// scaled by _Scale, the outer rings clipped by _X1 with the softness _Feather. One pass with the
// parameters under their keys.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_23_0_polarCoordinates final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
