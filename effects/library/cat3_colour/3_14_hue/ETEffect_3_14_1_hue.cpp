/*
 * Builds the parameter list of a tint that carries its own blend mode, and registers the class
 * with the effect framework. GetParameters patches the mode list first and then hands it to _Mode,
 * so the added entry is part of the schema.
 */
#include "effects/library/cat3_colour/3_14_hue/ETEffect_3_14_1_hue.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_14_1_hue::GetEffectDescription() { return "<3_14_1>[色调]"; }
std::int32_t ETEffect_3_14_1_hue::GetVersion() { return 20240909; }

ETEffectParamList ETEffect_3_14_1_hue::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_ColorBlack", ETParamType::Color, "0,0,0,1", "黑色替换成");
    AddParamDesc(list, "_ColorWhite", ETParamType::Color, "1,1,1,1", "白色替换成");
    AddParamDesc(list, "_Contrast", ETParamType::Double, "-1", "对比度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "着色程度", CreateSliderStyle(0, 1));
    // The standard blend-mode list with "相加" (add, 20) after "线性加深" (linear burn, 14).
    auto modes = CreateModeListStyle();
    auto& items = modes->list_items;
    // The anchor is found by its value, so a list without 14 stays as it is. insert can invalidate
    // the iterator, which is why the loop has to end right after it.
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->value == "14") {
            items.insert(it + 1, ETEffectParamStyle::ListItem{"相加", "20"});
            break;
        }
    }
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "混合模式编号 0=正常(默认)", modes);
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_14_1_hue);

}  // namespace ET
