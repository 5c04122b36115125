/*
 * Describes an effect whose only parameter is its input texture, so the schema offers no way to
 * adjust the strength of the look.
 */
#include "effects/library/cat3_colour/3_0_clear/ETEffect_3_0_2_jpg.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_0_2_jpg::GetEffectDescription() { return "<3_0_2>[JPG]"; }
std::int32_t ETEffect_3_0_2_jpg::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_0_2_jpg::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_0_2_jpg);

}  // namespace ET
