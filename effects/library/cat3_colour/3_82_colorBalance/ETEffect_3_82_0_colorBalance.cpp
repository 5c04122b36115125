/*
 * Declares the sliders of a one-pass colour shift and registers the effect. There is no DoBlit
 * here, so drawing is left to the ETEffect base and the arithmetic to the shader, which finds each
 * value by its parameter name.
 */
#include "effects/library/cat3_colour/3_82_colorBalance/ETEffect_3_82_0_colorBalance.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_82_0_colorBalance::GetEffectDescription() { return "<3_82_0>[色彩平衡]"; }
std::int32_t ETEffect_3_82_0_colorBalance::GetVersion() { return 20240819; }

ETEffectParamList ETEffect_3_82_0_colorBalance::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Sliders are in hundredths, scaled by a tonal weight of at most 0.7: in the test's reference,
    // -100 in set 3 takes white from 1 to 0.3.
    AddParamDesc(list, "_ColorRed1", ETParamType::Double, "0", "红", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_ColorGreen1", ETParamType::Double, "0", "绿", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_ColorBlue1", ETParamType::Double, "0", "蓝", CreateSliderStyle(-100, 100));
    // The labels repeat in each set, so only the digit in the name tells the sets apart.
    AddParamDesc(list, "_ColorRed2", ETParamType::Double, "0", "红", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_ColorGreen2", ETParamType::Double, "0", "绿", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_ColorBlue2", ETParamType::Double, "0", "蓝", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_ColorRed3", ETParamType::Double, "0", "红", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_ColorGreen3", ETParamType::Double, "0", "绿", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_ColorBlue3", ETParamType::Double, "0", "蓝", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "保留亮度", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_82_0_colorBalance);

}  // namespace ET
