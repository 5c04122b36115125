/*
 * Declares and registers an effect that has two texture inputs, a top and a bottom one, and no
 * render code of its own. Setting the values and drawing are left to the ETEffect base class.
 */
#include "effects/library/cat0_builtin/0_4_blendmode/ETEffect_0_4_0_blendmode.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_0_4_0_blendmode::GetEffectDescription() { return "<0_4_0>[内置Retain]"; }
std::int32_t ETEffect_0_4_0_blendmode::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_0_4_0_blendmode::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTexTop", ETParamType::UrlInput, "", "输入纹理 (上)");
    AddParamDesc(list, "_InputTexBottom", ETParamType::UrlInput, "", "输入纹理 (下)");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_0_4_0_blendmode);

}  // namespace ET
