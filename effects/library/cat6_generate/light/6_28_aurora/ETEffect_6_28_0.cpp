/*
 * Declares the schema, description and version of effect 6_28_0, and leaves both drawing and phase
 * to the base class. "_Speed" and "_CamProgress" drive the phase "_ProgressA", which has no row of
 * its own, while "_ProgressB" is an ordinary parameter.
 */
#include "effects/library/cat6_generate/light/6_28_aurora/ETEffect_6_28_0.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_6_28_0_MX极光::GetEffectDescription() { return "<6_28_0>[MX][极光]"; }
std::int32_t ETEffect_6_28_0_MX极光::GetVersion() { return 20240829; }

ETEffectParamList ETEffect_6_28_0_MX极光::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The default names a picture in the resource root, a grey noise that tiles; the schema test
    // sees "null" as this row's default, not the file name.
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "ET_iChannel4.png", "Channel1");
    // One unit turns the hue by 36 degrees, so 2.5 is a quarter turn and both ends of the slider
    // give the unturned colours.
    AddParamDesc(list, "_Hue", ETParamType::Double, "0", "色相转移", CreateSliderStyle(-10, 10));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_ProgressB", ETParamType::Double, "0.5", "粒子", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放", CreateSliderStyle(0.5, 5));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Adaptive", ETParamType::Int, "1", "适应屏幕");
    // At 0 the phase stays at "_CamProgress".
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_CamProgress", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "999", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::Value999, GeneratorScreenItem::With));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_6_28_0_MX极光);

}  // namespace ET
