#pragma once
// ETEffect_1_24_0_polarCoordinate: the picture wrapped around the output's centre moved by
// _Position (polar.glsl), with the values turned into the pass's units as they are set: the
// angle in radians, the clip and feather over 3800, the zoom as 2 / zoom, the position as
// (x x -0.001, y x 0.001). One pass.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_24_0_polarCoordinate final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // By key: "_Scale" becomes 2 / value (a zoom of 0 sends infinity), "_Clip" and "_Feather"
    // value / 3800, "_Angle" value / 180 x π; every other key is stored unchanged (double
    // precision until the material keeps it as a float).
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Position" is stored as (x x -0.001, y x 0.001, z, w); every other key unchanged.
    void SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value) override;
};

}  // namespace ET
