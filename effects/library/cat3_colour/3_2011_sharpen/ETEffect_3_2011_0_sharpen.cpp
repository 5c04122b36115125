/*
 * Declares the clarity effect with a slider for its strength and registers the class. SetupParams
 * lets a parent effect fill the same two parameters from code; it only stores them, and drawing is
 * a separate call.
 */
#include "effects/library/cat3_colour/3_2011_sharpen/ETEffect_3_2011_0_sharpen.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_2011_0_sharpen::GetEffectDescription() { return "<3_2011_0>[清晰度]"; }
std::int32_t ETEffect_3_2011_0_sharpen::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2011_0_sharpen::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "清晰度 0 ～ 1.0", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_3_2011_0_sharpen::SetupParams(const TexturePtr& input, double _Intensity) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    // The strength is passed on as given: the slider's 0 to 1 is not enforced here.
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, _Intensity);
}

ET_REGISTER_EFFECT(ETEffect_3_2011_0_sharpen);

}  // namespace ET
