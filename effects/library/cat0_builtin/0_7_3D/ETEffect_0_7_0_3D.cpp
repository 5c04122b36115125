/*
 * Describes and registers a stage whose single parameter is the retained input image; it adds no
 * drawing code, so rendering is what ETEffect does by default.
 */
#include "effects/library/cat0_builtin/0_7_3D/ETEffect_0_7_0_3D.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_0_7_0_3D::GetEffectDescription() { return "<0_7_0>[3D]"; }
std::int32_t ETEffect_0_7_0_3D::GetVersion() { return 20230101; }

ETEffectParamList ETEffect_0_7_0_3D::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入上层图");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_0_7_0_3D);

}  // namespace ET
