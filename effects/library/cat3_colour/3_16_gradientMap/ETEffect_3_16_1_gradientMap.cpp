#include "effects/library/cat3_colour/3_16_gradientMap/ETEffect_3_16_1_gradientMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_16_1_gradientMap::GetEffectDescription() { return "<3_16_1>[MX][彩色化]"; }
std::int32_t ETEffect_3_16_1_gradientMap::GetVersion() { return 20220824; }

ETEffectParamList ETEffect_3_16_1_gradientMap::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Channel_H", ETParamType::Double, "0", "色相", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Channel_S", ETParamType::Double, "1", "饱和度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Channel_V", ETParamType::Double, "1", "亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Channel_A", ETParamType::Double, "0", "Alpha", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_16_1_gradientMap);

}  // namespace ET
