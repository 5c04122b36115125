/*
 * Supplies the schema and identity of a one-pass Gaussian blur. No DoBlit is defined here, so the
 * base class draws pass 0 with the radius and mode set on the effect.
 */
#include "effects/library/cat4_blur/4_132_fastBlur/ETEffect_4_132_0_fastBlur.h"

namespace ET {

ETEffectParamList ETEffect_4_132_0_fastBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Radius", ETParamType::Double, "8", "模糊半径");
    AddParamDesc(list, "_Mode", ETParamType::Int, "3", "模糊方式:1-水平,2-垂直,3-水平+垂直");
    return list;
}

std::string ETEffect_4_132_0_fastBlur::GetEffectDescription() { return "<4_132_0>[卷积高斯模糊]"; }

std::int32_t ETEffect_4_132_0_fastBlur::GetVersion() { return 20211021; }

}  // namespace ET
