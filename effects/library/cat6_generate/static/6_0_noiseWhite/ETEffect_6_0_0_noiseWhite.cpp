/*
 * Declares the schema and version of the white noise effect 6_0_0 and registers it; the drawing is
 * inherited.
 */
#include "effects/library/cat6_generate/static/6_0_noiseWhite/ETEffect_6_0_0_noiseWhite.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

ETEffectParamList ETEffect_6_0_0_noiseWhite::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Strength 0.3 shifts a channel by at most 0.15 either way, and 0 leaves the picture
    // unchanged.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "干扰系数");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "彩色");
    return list;
}

std::string ETEffect_6_0_0_noiseWhite::GetEffectDescription() { return "<6_0_0>[白噪声]"; }
std::int32_t ETEffect_6_0_0_noiseWhite::GetVersion() { return 20211021; }

ET_REGISTER_EFFECT(ETEffect_6_0_0_noiseWhite);

}  // namespace ET
