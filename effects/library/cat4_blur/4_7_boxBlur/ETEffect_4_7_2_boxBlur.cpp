/*
 * Draws a box blur in two passes by way of two half-size temporaries, one holding the shrunken
 * input and the other the horizontal result. DoBlit works out each pass's radius in texels of the
 * texture that pass reads, then swaps _InputTex and the read table before each draw. Unlike 4_7_0
 * it runs no cycles and stores the strength as given.
 */
#include "effects/library/cat4_blur/4_7_boxBlur/ETEffect_4_7_2_boxBlur.h"

#include <algorithm>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat4_blur/ETBoxReads.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_7_2_boxBlur::GetEffectDescription() { return "<4_7_2>[MX方框模糊]"; }

std::int32_t ETEffect_4_7_2_boxBlur::GetVersion() { return 20231205; }

ETEffectParamList ETEffect_4_7_2_boxBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.0", "模糊强度", CreateSliderStyle(0, 2));
    return list;
}

void ETEffect_4_7_2_boxBlur::SetupParams(const TexturePtr& input, double intensity) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
}

ETRenderStatus ETEffect_4_7_2_boxBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<4_7_2> MX方框模糊：没有输入纹理 _InputTex"); });
    // Compared in double: the float nearest 0.0001 lies just below it, so a strength of 0.0001
    // still copies.
    if (static_cast<double>(GetMatFloat(F::P_Intensity)) <= 0.0001) {
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t w = input->width();
    const std::int32_t h = input->height();
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(w) / static_cast<double>(h));

    const std::int32_t hw = std::max(1, w / 2);
    const std::int32_t hh = std::max(1, h / 2);
    const RenderTexturePtr r = GetTemporary(hw, hh);
    const RenderTexturePtr o = GetTemporary(hw, hh);
    Blit(input, r);
    {
        // The same number of pixels both ways: _Intensity * 0.02 / _RatioWtoH of the width, _Intensity
        // * 0.02 of the height.
        const float spread = GetMatFloat(F::P_Intensity) * 0.02f;
        // These two live until the end of the inner block, so they are gone before R and O are
        // released.
        const box_blur::LinearClampedReads readR(r), readO(o);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, r, "");
        // For a 1080 x 720 input at strength 1 the radius is 0.02 / 1.5 x 540 = 7.2 texels of R,
        // and the vertical one below is 0.02 x 360 = 7.2 texels of O. The floor of 1e-6 keeps the
        // division away from 0.
        box_blur::SetupReads(*this, box_blur::ReadsFor(spread / std::max(GetMatFloat(F::P_RatioWtoH), 1e-6f) *
                                                       static_cast<float>(r->width())));
        // The base's DoBlit draws a single pass; an unqualified call would enter this override
        // again.
        ETEffect::DoBlit(rfi, nrfi, o, 0, ext);
        // Pass 1 has to read the horizontal result, so both the input and the reads change before
        // it. It also enlarges O to the output's size.
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, o, "");
        box_blur::SetupReads(*this, box_blur::ReadsFor(spread * static_cast<float>(o->height())));
        ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    }
    ReleaseTemporary(r);
    ReleaseTemporary(o);
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETEffect_4_7_2_boxBlur::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 2.0f);
}

ET_REGISTER_EFFECT(ETEffect_4_7_2_boxBlur);

}  // namespace ET
