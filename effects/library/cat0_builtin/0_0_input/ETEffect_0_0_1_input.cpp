/*
 * Supplies the schema, description and version of the recolouring input stage and registers the
 * class; it overrides no drawing or parameter method, so both follow ETEffect.
 */
#include "effects/library/cat0_builtin/0_0_input/ETEffect_0_0_1_input.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat0_builtin/0_0_input/ETCat0Schemas.h"

namespace ET {

std::string ETEffect_0_0_1_input::GetEffectDescription() { return "<0_0_1>[内置输入, 修改透明区域颜色]"; }
std::int32_t ETEffect_0_0_1_input::GetVersion() { return 20220516; }

ETEffectParamList ETEffect_0_0_1_input::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    cat0_builtin::AddFlipVertical(list);
    cat0_builtin::AddRotation(list);
    // The text holds four components in the order red, green, blue, alpha: white with alpha 0.
    AddParamDesc(list, "_Color", ETParamType::Color, "1, 1, 1, 0", "透明区域颜色");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_0_0_1_input);

}  // namespace ET
