/*
 * Draws fractal cloud noise in a single shader pass and applies the brightness as a separate
 * tone-curve step. SetupParams fills the material and keeps the speed table; DoBlit adds the
 * evolution and the aspect ratio, draws into a temporary with brightness 0, and lets
 * ApplyCurveBrightness carry the picture into the output. Because DoBlit replaces "_Brightness" in
 * the material, the parameters must be written before every render.
 */
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_4_fractalNoiseBase.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_6_5_4_fractalNoiseBase::GetEffectDescription() { return "<6_5_4>[分形杂色云][2+参数]"; }
std::int32_t ETEffect_6_5_4_fractalNoiseBase::GetVersion() { return 20230518; }

ETEffectParamList ETEffect_6_5_4_fractalNoiseBase::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "分形类型：基本");
    AddParamDesc(list, "_Fade", ETParamType::Int, "2", "杂色类型：柔和线性");
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转");
    AddParamDesc(list, "_Contrast", ETParamType::Double, "1.0", "对比度", CreateSliderStyle(0, 4));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "旋转", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", CreateSliderStyle(0.2, 6));
    AddParamDesc(list, "_ScaleNext", ETParamType::Vector4, "1.0,1.0,0,0", "缩放XY");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "透视", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Iterations", ETParamType::Double, "6.0", "复杂度", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "相位", CreateSliderStyle(0, 720));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", CreateSliderStyle(0, 10));
    return list;
}

void ETEffect_6_5_4_fractalNoiseBase::SetupParams(const TexturePtr& input, std::int32_t type, std::int32_t fade,
                                                  std::int32_t invert, double contrast, double brightness,
                                                  double rotation, double scale, const orvik::Vector4& scaleNext,
                                                  const orvik::Vector4& anchor, std::int32_t mode, double iterations,
                                                  double phase, std::optional<SpeedMap> speed) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupIntegerValue(F::S_Type, F::P_Type, type);
    SetupIntegerValue(F::S_Fade, F::P_Fade, fade);
    SetupIntegerValue(F::S_Invert, F::P_Invert, invert);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, contrast);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, brightness);
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, rotation);
    SetupDoubleValue(F::S_Scale, F::P_Scale, scale);
    SetupVector4Value(F::S_ScaleNext, F::P_ScaleNext, scaleNext);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, anchor);
    SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    // The override in ETFractalNoiseEvolvingBase maps this through the complexity curve on each
    // write, so a value read back from the material must not be written again.
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, iterations);
    SetupDoubleValue(F::S_Phase, F::P_Phase, phase);
    // A table given here takes precedence over the "_Speed" keyframes, even when it holds no
    // entries; only an absent one falls back to them.
    StoreSpeed(std::move(speed));
}

ETRenderStatus ETEffect_6_5_4_fractalNoiseBase::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                       const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<6_5_4> 分形杂色云：没有输出纹理"); });
    // Has to precede the draw, which takes "_Evolution" from the material.
    SetupEvolution(nrfi);
    // The casts keep the fraction: 1920 x 1080 gives about 1.78, where integer division would give
    // 1.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    // Read before the next line overwrites it; the other way round the curve step would always see
    // 0 and merely copy.
    const double brightness = GetMatFloat(F::P_Brightness);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, 0.0);
    // The curve step reads this texture while writing the output, so the two must be distinct. The
    // output is passed there as the spare texture, which is why copyWhenZero has to be true: with
    // false, a zero brightness would release the output and leave the picture in the temporary.
    const RenderTexturePtr noise = GetTemporary(output->width(), output->height(), 0,
                                                orvik::gpu::RenderTextureFormat::Default,
                                                RenderTextureReadWrite::Default, 1, false);
    // The qualified call reaches the base class's draw instead of recursing into this override.
    // Any non-zero "_Mode" selects pass 1.
    ETEffect::DoBlit(rfi, nrfi, noise, GetMatInteger(F::P_Mode) != 0 ? 1 : 0, ext);
    // The brightness through the tone curves, or a copy; either way the temporary goes back.
    ApplyCurveBrightness(rfi, nrfi, brightness, noise, output, true, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_5_4_fractalNoiseBase);

}  // namespace ET
