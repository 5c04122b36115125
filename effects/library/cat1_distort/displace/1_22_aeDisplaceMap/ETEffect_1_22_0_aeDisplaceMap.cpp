#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_0_aeDisplaceMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_22_0_aeDisplaceMap::GetEffectDescription() { return "<1_22_0>[AE][置换图]"; }
std::int32_t ETEffect_1_22_0_aeDisplaceMap::GetVersion() { return 20220718; }

ETEffectParamList ETEffect_1_22_0_aeDisplaceMap::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_InputTexTransform", ETParamType::UrlInput, "", "输入变形图");
    AddParamDesc(list, "_IntensityHorizontal", ETParamType::Double, "5", "变形影响系数水平(0~1)",
                 CreateSliderStyle(-1000, 1000));
    AddParamDesc(list, "_IntensityVertical", ETParamType::Double, "5", "变形影响系数竖直(0~1)",
                 CreateSliderStyle(-1000, 1000));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_22_0_aeDisplaceMap);

}  // namespace ET
