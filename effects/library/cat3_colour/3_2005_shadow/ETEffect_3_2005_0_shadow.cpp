/*
 * Gives the shadow grade its schema, description and version and registers the class. It holds no
 * drawing code: that is inherited from ETLookupAdjustmentBase, which learns from the constructor
 * which lookup image to use.
 */
#include "effects/library/cat3_colour/3_2005_shadow/ETEffect_3_2005_0_shadow.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_2005_0_shadow::GetEffectDescription() { return "<3_2005_0>[阴影]"; }
std::int32_t ETEffect_3_2005_0_shadow::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2005_0_shadow::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexLut", ETParamType::AutoCreateInput, "", "2000lut图");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "", "程度 -1.0 - 1.0 默认0");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_2005_0_shadow);

}  // namespace ET
