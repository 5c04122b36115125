/*
 * Implements the scratch targets, texture bindings and render sequence that the unsharp masks
 * build on. RenderGaussian runs the same child twice, first on the layer and then on the threshold
 * mask, and feeds both results to the own shader. The child's input is therefore state shared
 * between the steps: the caller sets the layer before the call, and the mask is left in its place
 * afterwards, so the layer has to be set again before the next render.
 */
#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETUnsharpMaskBase.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

ETUnsharpMaskBase::Temporaries::~Temporaries() {
    for (const auto& rt : taken_) owner_.ReleaseTemporary(rt);
}

ETEffect::RenderTexturePtr ETUnsharpMaskBase::Temporaries::Take() {
    RenderTexturePtr rt = owner_.GetTemporary(width_, height_, 0, orvik::gpu::RenderTextureFormat::Default,
                                              RenderTextureReadWrite::Default, 1, false);
    taken_.push_back(rt);
    return rt;
}

ETEffect::TexturePtr ETUnsharpMaskBase::Input() const { return GetMatTexture(F::P_InputTex); }

void ETUnsharpMaskBase::SetLayerAndBlur(const TexturePtr& input, const TexturePtr& gauss) {
    // The qualified call skips the overrides that pass textures on to the blur child, so gauss
    // does not become its input.
    ETEffect::SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "org");
    ETEffect::SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, gauss, "gauss");
}

void ETUnsharpMaskBase::SetMask(const TexturePtr& mask) {
    ETEffect::SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, mask, "mask");
}

ETRenderStatus ETUnsharpMaskBase::DrawPass(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& target,
                                           std::int32_t pass, const ExtProducer& ext) {
    // A virtual call would enter the version's own DoBlit, which comes back here, and recurse
    // without end.
    return ETEffect::DoBlit(rfi, nrfi, target, pass, ext);
}

ETRenderStatus ETUnsharpMaskBase::CopyInput(const RenderTexturePtr& output, const ExtProducer& ext) {
    const TexturePtr input = Input();
    if (input == nullptr) return DoBlitByShaderID(F::P_InputTex, output, ext);
    Blit(input, output);
    return ETRenderStatus::Rendered;
}

ETRenderStatus ETUnsharpMaskBase::RenderGaussian(const std::shared_ptr<ETEffect>& blur, std::int64_t rfi,
                                                 std::int64_t nrfi, const RenderTexturePtr& output,
                                                 const ExtProducer& ext) {
    const TexturePtr input = Input();
    Temporaries temps(*this, output);
    const RenderTexturePtr gauss = temps.Take();
    const RenderTexturePtr mask = temps.Take();
    const RenderTexturePtr blurredMask = temps.Take();

    blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
    blur->SetupIntegerValue(F::S_BlurImageSize, F::P_BlurImageSize, 1);
    blur->DoBlit(rfi, nrfi, gauss, 0, ext);

    SetLayerAndBlur(input, gauss);
    DrawPass(rfi, nrfi, mask, 0, ext);

    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, mask, "mask");
    blur->DoBlit(rfi, nrfi, blurredMask, 0, ext);

    SetLayerAndBlur(input, gauss);
    SetMask(blurredMask);
    // Where the blurred mask is 255 and _Amount 50, a channel of 180 over a blur of 160 becomes
    // 190; where the mask is 0 the layer stays as it is.
    return DrawPass(rfi, nrfi, output, 1, ext);
}

}  // namespace ET
