/*
 * Declares the schema, description and version of the frame fill and registers it, leaving the
 * drawing to the base class.
 */
#include "effects/library/cat1_distort/transform/1_38_fill/ETEffect_1_38_0_fill.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_38_0_fill::GetEffectDescription() { return "<1_38_0>[画幅框]"; }
std::int32_t ETEffect_1_38_0_fill::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_1_38_0_fill::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The default spans the whole picture, so the fill colour appears only once the rectangle is
    // narrowed or moved.
    AddParamDesc(list, "_Rect", ETParamType::Vector4, "0, 0, 1, 1", "蒙版镂空框 x,y,width,height");
    AddParamDesc(list, "_Color", ETParamType::Color, "0,0,0,0", "其他位置颜色");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_38_0_fill);

}  // namespace ET
