#include "effects/library/cat3_colour/3_17_aeChromaticAberration/ETEffect_3_17_0_aeChromaticAberration.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_17_0_aeChromaticAberration::GetEffectDescription() { return "<3_17_0>[AE][Looks色差]"; }
std::int32_t ETEffect_3_17_0_aeChromaticAberration::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_3_17_0_aeChromaticAberration::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_IntensityRed", ETParamType::Double, "0", "红色偏移", CreateSliderStyle(-200, 200));
    AddParamDesc(list, "_IntensityGreen", ETParamType::Double, "0", "绿色偏移", CreateSliderStyle(-200, 200));
    AddParamDesc(list, "_IntensityBlue", ETParamType::Double, "0", "蓝色偏移", CreateSliderStyle(-200, 200));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_17_0_aeChromaticAberration);

}  // namespace ET
