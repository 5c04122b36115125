/*
 * Declares the sketch's parameters and registers the class; with no InitEffect or DoBlit of its
 * own, the base class passes the values to the shader and draws.
 */
#include "effects/library/cat4_blur/4_27_brushsketchMX/ETEffect_4_27_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_27_0_brushsketchMX绘制草图::GetEffectDescription() { return "<4_27_0>[MX][绘制草图]"; }
std::int32_t ETEffect_4_27_0_brushsketchMX绘制草图::GetVersion() { return 20240710; }

ETEffectParamList ETEffect_4_27_0_brushsketchMX绘制草图::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Half of it is the spacing of the shader's reads in pixels: 10 reads every 5 pixels.
    AddParamDesc(list, "_Radius", ETParamType::Int, "10", "半径", CreateSliderStyle(0, 15));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_4_27_0_brushsketchMX绘制草图);

}  // namespace ET
