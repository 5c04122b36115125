/*
 * Describes and registers a remap whose four output channels pick their source from one shared
 * list of codes. Each selector defaults to the code of its own channel.
 */
#include "effects/library/cat3_colour/3_35_channelRemapRGB/ETEffect_3_35_0_channelRemapRGB.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_35_0_channelRemapRGB::GetEffectDescription() { return "<3_35_0>[通道重映射][RGB]"; }
std::int32_t ETEffect_3_35_0_channelRemapRGB::GetVersion() { return 20220803; }

ETEffectParamList ETEffect_3_35_0_channelRemapRGB::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    // Codes 2 to 5 are the source channel's index plus 2, so "4" reads blue. A code off the list,
    // such as 9, leaves the output channel its own source.
    const Items items{{"R", "2"}, {"G", "3"}, {"B", "4"}, {"A", "5"}, {"Y", "6"}, {"0", "0"}, {"1", "1"}};
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Channel_R", ETParamType::Int, "2", "R通道", CreateListStyle(items));
    AddParamDesc(list, "_Channel_G", ETParamType::Int, "3", "G通道", CreateListStyle(items));
    AddParamDesc(list, "_Channel_B", ETParamType::Int, "4", "B通道", CreateListStyle(items));
    AddParamDesc(list, "_Channel_A", ETParamType::Int, "5", "A通道", CreateListStyle(items));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_35_0_channelRemapRGB);

}  // namespace ET
