/*
 * Defines two keys of one denoise family on a shared base class. Both take their schema from
 * DenoiseParameters and inherit SetupParams, so a change to either reaches both keys. They differ
 * in their description and in the shader define that is attached to the second key.
 */
#include "effects/library/cat6_generate/static/6_11_MXDenoise/ETMXDenoiseEffect.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffectParamList ETMXDenoiseEffect::DenoiseParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Iterations", ETParamType::Int, "60", "迭代次数", CreateSliderStyle(10, 100));
    AddParamDesc(list, "_Radius", ETParamType::Double, "1.5", "半径", CreateSliderStyle(0.1, 3));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    return list;
}

void ETMXDenoiseEffect::SetupParams(const TexturePtr& input, double _Radius, std::int32_t _Iterations, double _Opacity) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupIntegerValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_Radius, F::P_Radius, _Radius);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, _Opacity);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_6_11_0_MXDenoise, "<6_11_0>[降噪]", 20231127, DenoiseParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_11_1_MXDenoise, "<6_11_1>[降噪][修正6_11_0应用在纯黑像素上效果异常的问题]", 20231127,
                         DenoiseParameters());
// Only 6_11_1 gets the define. For a black pixel the luminance 0 is raised to 0.5, so its
// tolerance is no longer 0 and neighbours of another colour gain weight.
ET_EFFECT_SHADER_VARIANT(ETEffect_6_11_1_MXDenoise, "ETEffect_6_11_0_MXDenoise", {"ORVIK_DENOISE_LUMA_FLOOR", "0.5"});

}  // namespace ET
