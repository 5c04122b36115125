/*
 * Gives the colour temperature grade its schema, description and version and registers the class.
 * Drawing is inherited from ETLookupAdjustmentBase; what sets this grade apart from its lookup
 * siblings is the image name handed over in the constructor.
 */
#include "effects/library/cat3_colour/3_2007_colorTemperature/ETEffect_3_2007_0_colorTemperature.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_2007_0_colorTemperature::GetEffectDescription() { return "<3_2007_0>[色温]"; }
std::int32_t ETEffect_3_2007_0_colorTemperature::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2007_0_colorTemperature::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexLut", ETParamType::AutoCreateInput, "", "2000lut图");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "", "程度 -1.0 - 1.0 默认0");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_2007_0_colorTemperature);

}  // namespace ET
