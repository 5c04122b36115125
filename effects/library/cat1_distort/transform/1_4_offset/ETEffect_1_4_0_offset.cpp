/*
 * Declares the schema, description and version of the two-slider offset and registers it, leaving
 * the drawing to the base class.
 */
#include "effects/library/cat1_distort/transform/1_4_offset/ETEffect_1_4_0_offset.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_4_0_offset::GetEffectDescription() { return "<1_4_0>[偏移]"; }
std::int32_t ETEffect_1_4_0_offset::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_1_4_0_offset::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Shifts are fractions of the picture and the content wraps, so 1.25 lands where 0.25 does.
    AddParamDesc(list, "_PositionX", ETParamType::Double, "0", "偏移中心-X轴", CreateSliderStyle(-3, 3));
    AddParamDesc(list, "_PositionY", ETParamType::Double, "0", "偏移中心-Y轴", CreateSliderStyle(-3, 3));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化程度", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_4_0_offset);

}  // namespace ET
