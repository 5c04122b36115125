/*
 * Holds the parameter schema, the factory registration and a direct setter for the single-pass
 * denoise. A parent effect can skip the schema's text defaults by calling SetupParams, which
 * writes the texture and the three numbers to the material. Nothing here draws, so the values must
 * be in place before the pass runs.
 */
#include "effects/library/cat6_generate/static/6_11_MXDenoise/ETEffect_6_11_0_MXDenoise.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffectParamList ETEffect_6_11_0_MXDenoise::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Iterations", ETParamType::Int, "60", "迭代次数", CreateSliderStyle(10, 100));
    AddParamDesc(list, "_Radius", ETParamType::Double, "1.5", "半径", CreateSliderStyle(0.1, 3));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    return list;
}

std::string ETEffect_6_11_0_MXDenoise::GetEffectDescription() { return "<6_11_0>[降噪]"; }
std::int32_t ETEffect_6_11_0_MXDenoise::GetVersion() { return 20231127; }

// Radius comes before iterations, the reverse of the schema, and a swapped call still compiles:
// passing 60, 1.5 gives a radius of 60 and, after truncation, 1 iteration.
void ETEffect_6_11_0_MXDenoise::SetupParams(const TexturePtr& input, double _Radius, std::int32_t _Iterations,
                                             double _Opacity) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupIntegerValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_Radius, F::P_Radius, _Radius);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, _Opacity);
}

ET_REGISTER_EFFECT(ETEffect_6_11_0_MXDenoise);

}  // namespace ET
