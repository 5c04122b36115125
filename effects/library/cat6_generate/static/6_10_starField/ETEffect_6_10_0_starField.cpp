/*
 * Declares the controls of the star sky 6_10_0 and registers it; the drawing is inherited.
 */
#include "effects/library/cat6_generate/static/6_10_starField/ETEffect_6_10_0_starField.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

ETEffectParamList ETEffect_6_10_0_starField::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(0.1, 10));
    // Distance counts in shorter sides of the picture: at 0.03 from a star of full strength the
    // default adds 0.05.
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0015", "亮度", CreateSliderStyle(0.0001, 0.03));
    // A threshold, not a gain: at 0.97 about 3 cells in 100 hold a star.
    AddParamDesc(list, "_Highlight", ETParamType::Double, "0.97", "高光", CreateSliderStyle(0.001, 2));
    // Only the whole part counts, so 5.2 and 5.7 give the same sky.
    AddParamDesc(list, "_Seed", ETParamType::Double, "0", "种子", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    return list;
}

std::string ETEffect_6_10_0_starField::GetEffectDescription() { return "<6_10_0>[星空]"; }
std::int32_t ETEffect_6_10_0_starField::GetVersion() { return 20240703; }

ET_REGISTER_EFFECT(ETEffect_6_10_0_starField);

}  // namespace ET
