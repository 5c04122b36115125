/*
 * Declares the inputs of a levels adjustment and registers the class. GetVersion is the one
 * virtual the class overrides, so loading, parameter setting and drawing all run through ETEffect.
 */
#include "effects/library/cat3_colour/3_12_aeColorGradation/ETEffect_3_12_0_aeColorGradation.h"

#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_12_0_aeColorGradation::GetEffectDescription() { return "<3_12_0>[AE][色阶]"; }
std::int32_t ETEffect_3_12_0_aeColorGradation::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_3_12_0_aeColorGradation::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The number acts as a bit mask, so 3 means red and green although the list does not offer it;
    // 8 stands for 7, all three channels.
    AddParamDesc(list, "_Channel", ETParamType::Int, "1", "通道：1:红; 2:绿; 4:蓝; 7或8:RGB",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"红色通道", "1"}, {"绿色通道", "2"}, {"蓝色通道", "4"}, {"RGB通道", "8"}}));
    AddParamDesc(list, "_InputShadow", ETParamType::Double, "0", "输入黑色0-255", CreateSliderStyle(0, 255));
    AddParamDesc(list, "_InputHighlight", ETParamType::Double, "255", "输入白色0-255", CreateSliderStyle(0, 255));
    // The normalised input is raised to 1 / _Midtone, so values below 1 darken: at 0.5, an input
    // of 0.5 becomes 0.25.
    AddParamDesc(list, "_Midtone", ETParamType::Double, "1", "灰度系数0-5", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_OutputShadow", ETParamType::Double, "0", "输出黑色0-255", CreateSliderStyle(0, 255));
    AddParamDesc(list, "_OutputHighlight", ETParamType::Double, "255", "输出白色0-255", CreateSliderStyle(0, 255));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_12_0_aeColorGradation);

}  // namespace ET
