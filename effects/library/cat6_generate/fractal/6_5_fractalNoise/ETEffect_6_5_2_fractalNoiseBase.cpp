/*
 * Supplies the parameter list of cloud noise 6_5_2 and a single call that fills in all its inputs,
 * for code that drives the effect directly. SetupParams draws nothing itself; rendering is
 * inherited, so the values have to be set before the render that should use them.
 */
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_2_fractalNoiseBase.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseSchemas.h"

namespace ET {

std::string ETEffect_6_5_2_fractalNoiseBase::GetEffectDescription() { return "<6_5_2>[分形杂色云]"; }
std::int32_t ETEffect_6_5_2_fractalNoiseBase::GetVersion() { return 20221026; }
ETEffectParamList ETEffect_6_5_2_fractalNoiseBase::GetParameters() { return FractalCloudPlainSchema(true); }

// Neighbouring arguments share types: three integers, then four doubles, then two vectors.
// Swapping "_Contrast" and "_Brightness", for example, still compiles and sets the wrong inputs,
// so check the order at each call.
void ETEffect_6_5_2_fractalNoiseBase::SetupParams(const TexturePtr& _InputTex, std::int32_t _Type, std::int32_t _Fade,
                                                  std::int32_t _Invert, double _Contrast, double _Brightness,
                                                  double _Rotation, double _Scale, const orvik::Vector4& _ScaleNext,
                                                  const orvik::Vector4& _Anchor, std::int32_t _Mode,
                                                  double _Iterations, double _Evolution) {
    using F = ETShaderFactory;
    // Each call names its parameter twice, as S_ and P_; both have to belong to the same parameter
    // as the value, also when a line is copied for a new one.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupIntegerValue(F::S_Type, F::P_Type, _Type);
    SetupIntegerValue(F::S_Fade, F::P_Fade, _Fade);
    SetupIntegerValue(F::S_Invert, F::P_Invert, _Invert);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, _Contrast);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, _Brightness);
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, _Rotation);
    SetupDoubleValue(F::S_Scale, F::P_Scale, _Scale);
    SetupVector4Value(F::S_ScaleNext, F::P_ScaleNext, _ScaleNext);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, _Evolution);
}

ET_REGISTER_EFFECT(ETEffect_6_5_2_fractalNoiseBase);

}  // namespace ET
