/*
 * Generates its own 128 x 128 lattice, adds noise octaves over a copy of the input, and finishes
 * with a tone-curve brightness and a last pass into the output. DoBlit computes each octave's
 * transform on the CPU and passes it to the shader through "_Anchor", "_Offset" and "_ScaleNext",
 * while the inherited RunOctaves controls the amplitude and the swapping of the two work textures.
 * The original "_Anchor" and "_ScaleNext" are overwritten on the way, so SetupParams or an
 * equivalent write must come before each render.
 */
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_6_fractalNoiseBase.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_6_5_6_fractalNoiseBase::GetEffectDescription() { return "<6_5_6>[分形杂色][样条 58.62 帧/s]"; }
std::int32_t ETEffect_6_5_6_fractalNoiseBase::GetVersion() { return 20230710; }

ETEffectParamList ETEffect_6_5_6_fractalNoiseBase::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Fade", ETParamType::Int, "2", "杂色类型：柔和线性");
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转");
    AddParamDesc(list, "_Contrast", ETParamType::Double, "1.0", "对比度", CreateSliderStyle(0, 4));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Brightness0", ETParamType::Double, "0.0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "旋转", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", CreateSliderStyle(0.2, 6));
    AddParamDesc(list, "_ScaleNext", ETParamType::Vector4, "1.0,1.0,0,0", "缩放XY");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "透视", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Iterations", ETParamType::Double, "6.0", "复杂度", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "相位", CreateSliderStyle(0, 720));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_UseAlpha", ETParamType::Int, "1", "原图Alpha（默认1）");
    return list;
}

void ETEffect_6_5_6_fractalNoiseBase::SetupParams(const TexturePtr& _InputTex, std::int32_t _Fade, std::int32_t _Invert,
                                                  double _Contrast, double _Brightness0, double _Rotation,
                                                  double _Scale, const orvik::Vector4& _ScaleNext,
                                                  const orvik::Vector4& _Anchor, std::int32_t _Mode,
                                                  double _Iterations, double _Phase, std::optional<SpeedMap> _Speed,
                                                  double _Brightness, std::int32_t _UseAlpha) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupIntegerValue(F::S_Fade, F::P_Fade, _Fade);
    SetupIntegerValue(F::S_Invert, F::P_Invert, _Invert);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, _Contrast);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, _Brightness);
    // This is the brightness DoBlit gives to the tone-curve child; "_Brightness" above stays a
    // plain material property. Both arguments are doubles, so exchanging them at a call would
    // still compile.
    SetupDoubleValue(F::S_Brightness0, F::P_Brightness0, _Brightness0);
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, _Rotation);
    SetupDoubleValue(F::S_Scale, F::P_Scale, _Scale);
    SetupVector4Value(F::S_ScaleNext, F::P_ScaleNext, _ScaleNext);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_Phase, F::P_Phase, _Phase);
    SetupIntegerValue(F::S_UseAlpha, F::P_UseAlpha, _UseAlpha);
    StoreSpeed(std::move(_Speed));
}

