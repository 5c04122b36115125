/*
 * Builds the parameter list for key 3_2208_0 and registers the class so it can be created by that
 * key. No setter or draw method is overridden, so values and rendering go through the ETEffect
 * base.
 */
#include "effects/library/cat3_colour/3_2208_ZR_Adjust_colorSelect/ETEffect_3_2208_0_ZR_Adjust_colorSelect.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/ZRAdjustSeries.h"

namespace ET {

std::string ETEffect_3_2208_0_ZR_Adjust_colorSelect::GetEffectDescription() { return "<3_2208_0>[可选颜色]"; }
std::int32_t ETEffect_3_2208_0_ZR_Adjust_colorSelect::GetVersion() { return 20220727; }

ETEffectParamList ETEffect_3_2208_0_ZR_Adjust_colorSelect::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Keys come from the shared range table, which 3_2208_1 also uses to address these vectors.
    for (const auto& range : zr_adjust::kColourRanges)
        AddParamDesc(list, std::string("_Color") + range.name, ETParamType::Vector4, "0,0,0,0", range.label);
    AddParamDesc(list, "_Relative", ETParamType::Double, "0", "绝对-相对", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_2208_0_ZR_Adjust_colorSelect);

}  // namespace ET
