/*
 * Renders animated generators either alone or blended over the layer's input, with or without
 * removing their black background. Both DoBlit versions read mode and input, write the frame's
 * phase through the virtual WriteFramePhase, and only then draw pass 0, which therefore sees the
 * current phase. They ignore the pass index they are given.
 */
#include "effects/library/cat6_generate/ETTransparentGenerator.h"

#include "effects/framework/support/ETChildCast.h"
#include "effects/library/cat2_blend/2_3_unMult/ETEffect_2_3_0_unMult.h"
#include "platform/gpu/Shader.h"

namespace ET {

namespace {
std::int32_t TransparentGeneratorPropertyId(const char* key) { return orvik::gpu::Shader::PropertyToID(key); }
}  // namespace

double ETCamProgressGeneratorEffect::WriteFramePhase(std::int64_t nrfi) {
    return WritePhase("_ProgressA", "_CamProgress", nrfi);
}

ETRenderStatus ETTransparentGeneratorEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t, const ExtProducer& ext) {
    const std::int32_t mode = GetMatInteger(TransparentGeneratorPropertyId("_BlendMode"));
    const TexturePtr input = GetMatTexture(TransparentGeneratorPropertyId("_InputTex"));
    WriteFramePhase(nrfi);
    if (mode == kTransparentBlendMode) {
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        return ETRenderStatus::Rendered;
    }
    return BlendOverInput(rfi, nrfi, output, ext, input, mode);
}

// Goes through the child cache, so callers from outside and DoBlit work with the child stored
// under the same key.
std::shared_ptr<ETEffect_2_3_0_unMult> ETUnmultipliedGeneratorEffect::EffectUnMult() {
    return ETCachedChildAs<ETEffect_2_3_0_unMult>(*this, "2_3_0");
}

ETRenderStatus ETUnmultipliedGeneratorEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t,
                                                     const ExtProducer& ext) {
    const std::int32_t mode = GetMatInteger(TransparentGeneratorPropertyId("_BlendMode"));
    const TexturePtr input = GetMatTexture(TransparentGeneratorPropertyId("_InputTex"));
    const RenderTexturePtr t = OutputSizedTemporary(output);
    try {
        // Inside the try block, because a derived WriteFramePhase or the child lookup may throw
        // while t is already held.
        WriteFramePhase(nrfi);
        const std::shared_ptr<ETEffect_2_3_0_unMult> unMult = EffectUnMult();
        if (mode == kTransparentBlendMode) {
            // The last step must write the output from another texture. Here that step is the
            // unmultiply, so pass 0 has to start in t.
            ETEffect::DoBlit(rfi, nrfi, t, 0, ext);
            unMult->SetupParams(t);
            unMult->DoBlit(rfi, nrfi, output, 0, ext);
        } else {
            // Here the blend comes last and reads t, so pass 0 starts in the output and the
            // unmultiply moves it to t. This order makes one temporary enough for both branches.
            ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
            unMult->SetupParams(output);
            unMult->DoBlit(rfi, nrfi, t, 0, ext);
            BlendInto(rfi, nrfi, output, ext, mode, t, input);
        }
    } catch (...) {
        ReleaseTemporary(t);
        throw;
    }
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
