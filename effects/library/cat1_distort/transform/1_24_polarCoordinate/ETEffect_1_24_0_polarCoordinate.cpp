/*
 * Declares the rows in editor units and converts some of them on their way to the pass. The two
 * setter overrides pick a value out by its key, change its unit and hand it to the base setter,
 * which does the storing. Defaults take the same route, so a clip of 2 is sent as 2 / 3800.
 */
#include "effects/library/cat1_distort/transform/1_24_polarCoordinate/ETEffect_1_24_0_polarCoordinate.h"

#include <numbers>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_24_0_polarCoordinate::GetEffectDescription() { return "<1_24_0>[MX][极坐标]"; }
std::int32_t ETEffect_1_24_0_polarCoordinate::GetVersion() { return 20220818; }

ETEffectParamList ETEffect_1_24_0_polarCoordinate::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Clip", ETParamType::Double, "2", "裁剪", CreateSliderStyle(0, 999));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽毛", CreateSliderStyle(0, 999));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", CreateSliderStyle(0.01, 8));
    AddParamDesc(list, "_Radius", ETParamType::Double, "0", "半径", CreateSliderStyle(-10, 100));
    AddParamDesc(list, "_Direction", ETParamType::Int, "0", "卷曲方向", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Ratio", ETParamType::Int, "0", "匹配率", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Mirror", ETParamType::Int, "0", "镜子", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Repeat", ETParamType::Int, "1", "重复", CreateSliderStyle(1, 16));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0, 0, 0", "位置");
    return list;
}

void ETEffect_1_24_0_polarCoordinate::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    // The zoom is inverted because the pass multiplies distances by it: zoom 8 sends 0.25, so each
    // output step covers less of the picture and it looks larger.
    if (key == F::S_Scale)
        value = 2.0 / value;
    else if (key == F::S_Clip || key == F::S_Feather)
        value = value / 3800.0;
    else if (key == F::S_Angle)
        value = value / 180.0 * std::numbers::pi;
    // Keys that match no branch, such as _Radius, arrive here with their value untouched.
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETEffect_1_24_0_polarCoordinate::SetupVector4Value(const std::string& key, std::int32_t shaderID,
                                                        const orvik::Vector4& value) {
    if (key == ETShaderFactory::S_Position) {
        ETEffect::SetupVector4Value(key, shaderID,
                                    orvik::Vector4(value.x * -0.001f, value.y * 0.001f, value.z, value.w));
        // Without this return the call below would store the unscaled position over the scaled
        // one.
        return;
    }
    ETEffect::SetupVector4Value(key, shaderID, value);
}

ET_REGISTER_EFFECT(ETEffect_1_24_0_polarCoordinate);

}  // namespace ET
