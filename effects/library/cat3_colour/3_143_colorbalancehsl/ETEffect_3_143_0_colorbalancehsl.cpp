/*
 * Declares the three moves of an HSL adjustment, all neutral at 0, and registers the class;
 * ETEffect does the drawing.
 */
#include "effects/library/cat3_colour/3_143_colorbalancehsl/ETEffect_3_143_0_colorbalancehsl.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_143_0_colorbalancehsl::GetEffectDescription() { return "<3_143_0>[色彩平衡HSL]"; }
std::int32_t ETEffect_3_143_0_colorbalancehsl::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_143_0_colorbalancehsl::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Whole turns cancel out, so -1080 leaves the colour as it was and 900 equals 180.
    AddParamDesc(list, "_Hue", ETParamType::Double, "0", "色相(-1080~1080)");
    // Scales by 1 + value, clamped: -1 gives grey, 1 doubles the saturation.
    AddParamDesc(list, "_Saturation", ETParamType::Double, "0", "饱和度(-1~1)");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度(-1~1)");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_143_0_colorbalancehsl);

}  // namespace ET
