/*
 * Declares the retained input image and the count that divides it, then registers the stage. The
 * division is not done here: the class adds no drawing code and relies on the ETEffect render.
 */
#include "effects/library/cat0_builtin/0_8_ARGBFloat_Alpha/ETEffect_0_8_0_ARGBFloat_Alpha.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_0_8_0_ARGBFloat_Alpha::GetEffectDescription() { return "<0_8_0>[ARGBFloat-Alpha]"; }
std::int32_t ETEffect_0_8_0_ARGBFloat_Alpha::GetVersion() { return 20230101; }

ETEffectParamList ETEffect_0_8_0_ARGBFloat_Alpha::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入上层图");
    AddParamDesc(list, "_IntensityBlur", ETParamType::Double, "1", "个数");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_0_8_0_ARGBFloat_Alpha);

}  // namespace ET
