#include "effects/library/cat3_colour/3_29_softGlow/ETEffect_3_29_2_softGlow.h"

#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETLevelRangeMeasure.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_29_2_softGlow::GetEffectDescription() { return "<3_29_2>[柔和发光]"; }
std::int32_t ETEffect_3_29_2_softGlow::GetVersion() { return 20220616; }
ETEffectParamList ETEffect_3_29_2_softGlow::GetParameters() { return soft_glow::FastParameters(); }

std::shared_ptr<ETEffect> ETEffect_3_29_2_softGlow::blurEffect() { return GetOrCreateCacheEffect("4_6_6"); }
std::shared_ptr<ETEffect> ETEffect_3_29_2_softGlow::eft_4_0_2() { return GetOrCreateCacheEffect("4_0_2"); }

float ETEffect_3_29_2_softGlow::mapValue(float min, float max, float value, float toMin, float toMax) {
    if (min < 0) return value > 0 ? value / max * toMax : value / min * toMin;
    return (value - min) / (max - min) * (toMax - toMin) + toMin;
}

ETRenderStatus ETEffect_3_29_2_softGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = level_range::RequireInput(*this);
    const bool outputSmaller = static_cast<std::int64_t>(output->width()) * output->height() <
                               static_cast<std::int64_t>(input->width()) * input->height();
    const std::int32_t w = outputSmaller ? output->width() : input->width();
    const std::int32_t h = outputSmaller ? output->height() : input->height();
    const RenderTexturePtr t =
        GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    const float v = GetMatFloat(F::P_BlurSize);
    if (GetMatInteger(F::P_Top) != 0) {
        const float share = mapValue(0, 200, v, 0, 1);
        const auto squared = static_cast<float>(static_cast<double>(share) * static_cast<double>(share));
        const auto gauss = eft_4_0_2();
        gauss->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
        gauss->SetupDoubleValue(F::S_Radius, F::P_Radius, static_cast<double>(4.0f * squared));
        gauss->SetupIntegerValue(F::S_BlurImageSize, F::P_BlurImageSize, 2);
        gauss->DoBlit(rfi, nrfi, t, 0, ext);
    } else {
        const auto blur = blurEffect();
        blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
        blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(v));
        blur->DoBlit(rfi, nrfi, t, 0, ext);
    }
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, "");
    SetupUrlInputValue(F::S_InputTexGlow, F::P_InputTexGlow, input, "");
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_29_2_softGlow);
// The very passes of 3_29_0.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_29_2_softGlow, "ETEffect_3_29_0_softGlow");

}  // namespace ET
