#pragma once
// ETEffect_3_2_0_brightandContrast: brightness, contrast and saturation in one pass. A contrast
// value also gives the extra contrast factor "_Modulus" = 60 y, y read from a fixed cubic Bezier
// curve at the contrast: the curve stays near 0 for most of the slider and climbs to 1 at its end,
// so only the last part of the slider pushes the contrast hard.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "curves/colour/COMBezierHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_3_2_0_brightandContrast final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // For "_Contrast": samples the curve on first use and writes "_Modulus" = 60 x the curve's y
    // at the value; then every key, "_Contrast" too, goes to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // The sampling step of the curve.
    float step = 0.01f;
    // The control points of the curve.
    std::array<orvik::Vector2, 4> points{orvik::Vector2{0.0f, 0.0f}, orvik::Vector2{1.0f, 0.0f},
                                         orvik::Vector2{1.0f, 0.1f}, orvik::Vector2{1.0f, 1.0f}};
    // The sampled curve; empty until the first contrast value.
    std::shared_ptr<const COMBezierHelper::Samples> bezierPoints;
    COMBezierHelper bezier;
};

}  // namespace ET
