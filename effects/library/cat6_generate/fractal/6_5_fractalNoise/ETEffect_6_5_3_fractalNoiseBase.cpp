/*
 * Sets up and starts a fractal noise render whose octaves are drawn over a lattice made from the
 * supplied noise picture. SetupParams leaves the values in the material and keeps the optional
 * speed table, then DoBlit hands the whole render to the shared RenderOverPictureLattice, which
 * reads them back. That render also overwrites "_Scale" and "_InputTex1", so the parameters have
 * to be written again before the next one.
 */
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_3_fractalNoiseBase.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseSchemas.h"

namespace ET {

std::string ETEffect_6_5_3_fractalNoiseBase::GetEffectDescription() { return "<6_5_3>[分形杂色][纹理版，44.08 帧/s]"; }
std::int32_t ETEffect_6_5_3_fractalNoiseBase::GetVersion() { return 20230506; }
ETEffectParamList ETEffect_6_5_3_fractalNoiseBase::GetParameters() { return FractalPictureLatticeSchema(false); }

void ETEffect_6_5_3_fractalNoiseBase::SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTex1,
                                                  std::int32_t _Fade, std::int32_t _Invert, double _Contrast,
                                                  double _Brightness, double _Brightness0, double _Rotation,
                                                  double _Scale, const orvik::Vector4& _ScaleNext,
                                                  const orvik::Vector4& _Anchor, std::int32_t _Mode,
                                                  double _Iterations, double _Phase, std::optional<SpeedMap> _Speed) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    // The shared render asserts that this input is among the bound ones, so a picture must be
    // supplied for each render.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, _InputTex1, "");
    SetupIntegerValue(F::S_Fade, F::P_Fade, _Fade);
    SetupIntegerValue(F::S_Invert, F::P_Invert, _Invert);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, _Contrast);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, _Brightness);
    SetupDoubleValue(F::S_Brightness0, F::P_Brightness0, _Brightness0);
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, _Rotation);
    SetupDoubleValue(F::S_Scale, F::P_Scale, _Scale);
    SetupVector4Value(F::S_ScaleNext, F::P_ScaleNext, _ScaleNext);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
    // Goes through the overridden SetupDoubleValue, so the material holds the curve-mapped
    // complexity, not the argument.
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_Phase, F::P_Phase, _Phase);
    // An empty optional clears a table kept from an earlier call.
    StoreSpeed(std::move(_Speed));
}

ETRenderStatus ETEffect_6_5_3_fractalNoiseBase::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                       const ExtProducer& ext) {
    // With false, the octave size stays the smaller of input and output on each axis, and
    // "_UseAlpha" is not consulted.
    return RenderOverPictureLattice(rfi, nrfi, output, false, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_5_3_fractalNoiseBase);

}  // namespace ET
