/*
 * Draws turbulent fractal noise over a layer in a single shader pass. SetupParams puts the plain
 * parameters into the material and sets the speed table aside. DoBlit reads phase, mode and anchor
 * back from that material, so the parameters have to be in place before the render. It then adds
 * the values that depend on the frame or the output, and picks one of four passes from the input's
 * format and the mode.
 */
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETEffect_6_6_1_fractalNoiseTurbulence.h"

#include <utility>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_6_6_1_fractalNoiseTurbulence::GetEffectDescription() { return "<6_6_1>[分形杂色湍流][R8速度]"; }
std::int32_t ETEffect_6_6_1_fractalNoiseTurbulence::GetVersion() { return 20230620; }

// "_Evolution", "_RatioWtoH", "_AnchorX" and "_AnchorY" have no entry here because DoBlit computes
// them at each render.
ETEffectParamList ETEffect_6_6_1_fractalNoiseTurbulence::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转");
    AddParamDesc(list, "_Contrast", ETParamType::Double, "1.0", "对比度", CreateSliderStyle(0, 4));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "旋转", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", CreateSliderStyle(0, 6));
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "透视", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Iterations", ETParamType::Double, "6.0", "复杂度", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "相位", CreateSliderStyle(0, 720));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", CreateSliderStyle(0, 10));
    return list;
}

void ETEffect_6_6_1_fractalNoiseTurbulence::SetupParams(const TexturePtr& _InputTex, std::int32_t _Invert, double _Contrast,
                                                        double _Brightness, double _Rotation, double _Scale,
                                                        const orvik::Vector4& _Anchor, std::int32_t _Mode, double _Iterations,
                                                        double _Phase, std::optional<ETTurbulenceSpeedTable> _Speed) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupIntegerValue(F::S_Invert, F::P_Invert, _Invert);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, _Contrast);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, _Brightness);
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, _Rotation);
    SetupDoubleValue(F::S_Scale, F::P_Scale, _Scale);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_Phase, F::P_Phase, _Phase);
    // The speed goes to a member and not to the material, since the evolution needs the values of
    // earlier frames as well. An empty optional also clears a table kept from an earlier call.
    StoreSpeed(std::move(_Speed));
}

ETRenderStatus ETEffect_6_6_1_fractalNoiseTurbulence::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const bool inputR8 = ETTurbulenceIsR8(ETTurbulenceLayerInput(*this));
    // The phase is added after the summing, so it shifts the evolution without accumulating: a
    // displacement of 1.5 with phase 90 gives 91.5.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, ComputeOneFrameDisplacement(nrfi) + GetMatFloat(F::P_Phase));

    const std::int32_t mode = GetMatInteger(F::P_Mode);
    const orvik::Vector4 anchor = GetMatVector(F::P_Anchor);
    // The cast keeps the fraction: 1920 x 1080 gives about 1.78, where integer division would give
    // 1.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(output->width()) / output->height());
    SetupDoubleValue(F::S_AnchorX, F::P_AnchorX, anchor.x);
    SetupDoubleValue(F::S_AnchorY, F::P_AnchorY, anchor.y);

    // The qualified call reaches the base class's draw; an unqualified one would enter this
    // override again without end. An R8 input with mode 1 takes pass 2 + 1 = 3, another format
    // with mode 0 takes pass 0.
    ETEffect::DoBlit(rfi, nrfi, output, (inputR8 ? 2 : 0) + (mode != 0 ? 1 : 0), ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_6_1_fractalNoiseTurbulence);

}  // namespace ET
