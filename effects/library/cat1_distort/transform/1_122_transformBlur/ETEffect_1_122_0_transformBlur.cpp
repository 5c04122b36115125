/*
 * Declares the parameter schema of the transform blur and registers its class. The transform rows
 * pack a start value and its change into one vector, except the anchor, which has no change. The
 * schema test compares keys, order, defaults, descriptions and version, so an edit here needs the
 * same edit there.
 */
#include "effects/library/cat1_distort/transform/1_122_transformBlur/ETEffect_1_122_0_transformBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_122_0_transformBlur::GetEffectDescription() {
    return "<1_122_0>[运动模糊,自动对称填充,模糊变量]";
}
std::int32_t ETEffect_1_122_0_transformBlur::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_1_122_0_transformBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Rotation", ETParamType::Vector4, "0,0,0.5,0.5", "旋转角度 x: from, y: 变化");
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,0,0", "放大倍数 xy: from, zw: 变化");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "位移 xy: from, zw: 变化");
    AddParamDesc(list, "_Skew", ETParamType::Vector4, "0,0,0,0", "倾斜角度  x: from, y: 变化");
    AddParamDesc(list, "_SkewAxis", ETParamType::Vector4, "0,0,0,0", "倾斜轴,竖直为0 x: from, y: 变化");
    // At the default 0 only the start transform shows, and the change parts have no effect.
    AddParamDesc(list, "_ShutterAngle", ETParamType::Double, "0", "快门角度(0~360)");
    // Height over width, then its inverse: 1920 / 1080 = 1.7778 and 1080 / 1920 = 0.5625. Set both
    // together for another picture shape.
    AddParamDesc(list, "_RatioHtoW", ETParamType::Double, "1.7778", "高宽比");
    AddParamDesc(list, "_RatioWtoH", ETParamType::Double, "0.5625", "宽高比");
    AddParamDesc(list, "_Loop", ETParamType::Int, "0", "填充(0-不填充,1-填充)");
    AddParamDesc(list, "_LoopTransparent", ETParamType::Int, "0", "填充区域为透明");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_122_0_transformBlur);

}  // namespace ET
