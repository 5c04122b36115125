/*
 * Publishes the schema, description and version of the burning wipe and registers its class with
 * the effect framework. GetParameters builds a fresh list on each call, with every default written
 * as text and a slider or position handle where one applies. Its keys, defaults and ranges are
 * repeated in burningWipe_test.cpp, so a change here has to be made there as well.
 */
#include "effects/library/cat5_key/5_46_BurningWipe/ETEffect_5_46_0_BurningWipe.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_5_46_0_BurningWipe::GetEffectDescription() { return "<5_46_0>[燃烧过渡]"; }
std::int32_t ETEffect_5_46_0_BurningWipe::GetVersion() { return 20240830; }

ETEffectParamList ETEffect_5_46_0_BurningWipe::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "0.772, 0.227, 0.106, 1.0", "颜色");
    // The default alpha is 0, so the burnt area turns transparent and the green stays hidden until
    // this colour is given some opacity.
    AddParamDesc(list, "_BackgroundColor", ETParamType::Color, "0.357, 0.667, 0.357, 0.0", "背景颜色");
    AddParamDesc(list, "_Progress", ETParamType::Double, "0.5", "进度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.5", "阈值", CreateSliderStyle(-5, 5));
    AddParamDesc(list, "_Evolution", ETParamType::Double, "15.1", "演化", CreateSliderStyle(-5, 50));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0.0", "种子", CreateSliderStyle(-15, 15));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", CreateSliderStyle(0.01, 50));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "位置", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1.0,1.0,0,0", "拉伸", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_5_46_0_BurningWipe);

}  // namespace ET
