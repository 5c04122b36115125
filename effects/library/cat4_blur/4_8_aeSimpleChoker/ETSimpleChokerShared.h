#pragma once
// What the simple chokers share: their schema, the label of the texture they hand to their blur
// child and the render of 4_8_0 to 4_8_2 (a blurred copy of the layer from a child blur, then the
// choke or spread pass of the own shader from the layer and that copy).
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET::simple_choker {

// "_InputTex" (RetainInput, "输入") and "_Intensity" (Double, "0", "阻塞遮罩", slider sliderMin..200).
ETEffectParamList Parameters(double sliderMin);

// The debug label of the texture a choker binds to its blur child.
inline const std::string kBlurInputLabel = "简单阻塞工具";

// The shorter side of the reduced copy that 4_8_1 and 4_8_2 blur.
inline constexpr int kReducedShorterSide = 480;

// Reaches the protected parts of a choker class E, which names it its friend.
struct Access {
    // The render of 4_8_0 (reduced = false) and of 4_8_1 / 4_8_2 (reduced = true) with the blur
    // child `blur`, which takes "_InputTex" and a 0..200 "_Intensity":
    //  - v = the material's _Intensity; exactly 0 copies _InputTex into output;
    //  - not reduced: the child blurs _InputTex, with |v|, into a temporary G of the output's size;
    //  - reduced: G and R of the input's size brought to a shorter side of 480 (when longer), the
    //    input copied into R and the child blurring R into G;
    //  - _InputTexGauss = G, then pass 0 (choke, v > 0) or pass 1 (spread) into output;
    //  - the temporaries released, Rendered.
    template <class E>
    static ETRenderStatus BlurThenChoke(E& effect, const std::shared_ptr<ETEffect>& blur, bool reduced,
                                        std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                                        const ETEffect::ExtProducer& ext) {
        using F = ETShaderFactory;
        const ETEffect::TexturePtr input = effect.GetMatTexture(F::P_InputTex);
        const float v = effect.GetMatFloat(F::P_Intensity);
        if (v == 0.0f) return effect.DoBlitByShaderID(F::P_InputTex, output, ext);

        ETEffect::RenderTexturePtr gauss;
        ETEffect::RenderTexturePtr reducedCopy;
        if (reduced) {
            const auto [w, h] = COMTextureHelper::GetProportionallyConsistentCloseDimensions(
                input->width(), input->height(), kReducedShorterSide);
            gauss = effect.GetTemporary(w, h);
            reducedCopy = effect.GetTemporary(w, h);
            ETEffect::Blit(input, reducedCopy);
            blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, reducedCopy, kBlurInputLabel);
        } else {
            gauss = effect.GetTemporary(output->width(), output->height());
            blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, kBlurInputLabel);
        }
        blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, std::fabs(static_cast<double>(v)));
        blur->DoBlit(rfi, nrfi, gauss, 0, ext);

        effect.SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, gauss, "");
        effect.ETEffect::DoBlit(rfi, nrfi, output, v > 0.0f ? 0 : 1, ext);
        effect.ReleaseTemporary(gauss);
        if (reducedCopy) effect.ReleaseTemporary(reducedCopy);
        return ETRenderStatus::Rendered;
    }
};

}  // namespace ET::simple_choker
