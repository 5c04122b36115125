/*
 * Redraws the layer as a poor copy by blurring it across, blurring it down and then sharpening it.
 * DoBlit derives the shader's sizes from two sliders and the layer's width, then chains three
 * passes through the output and one temporary by rebinding "_InputTex" between them. The order
 * matters, since each pass reads what the one before it wrote.
 */
#include "effects/library/cat5_key/5_94_LowQuality/ETEffect_5_94_0_LowQuality.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_5_94_0_LowQuality::GetEffectDescription() { return "<5_94_0>[低画质]"; }

std::int32_t ETEffect_5_94_0_LowQuality::GetVersion() { return 20240830; }

ETEffectParamList ETEffect_5_94_0_LowQuality::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Sharpeness", ETParamType::Double, "0", "锐化", CreateSliderStyle(0, 3));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "0", "迭代", CreateSliderStyle(0, 20));
    return list;
}

ETRenderStatus ETEffect_5_94_0_LowQuality::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const TexturePtr layer = GetMatTexture(F::P_InputTex);
    // Read before the derived value goes over the same "_Sharpeness" below; a later read would get
    // the scaled number.
    const float s = GetMatFloat(F::P_Sharpeness);
    const float i = GetMatFloat(F::P_Intensity);
    if (i <= 0.0f) return DoBlitByShaderID(F::P_InputTex, output, ext);

    const float w = static_cast<float>(layer->width());
    SetupDoubleValue(F::S_Step, F::P_Step, 3.0f * s);
    // Scaling by the width keeps the blur in proportion to the picture: intensity 1 is 1 texel at
    // width 960 and 2 at 1920.
    SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, i * w / 960.0f);
    SetupDoubleValue(F::S_Sharpeness, F::P_Sharpeness, s * i * 3.0f * w / 960.0f);

    const RenderTexturePtr t = GetTemporary(output->width(), output->height(), 0,
                                            orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    statusNote_.Note(EffectName(), "blur across", ETEffect::DoBlit(rfi, nrfi, output, 0, ext));
    // The output is now the source, so the next pass needs another target, the temporary.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
    statusNote_.Note(EffectName(), "blur down", ETEffect::DoBlit(rfi, nrfi, t, 1, ext));
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, "");
    SetupDoubleValue(F::S_Sharpen, F::P_Sharpen, s * i * 3.0f);
    statusNote_.Note(EffectName(), "sharpen", ETEffect::DoBlit(rfi, nrfi, output, 4, ext));
    // Only now, because the last pass still reads the temporary.
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_94_0_LowQuality);

}  // namespace ET
