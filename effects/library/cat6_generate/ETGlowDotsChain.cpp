/*
 * Draws generated dots, makes a glow from them and lays the two together, over the layer's input
 * as well when the blend mode asks for it. ReadGlowDotsInputs has to run first, because
 * RenderGlowDots rebinds _InputTex and the chain still needs the original texture afterwards.
 * RenderGlowDots then moves the picture between two temporaries and the output, with RunGlow and
 * RunUnMult as its middle steps. No step reads the texture it writes, and this decides which of
 * the three is source or target at each point.
 */
#include "effects/library/cat6_generate/ETGlowDotsChain.h"

#include <string>

#include "effects/framework/support/ETChildCast.h"
#include "effects/library/cat2_blend/2_3_unMult/ETEffect_2_3_0_unMult.h"
#include "platform/gpu/Shader.h"

namespace ET {

namespace {
std::int32_t GlowDotsPropertyId(const std::string& key) { return orvik::gpu::Shader::PropertyToID(key); }
}  // namespace

template <class Base>
ETGlowDotsInputs ETGlowDotsChain<Base>::ReadGlowDotsInputs() const {
    ETGlowDotsInputs in;
    in.blendMode = this->GetMatInteger(GlowDotsPropertyId("_BlendMode"));
    in.input = this->GetMatTexture(GlowDotsPropertyId("_InputTex"));
    in.glowIntensity = this->GetMatFloat(GlowDotsPropertyId("_Intensity"));
    in.glowStrength = this->GetMatFloat(GlowDotsPropertyId("_Strength"));
    return in;
}

// The fast glow is created by key and given its values one by one, in the order of its own
// SetupParams: input, colour, threshold, intensity, range.
template <class Base>
void ETGlowDotsChain<Base>::RunGlow(std::int64_t rfi, std::int64_t nrfi, const ETEffect::TexturePtr& source,
                                    const ETEffect::RenderTexturePtr& target, const ETEffect::ExtProducer& ext,
                                    const ETGlowDotsInputs& in) {
    // The child comes from the effect cache, so all five values are written on each run instead of
    // relying on what an earlier run left there.
    const std::shared_ptr<ETEffect> glow = this->GetOrCreateCacheEffect("3_77_0");
    glow->SetupUrlInputValue("_InputTex", GlowDotsPropertyId("_InputTex"), source, "");
    glow->SetupColorValue("_Color", GlowDotsPropertyId("_Color"), orvik::Color(1, 1, 1, 1));
    glow->SetupDoubleValue("_Threshold", GlowDotsPropertyId("_Threshold"), 1.0);
    glow->SetupDoubleValue("_Intensity", GlowDotsPropertyId("_Intensity"), in.glowIntensity);
    glow->SetupDoubleValue("_Strength", GlowDotsPropertyId("_Strength"), in.glowStrength);
    glow->DoBlit(rfi, nrfi, target, 0, ext);
}

template <class Base>
void ETGlowDotsChain<Base>::RunUnMult(std::int64_t rfi, std::int64_t nrfi, const ETEffect::TexturePtr& source,
                                      const ETEffect::RenderTexturePtr& target, const ETEffect::ExtProducer& ext) {
    const std::shared_ptr<ETEffect_2_3_0_unMult> unMult = ETCachedChildAs<ETEffect_2_3_0_unMult>(*this, "2_3_0");
    unMult->SetupParams(source);
    unMult->DoBlit(rfi, nrfi, target, 0, ext);
}

template <class Base>
ETRenderStatus ETGlowDotsChain<Base>::RenderGlowDots(std::int64_t rfi, std::int64_t nrfi,
                                                     const ETEffect::RenderTexturePtr& output,
                                                     const ETEffect::ExtProducer& ext, const ETGlowDotsInputs& in) {
    const ETEffect::RenderTexturePtr g = this->OutputSizedTemporary(output);
    const ETEffect::RenderTexturePtr r = this->OutputSizedTemporary(output);
    try {
        // The qualified call runs ETEffect's own draw of the given pass and skips any DoBlit
        // override of a derived generator, which could otherwise lead back into this chain.
        this->ETEffect::DoBlit(rfi, nrfi, r, 0, ext);
        // Pass 1 reads the dots through _InputTex, so this must come after pass 0 and before pass
        // 1. From here on the layer's input is reachable only as in.input.
        this->SetupUrlInputValue("_InputTex", GlowDotsPropertyId("_InputTex"), r, "");
        if (in.blendMode == kTransparentMode) {
            this->ETEffect::DoBlit(rfi, nrfi, g, 1, ext);
            RunGlow(rfi, nrfi, g, output, ext, in);
            // The output serves as scratch here: it holds the glow until the unmultiplied copy is
            // back in g, and the blend below then overwrites it.
            RunUnMult(rfi, nrfi, output, g, ext);
            this->BlendInto(rfi, nrfi, output, ext, 0, g, r);
        } else {
            // The roles of g and output are swapped against the branch above, because one more
            // blend follows: dots and glow must end in g so that the last step can write the
            // output.
            this->ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
            RunGlow(rfi, nrfi, output, g, ext, in);
            RunUnMult(rfi, nrfi, g, output, ext);
            this->BlendInto(rfi, nrfi, g, ext, 0, output, r);
            this->BlendInto(rfi, nrfi, output, ext, in.blendMode, g, in.input);
        }
    } catch (...) {
        this->ReleaseTemporary(g);
        this->ReleaseTemporary(r);
        throw;
    }
    this->ReleaseTemporary(g);
    this->ReleaseTemporary(r);
    return ETRenderStatus::Rendered;
}

// The member bodies live in this source file, so another Base needs its own instantiation here, or
// code using it will not link.
template class ETGlowDotsChain<ETGeneratorEffect>;
template class ETGlowDotsChain<ETSpeedGeneratorEffect>;

}  // namespace ET
