/*
 * Declares the schema, description and version of the single-vector offset and registers it,
 * leaving the drawing to the base class.
 */
#include "effects/library/cat1_distort/transform/1_4_offset/ETEffect_1_4_1_offset.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_4_1_offset::GetEffectDescription() { return "<1_4_1>[偏移][合XY]"; }
std::int32_t ETEffect_1_4_1_offset::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_1_4_1_offset::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Only x and y carry the shift; unlike the separate sliders of 1_4_0, this row declares no
    // range.
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0, 0, 0", "偏移中心");
    AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化程度", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_4_1_offset);

}  // namespace ET