ETRenderStatus ETEffect_6_5_6_fractalNoiseBase::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                       const ExtProducer& ext) {
    using orvik::gpu::RenderTextureFormat;
    ETDebug::Assert(output != nullptr, [] { return std::string("<6_5_6> 分形杂色：没有输出纹理"); });
    // 0 block, 1 linear, 2 soft linear, 3 spline: the octave pass is fade (R8) or 4 + fade.
    const std::int32_t fade = ETCheckedPassChoice(*this, "_Fade", GetMatInteger(F::P_Fade), 0, 3);
    const RenderTexturePtr input = RenderTextureInput("分形杂色");
    // Each axis is limited separately, so the work size can have a shape of its own: a 1000 x 2000
    // input and a 2000 x 1000 output give 1000 x 1000 and a ratio of 1.
    const std::int32_t w = std::min(input->width(), output->width());
    const std::int32_t h = std::min(input->height(), output->height());
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(w) / static_cast<double>(h));
    // The input's own format, independent of whether the device renders R8; it decides only the
    // last pass, whereas device support decides the lattice and octave passes.
    const bool r8Input = input->format() == RenderTextureFormat::R8;
    SetupEvolution(nrfi);

    const bool r8 = COMTextureHelper::SupportsR8Texture();
    const RenderTextureFormat format = r8 ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32;
    const auto temporary = [&](std::int32_t tw, std::int32_t th) {
        return GetTemporary(tw, th, 0, format, RenderTextureReadWrite::Default, 1, false);
    };
    const RenderTexturePtr lattice = temporary(128, 128);
    // Point filtering makes each lookup return one stored cell without hardware blending.
    lattice->setFilterMode(orvik::gpu::FilterMode::Point);
    // Drawn after SetupEvolution, so the current "_Evolution" is already in the material, and
    // before the octaves, which read the result as "_InputTex1".
    ETEffect::DoBlit(rfi, nrfi, lattice, r8 ? 8 : 9, ext);
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, lattice, "");

    const std::int32_t mode = GetMatInteger(F::P_Mode);
    RenderTexturePtr accumulation = temporary(w, h);
    // The input seeds the accumulation. With a complexity of 0 or less no octave runs, and this
    // copy goes on to the brightness step unchanged.
    Blit(input, accumulation);
    // RunOctaves binds "_InputTexBottom" only after a draw, so the first octave depends on this
    // binding.
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, accumulation, "");
    RenderTexturePtr target = temporary(w, h);

    const double iterations = GetMatFloat(F::P_Iterations);
    const double s = GetMatFloat(F::P_Scale);
    // The scale vector and the anchor must be read before the loop, since each octave writes its
    // own values to the same properties.
    const orvik::Vector4 scaleNext = GetMatVector(F::P_ScaleNext);
    const orvik::Vector4 anchor = GetMatVector(F::P_Anchor);
    const double ax = anchor.x, ay = anchor.y;
    // The base frequency is the inverse of the scale: a scale of 1 gives 10, a scale of 2 gives 5
    // and so larger features. The scale and both components must be non-zero.
    const double su = 10.0 / (s * scaleNext.x), sv = 10.0 / (s * scaleNext.y);
    // k is the frequency factor 2.12^(i-1) of the current octave, and u is the offset gathered
    // from the octaves before it.
    double k = 1.0, u = 0.0;
    const auto v4 = [](double x, double y) { return orvik::Vector4(static_cast<float>(x), static_cast<float>(y), 0, 0); };
    RunOctaves(
        iterations, accumulation, target,
        [&](std::int32_t, double g) {
            // In the perspective mode the anchor and the offset both shrink with the falloff g,
            // and u is not used.
            if (mode != 0) {
                SetupVector4Value(F::S_Anchor, F::P_Anchor, v4(ax * g, ay * g));
                SetupVector4Value(F::S_Offset, F::P_Offset, v4(ax * g, ay * g));
            } else {
                SetupVector4Value(F::S_Anchor, F::P_Anchor, v4(ax, ay));
                // With an anchor of 0.5 the offset is 0.5 for octave 1, 0.5 * 2.12 + 2.12 = 3.18
                // for octave 2 and 0.5 * 4.4944 + 4.3672 = 6.6144 for octave 3.
                SetupVector4Value(F::S_Offset, F::P_Offset, v4(ax * k + u, ay * k + u));
            }
            SetupVector4Value(F::S_ScaleNext, F::P_ScaleNext, v4(su * k, sv * k));
        },
        [&](const RenderTexturePtr& into) { ETEffect::DoBlit(rfi, nrfi, into, r8 ? fade : fade + 4, ext); },
        [&](std::int32_t i, double g) {
            // Uses the falloff of the octave just drawn: u goes from 0 to 2.12, then gains 0.5 *
            // 2.12^2 = 2.2472 and reaches 4.3672.
            u += g * std::pow(2.12, i);
            k *= 2.12;
        });
    // Every octave samples the lattice, so it can go back only after the loop.
    ReleaseTemporary(lattice);

    // Since copyWhenZero is true, the picture ends up in target in either case and accumulation
    // has been released by the call.
    const RenderTexturePtr finished =
        ApplyCurveBrightness(rfi, nrfi, GetMatFloat(F::P_Brightness0), accumulation, target, true, ext);
    // RunOctaves left this property on the accumulation, which has just been released, so it must
    // be pointed at the finished texture before the last pass.
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, finished, "");
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    ETEffect::DoBlit(rfi, nrfi, output, r8Input ? 10 : 11, ext);
    ReleaseTemporary(finished);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_5_6_fractalNoiseBase);

}  // namespace ET
