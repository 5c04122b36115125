/*
 * Describes and registers a remap that picks hue, saturation, value and alpha from one shared list
 * of codes, each selector defaulting to its own component.
 */
#include "effects/library/cat3_colour/3_36_channelRemapHSV/ETEffect_3_36_0_channelRemapHSV.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_36_0_channelRemapHSV::GetEffectDescription() { return "<3_36_0>[通道重映射][HSV]"; }
std::int32_t ETEffect_3_36_0_channelRemapHSV::GetVersion() { return 20220803; }

ETEffectParamList ETEffect_3_36_0_channelRemapHSV::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    // The codes follow the component order plus 2, with no luma entry. As hue, "1" is a full turn
    // and gives the same red as "0"; as saturation, "0" gives grey.
    const Items items{{"H", "2"}, {"S", "3"}, {"V", "4"}, {"A", "5"}, {"0", "0"}, {"1", "1"}};
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Channel_H", ETParamType::Int, "2", "H通道", CreateListStyle(items));
    AddParamDesc(list, "_Channel_S", ETParamType::Int, "3", "S通道", CreateListStyle(items));
    AddParamDesc(list, "_Channel_V", ETParamType::Int, "4", "V通道", CreateListStyle(items));
    AddParamDesc(list, "_Channel_A", ETParamType::Int, "5", "A通道", CreateListStyle(items));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_36_0_channelRemapHSV);

}  // namespace ET
