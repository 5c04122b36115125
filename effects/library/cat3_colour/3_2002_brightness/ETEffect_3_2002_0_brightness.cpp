/*
 * Declares the inputs of the two-curve brightness effect and registers its class. Both curve
 * parameters are AutoCreateInput, and the inherited SetupAutoCreateInputValue supplies their
 * textures, so a caller need set only the image and a strength from -1 to 1, where 0 leaves the
 * colour as it was.
 */
#include "effects/library/cat3_colour/3_2002_brightness/ETEffect_3_2002_0_brightness.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_2002_0_brightness::GetEffectDescription() { return "<3_2002_0>[亮度]"; }
std::int32_t ETEffect_3_2002_0_brightness::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2002_0_brightness::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "程度 -1 - 1 默认0");
    AddParamDesc(list, "_InputTexCurveMin", ETParamType::AutoCreateInput, "",
                 "使用A通道曲线纹理，默认(0,0),(70,8),(127,37),(201,123),(255,255)");
    AddParamDesc(list, "_InputTexCurveMax", ETParamType::AutoCreateInput, "",
                 "使用A通道曲线纹理，默认(0,0),(43,112),(127,217),(188,247),(255,255)");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_2002_0_brightness);

}  // namespace ET
