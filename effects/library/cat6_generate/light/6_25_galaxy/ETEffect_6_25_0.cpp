/*
 * Declares the galaxy generator: its identity, its parameters with two picture channels beside the
 * layer, and its registration. Rendering is inherited from the unmultiplied generator base, which
 * draws on black, takes the black out and blends if a mode asks for it. The schema test repeats
 * the list and must change with it.
 */
#include "effects/library/cat6_generate/light/6_25_galaxy/ETEffect_6_25_0.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_6_25_0_MX星系::GetEffectDescription() { return "<6_25_0>[MX][星系]"; }
std::int32_t ETEffect_6_25_0_MX星系::GetVersion() { return 20240826; }

ETEffectParamList ETEffect_6_25_0_MX星系::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Unlike the layer input, the two channels are loaded from the named default pictures. Both
    // feed the shader, so replacing either one changes the galaxy.
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "ET_iChannel1.png", "Channel1");
    AddParamDesc(list, "_InputTex2", ETParamType::UrlInput, "ET_iChannel2.png", "Channel2.png");
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,1,1,1", "颜色1");
    AddParamDesc(list, "_Color2", ETParamType::Color, "1,1,1,1", "颜色2");
    // Black by default, so this colour adds no light of its own until it is changed.
    AddParamDesc(list, "_Color3", ETParamType::Color, "0,0,0,1", "颜色3");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Scale", ETParamType::Double, "0.4", "缩放", CreateSliderStyle(-20, 20));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_CamProgress", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 50));
    // The default 999 shows the galaxy alone on transparency; other modes lay it over the layer.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "999", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::Value999, GeneratorScreenItem::With));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_6_25_0_MX星系);

}  // namespace ET
