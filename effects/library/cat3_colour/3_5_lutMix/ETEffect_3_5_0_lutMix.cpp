/*
 * Declares the lookup mix's three parameters and registers the class with the effect factory. It
 * has no drawing code of its own, so the base class draws it straight from the parameter values.
 */
#include "effects/library/cat3_colour/3_5_lutMix/ETEffect_3_5_0_lutMix.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_5_0_lutMix::GetEffectDescription() { return "<3_5_0>[Lut线性融合]"; }

std::int32_t ETEffect_3_5_0_lutMix::GetVersion() { return 20221013; }

ETEffectParamList ETEffect_3_5_0_lutMix::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::UrlInput, "", "输入Lut素材");
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "", "输入Lut素材");
    // The default 1.0 gives the second lookup alone; 0.25 keeps three quarters of the first.
    AddParamDesc(list, "_Degree", ETParamType::Double, "1.0", "混合比例");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_5_0_lutMix);

}  // namespace ET
