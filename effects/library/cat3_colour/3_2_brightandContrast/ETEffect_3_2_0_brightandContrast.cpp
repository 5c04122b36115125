/*
 * Declares the schema of 3_2_0 and intercepts contrast values on their way to the material, so
 * that one slider drives two shader inputs.
 */
#include "effects/library/cat3_colour/3_2_brightandContrast/ETEffect_3_2_0_brightandContrast.h"

#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_2_0_brightandContrast::GetEffectDescription() { return "<3_2_0>[亮度/对比度/饱和度]"; }

std::int32_t ETEffect_3_2_0_brightandContrast::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2_0_brightandContrast::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度调节，有效值为 （-1~1） -1~0 为变暗 0~1为变亮",
                 CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "0", "对比度调节", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Saturation", ETParamType::Double, "0", "颜色饱和度调节, 大于0表鲜艳", CreateSliderStyle(-1, 1));
    return list;
}

void ETEffect_3_2_0_brightandContrast::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    if (shaderID == F::P_Contrast) {
        // Sampled once and then kept: a later change to points or step has no effect until
        // bezierPoints is reset.
        if (!bezierPoints || bezierPoints->empty())
            bezierPoints = bezier.DrawBezierCurves(std::vector<orvik::Vector2>(points.begin(), points.end()), step);
        // Takes the last sample at or below the value, without interpolating: 0.5 lands on t =
        // 0.20, where y = 0.0176 and _Modulus = 1.056. Zero and negative contrasts land on the
        // first sample and give 0.
        const double y = COMBezierHelper::ParamToCurve(*bezierPoints, value);
        ETEffect::SetupDoubleValue(F::S_Modulus, F::P_Modulus, 60.0 * y);
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ET_REGISTER_EFFECT(ETEffect_3_2_0_brightandContrast);

}  // namespace ET
