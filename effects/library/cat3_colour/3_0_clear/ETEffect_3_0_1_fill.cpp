/*
 * Describes the parameters of a coverage fill and lets a parent effect set all three in one call,
 * SetupParams, instead of one by one by key.
 */
#include "effects/library/cat3_colour/3_0_clear/ETEffect_3_0_1_fill.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_0_1_fill::GetEffectDescription() { return "<3_0_1>[填充]"; }
std::int32_t ETEffect_3_0_1_fill::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_0_1_fill::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "填充颜色");
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "0-不反转 1-反转");
    return list;
}

void ETEffect_3_0_1_fill::SetupParams(const TexturePtr& inputTex, const orvik::Vector4& color, std::int32_t mode) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    // The components pass through unscaled, so (0.25, 0.5, 0.75, 1) becomes an opaque colour with
    // red 0.25.
    SetupColorValue(F::S_Color, F::P_Color, orvik::Color(color.x, color.y, color.z, color.w));
    // The mode is stored as given, with no range check here; the schema text names only 0 and 1.
    SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
}

ET_REGISTER_EFFECT(ETEffect_3_0_1_fill);

}  // namespace ET
