/*
 * Declares the parameters, description and version of the colour tune and registers the class with
 * the effect framework; no drawing happens here.
 */
#include "effects/library/cat3_colour/3_20_colorTune/ETEffect_3_20_0_colorTune.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_20_0_colorTune::GetEffectDescription() { return "<3_20_0>[色彩调整/色轮]"; }
std::int32_t ETEffect_3_20_0_colorTune::GetVersion() { return 20220417; }

ETEffectParamList ETEffect_3_20_0_colorTune::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The values are bit masks, so 7 is 1 + 2 + 4.
    AddParamDesc(list, "_Channel", ETParamType::Int, "1", "通道(1:红; 2:绿; 4:蓝; 7:RGB; 8:IDK)",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"红色", "1"}, {"绿色", "2"}, {"蓝色", "4"}, {"RGB", "7"}, {"IDK", "8"}}));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "0", "暗部", CreateSliderStyle(-1, 1));
    // The range stops short of -1 because the midtone power is 1 / (1 + m).
    AddParamDesc(list, "_Midtone", ETParamType::Double, "0", "中灰", CreateSliderStyle(-0.99, 1));
    AddParamDesc(list, "_Highlight", ETParamType::Double, "1", "亮部", CreateSliderStyle(0.01, 15.99));
    // The neutral value is 25, not 0; with the other defaults it leaves the picture unchanged.
    AddParamDesc(list, "_Offset", ETParamType::Double, "25", "偏移量", CreateSliderStyle(-175, 225));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_20_0_colorTune);

}  // namespace ET
