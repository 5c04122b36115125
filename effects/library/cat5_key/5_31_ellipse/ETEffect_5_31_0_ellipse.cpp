/*
 * Declares the advanced vignette's parameters, description and version and registers the class;
 * setters and drawing are inherited from the base unchanged.
 */
#include "effects/library/cat5_key/5_31_ellipse/ETEffect_5_31_0_ellipse.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_5_31_0_ellipse::GetEffectDescription() { return "<5_31_0>[高级暗角]"; }

std::int32_t ETEffect_5_31_0_ellipse::GetVersion() { return 20220121; }

ETEffectParamList ETEffect_5_31_0_ellipse::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    AddParamDesc(list, "_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心点");
    AddParamDesc(list, "_Color", ETParamType::Color, "(0, 0, 0, 1)", "暗角颜色");
    // Zero is the middle of the range; the test's model maps -100 to 100 onto a radius from 0 to
    // 1.
    AddParamDesc(list, "_MidPoint", ETParamType::Double, "0", "中距半径", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Roundness", ETParamType::Double, "0", "圆度", CreateSliderStyle(0, 100));
    // The slider counts in hundredths, so the default 0.2 is a nearly hard rim of 0.002.
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.2", "羽化", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反向", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_5_31_0_ellipse);

}  // namespace ET
