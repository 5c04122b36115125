/*
 * Declares and registers the prism's two controls; a "_Limit" of 0 leaves the image unchanged
 * whatever the slice count.
 */
#include "effects/library/cat3_colour/3_37_prism/ETEffect_3_37_0_prism.h"

#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_37_0_prism::GetEffectDescription() { return "<3_37_0>[棱镜]"; }
std::int32_t ETEffect_3_37_0_prism::GetVersion() { return 20220810; }

ETEffectParamList ETEffect_3_37_0_prism::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Limit", ETParamType::Double, "0.2", "范围", CreateSliderStyle(0, 1));
    // Labelled as an angle but used as a count: 12 draws 12 slices, and 1, below the slider's
    // range, still draws 2.
    AddParamDesc(list, "_Angle", ETParamType::Int, "12", "快门角度", CreateSliderStyle(4, 30));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_37_0_prism);

}  // namespace ET
