/*
 * Declares the light bands generator: its identity, its sixteen-row parameter list and its
 * registration. Nothing is drawn here, since the passes, the phase and the blend come from the
 * unmultiplied generator base. That base and the shader find values by the key strings in the
 * list, so a renamed key loses its link to them. The schema test repeats the list row by row, and
 * another test finds rows by position, so both must follow a change of order.
 */
#include "effects/library/cat6_generate/light/6_22_lightBands/ETEffect_6_22_0.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_6_22_0_MX光带::GetEffectDescription() { return "<6_22_0>[MX][光带]"; }
std::int32_t ETEffect_6_22_0_MX光带::GetVersion() { return 20240822; }

ETEffectParamList ETEffect_6_22_0_MX光带::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "关键颜色");
    AddParamDesc(list, "_Amount", ETParamType::Int, "5", "数量", CreateSliderStyle(1, 30));
    AddParamDesc(list, "_ProgressB", ETParamType::Double, "50", "演化", CreateSliderStyle(0, 1000));
    AddParamDesc(list, "_Scale", ETParamType::Double, "0.5", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Luminance", ETParamType::Double, "2", "亮度", CreateSliderStyle(0.5, 5));
    // The 0 and 1 name the components that serve as X and Y, not a value range. This row and the
    // next sit at positions 6 and 7, counted from 0.
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0,0", "拉伸", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Hue", ETParamType::Double, "0", "色相转移", CreateSliderStyle(0, 720));
    AddParamDesc(list, "_RandomLevel", ETParamType::Double, "0", "随机", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_CamProgress", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "999", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::Value999, GeneratorScreenItem::With));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_6_22_0_MX光带);

}  // namespace ET
