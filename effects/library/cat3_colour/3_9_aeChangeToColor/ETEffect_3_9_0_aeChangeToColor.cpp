/*
 * Presents a hue-replacing effect to the framework: its parameter schema, its description and the
 * registration of its class. The class adds no drawing code, so rendering takes the path inherited
 * from ETEffect.
 */
#include "effects/library/cat3_colour/3_9_aeChangeToColor/ETEffect_3_9_0_aeChangeToColor.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_9_0_aeChangeToColor::GetEffectDescription() { return "<3_9_0>[AE][更改为颜色]"; }
std::int32_t ETEffect_3_9_0_aeChangeToColor::GetVersion() { return 20220525; }

ETEffectParamList ETEffect_3_9_0_aeChangeToColor::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_ColorFrom", ETParamType::Color, "1,1,1,1", "自");
    AddParamDesc(list, "_ColorTo", ETParamType::Color, "1,1,1,1", "至");
    // Hues run from 0 to 1 around a circle, so no two lie more than 0.5 apart and 0.499 stops just
    // below that.
    AddParamDesc(list, "_Hue", ETParamType::Double, "0", "色相", CreateSliderStyle(0, 0.499));
    AddParamDesc(list, "_Level", ETParamType::Double, "0", "柔和度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "混合程度", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_9_0_aeChangeToColor);

}  // namespace ET
