/*
 * Declares a two-colour toning effect and turns its one balance slider into two shader exponents
 * just before each draw. The exponents stay in the material between draws, so a result can depend
 * on the balance drawn earlier.
 */
#include "effects/library/cat3_colour/3_13_aeDuotone/ETEffect_3_13_0_aeDuotone.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_13_0_aeDuotone::GetEffectDescription() { return "<3_13_0>[AE][双色调]"; }
std::int32_t ETEffect_3_13_0_aeDuotone::GetVersion() { return 20220331; }

ETEffectParamList ETEffect_3_13_0_aeDuotone::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Highlight", ETParamType::Color, "1,1,1,1", "高光");
    AddParamDesc(list, "_OpacityH", ETParamType::Double, "0", "高光不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shadow", ETParamType::Color, "1,1,1,1", "阴影");
    AddParamDesc(list, "_OpacityS", ETParamType::Double, "0", "阴影不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Balance", ETParamType::Double, "0.5", "平衡", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_3_13_0_aeDuotone::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const float b = GetMatFloat(F::P_Balance);
    // Zero has its own branch because 2b would give exponent 0, which turns every luma into 1. The
    // other two formulas meet at b = 0.5, where both give 1. Drawing 0.75 and then 0.25 keeps
    // _Balance2 at 5.5, for a combined exponent of 0.5 * 5.5 = 2.75.
    if (b == 0.0f)
        SetMatFloat(F::P_Balance1, 0.01f);
    else if (b > 0.0f && b <= 0.5f)
        SetMatFloat(F::P_Balance1, 2.0f * b);
    else if (b > 0.5f && b <= 1.0f)
        SetMatFloat(F::P_Balance2, 18.0f * b - 8.0f);
    // Must follow the writes above, since this call draws with them.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_13_0_aeDuotone);

}  // namespace ET
