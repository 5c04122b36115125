/*
 * Publishes the schema, description and version of effect 1_144_0 and registers its class.
 */
#include "effects/library/cat1_distort/displace/1_144_displace/ETEffect_1_144_0_displace.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_144_0_displace::GetEffectDescription() { return "<1_144_0>[置换映射,map,纹理]"; }
std::int32_t ETEffect_1_144_0_displace::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_1_144_0_displace::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_InputTexTransform", ETParamType::RetainInput, "", "输入变形图");
    // At the default 0.05, a map red of 255 on a picture 64 pixels wide shifts the sampling by
    // 0.05 x 64 = 3.2 pixels.
    AddParamDesc(list, "_IntensityHorizontal", ETParamType::Double, "0.05", "变形影响系数水平(0~1)");
    AddParamDesc(list, "_IntensityVertical", ETParamType::Double, "0.05", "变形影响系数竖直(0~1)");
    // A mix, not a strength: at 1 the unmoved picture comes back whatever the two factors above
    // are.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "混合原图(0~1)");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_144_0_displace);

}  // namespace ET
