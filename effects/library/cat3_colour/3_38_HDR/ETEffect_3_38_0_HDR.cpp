/*
 * Blurs the input at half size and then combines the blurred copy with the untouched input in a
 * last full-size draw. DoBlit drives the whole chain through the base class's single-pass DoBlit,
 * swapping the input texture between draws. BlurFactor fits the blur's sigma to the output size.
 */
#include "effects/library/cat3_colour/3_38_HDR/ETEffect_3_38_0_HDR.h"

#include <algorithm>
#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {
using F = ETShaderFactory;
constexpr int kBlurRounds = 7;
}  // namespace

std::string ETEffect_3_38_0_HDR::GetEffectDescription() { return "<3_38_0>[HDR]"; }
std::int32_t ETEffect_3_38_0_HDR::GetVersion() { return 20230310; }

ETEffectParamList ETEffect_3_38_0_HDR::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Radius", ETParamType::Double, "0", "模糊程度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "曝光", CreateSliderStyle(-1, 1));
    return list;
}

// Scales the blur with the shorter output side m, relative to 480. At 480, k = 1 and n = 7 give 1;
// at 960, k = 2 and n = 12 (12.6 truncated) give about 1.17. The truncation makes the factor step
// rather than grow smoothly.
float ETEffect_3_38_0_HDR::BlurFactor(std::int32_t m) {
    const float k = static_cast<float>(m) / 480.0f;
    const double c = static_cast<double>((k - 1.0f) * 7.0f) * 0.8;
    // 7 + c > 1.4 for every m > 0, so n >= 1.
    const auto n = static_cast<std::int32_t>(7.0 + c);
    return k * (7.0f / static_cast<float>(n));
}

ETRenderStatus ETEffect_3_38_0_HDR::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const std::int32_t w = output->width(), h = output->height();
    // Halves truncated; an output one pixel wide or high still gets a one-pixel temporary.
    const std::int32_t hw = std::max(w / 2, 1), hh = std::max(h / 2, 1);
    const RenderTexturePtr a =
        GetTemporary(hw, hh, 0, orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    const RenderTexturePtr b =
        GetTemporary(hw, hh, 0, orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);

    const float d = BlurFactor(std::min(w, h));
    // The sign of "_Radius" carries into the sigma, and its default 0 gives a sigma of 0. At a
    // factor of 1, a radius of 0.5 gives 1.9.
    const float radius = GetMatFloat(F::P_Radius) * 3.8f;
    SetupDoubleValue(F::S_BlurSigma, F::P_BlurSigma, static_cast<double>(d * radius));
    SetupDoubleValue(F::S_Offset, F::P_Offset, 0.0);
    SetupDoubleValue(F::S_GammaCorrection, F::P_GammaCorrection, 1.01);
    SetupDoubleValue(F::S_Intensity1, F::P_Intensity1, 1.0);
    SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    SetupColorValue(F::S_Color, F::P_Color, orvik::Color(1, 1, 1, 1));
    SetupDoubleValue(F::S_Intensity2, F::P_Intensity2, 1.0);

    // Taken before the loop, which rebinds "_InputTex" to the temporaries; the last draw needs the
    // original again.
    const TexturePtr source = GetMatTexture(F::P_InputTex);
    // Each round draws pass 0 into b and pass 1 back into a, so no draw reads its own target. Only
    // the first round reads the source, and the result always ends in a.
    for (int round = 0; round < kBlurRounds; ++round) {
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, round == 0 ? source : TexturePtr(a), "");
        ETEffect::DoBlit(rfi, nrfi, b, 0, ext);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, "");
        ETEffect::DoBlit(rfi, nrfi, a, 1, ext);
    }
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, source, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, a, "");
    ETEffect::DoBlit(rfi, nrfi, output, 3, ext);

    // Released only after the final draw, which still reads a.
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_38_0_HDR);

}  // namespace ET
