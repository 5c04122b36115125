/*
 * Builds an animated colour pattern, blurs it and lays it behind the input layer. The output
 * texture serves twice: pass 0 draws the pattern into it, the blur child reads it from there into
 * a temporary, and pass 1 then writes the final picture over it. The steps depend on each other in
 * that order. InitEffect must have set up the speed helper before the first draw.
 */
#include "effects/library/cat5_key/5_58_ColorBackground_MX/ETEffect_5_58_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"
#include "effects/framework/support/ETChildCast.h"

namespace ET {

namespace {
using ColourBackgroundF = ETShaderFactory;
}  // namespace

std::string ETEffect_5_58_0_ColorBackground_MX彩色背景::GetEffectDescription() { return "<5_58_0>[MX][彩色背景]"; }

std::int32_t ETEffect_5_58_0_ColorBackground_MX彩色背景::GetVersion() { return 20240708; }

ETEffectParamList ETEffect_5_58_0_ColorBackground_MX彩色背景::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Offset", ETParamType::Double, "1", "初始值", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_IntensityRed", ETParamType::Double, "1", "红色大小", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_IntensityGreen", ETParamType::Double, "1", "绿色大小", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_IntensityBlue", ETParamType::Double, "1", "蓝色大小", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "阿尔法", CreateSliderStyle(0, 1));
    // This is the blur strength, unlike the three _Intensity parameters above, which scale the
    // colour channels. At the default 0 the child just copies the pattern.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "模糊", CreateSliderStyle(0, 150));
    return list;
}

void ETEffect_5_58_0_ColorBackground_MX彩色背景::InitEffect() {
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_5_58_0_ColorBackground_MX彩色背景::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                                const RenderTexturePtr& output,
                                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ColourBackgroundF;
    const double offset = GetMatFloat(F::P_Offset);
    // Keeps hold of the layer so that it can be bound again as _InputTex for pass 1.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const double blur = GetMatFloat(F::P_Intensity);

    // At a constant speed of 1 and 30 fps, frame 15 gives 0.5, and the default offset 1 makes the
    // progress 1.5.
    SetupDoubleValue(F::S_Progress, F::P_Progress, _speedHelper.GetParam(nrfi, tpf()) + offset);
    statusNote_.Note(EffectName(), "pattern pass", ETEffect::DoBlit(rfi, nrfi, output, 0, ext));

    // Pass 1 writes to output, so the blurred pattern it samples needs a texture of its own. It
    // has the size of output, which lets pattern and layer line up pixel for pixel.
    const RenderTexturePtr temp = GetTemporary(output->width(), output->height(), 0,
                                               orvik::gpu::RenderTextureFormat::Default,
                                               RenderTextureReadWrite::Default, 1, false);
    const auto blurChild = ETCachedChildAs<ETEffect_4_6_8_dualKawaseBlur>(*this, "4_6_8");
    // The source is output, which holds the pattern at this point; the child needs its parameters
    // before its DoBlit.
    blurChild->SetupParams(output, blur, 0);
    statusNote_.Note(EffectName(), "blur", blurChild->DoBlit(rfi, nrfi, temp, 0, ext));

    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, temp, "");
    statusNote_.Note(EffectName(), "background pass", ETEffect::DoBlit(rfi, nrfi, output, 1, ext));

    // Released only now because pass 1 samples it.
    ReleaseTemporary(temp);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_58_0_ColorBackground_MX彩色背景);

}  // namespace ET
