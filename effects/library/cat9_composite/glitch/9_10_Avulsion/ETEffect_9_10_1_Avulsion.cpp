/*
 * Renders the tear look as five child draws that alternate between the output and one temporary,
 * starting and ending in the output, so no final copy is needed. The look's colour reaches the
 * wave when it is set, and the second glow reads it again during the draw.
 */
#include "effects/library/cat9_composite/glitch/9_10_Avulsion/ETEffect_9_10_1_Avulsion.h"

#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/ETChildCast.h"
#include "effects/library/cat4_blur/4_74_lookupEdge/ETEffect_4_74_9_lookupEdge.h"

namespace ET {

ETEffect_9_10_1_Avulsion::ETEffect_9_10_1_Avulsion() : ETAvulsionLook("1_6_7", "3_27_5") {}

std::string ETEffect_9_10_1_Avulsion::GetEffectDescription() {
    return "<9_10_1>[撕裂][基于9_10_0优化，使用优化后的辉光算法(3_27_5)]";
}

// DoBlit does not set these three colours, so it relies on the cached wave child still holding
// them.
void ETEffect_9_10_1_Avulsion::ForwardColor(const orvik::Color& value) {
    ETEffect& wave = Wave();
    SetChildColor(wave, "_Shadow", value);
    SetChildColor(wave, "_Midtone", value);
    SetChildColor(wave, "_Highlight", value);
}

ETRenderStatus ETEffect_9_10_1_Avulsion::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t passIndex, const ExtProducer& ext) {
    using Format = ETEffect_4_74_9_lookupEdge::Format;
    const RenderTexturePtr t = GetTemporary(output->width(), output->height(), 0);

    // The edges, inverted, their black removed, into the output.
    const auto edges = ETCachedChildAs<ETEffect_4_74_9_lookupEdge>(*this, "4_74_9");
    edges->SetupParams(LookInput(), 1.009, 0.4, 1, 0, 1, Format::R8, Format::RGBA);
    // Only this child receives the caller's pass index; the later ones draw with pass 0.
    edges->DoBlit(rfi, nrfi, output, passIndex, ext);

    // Broken into blocks, then bent and coloured by the wave.
    DissolveInto(rfi, nrfi, output, t, ext);
    SetWaveFixed(t);
    // Must be set before the wave draws, as SetWaveFixed does not cover it.
    SetChildDouble(Wave(), "_Opacity", 0);
    Wave().DoBlit(rfi, nrfi, output, 0, ext);

    // The white glow of every strip ("_AspectAngle" as in 9_10_0), then the coloured one.
    SetGlowLadder(GlowLadder{5, 3, 1, 3, 0, 1, 1});
    WhiteGlowInto(rfi, nrfi, output, 0.1548, t, ext);
    const ETRenderStatus status = ColouredGlowInto(rfi, nrfi, t, 1.3, output, ext);

    // T is the second glow's input, so it can be released only after that draw.
    ReleaseTemporary(t);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_9_10_1_Avulsion);
ET_EFFECT_SHADER_VARIANT(ETEffect_9_10_1_Avulsion, "ETEffect_9_10_0_Avulsion");

}  // namespace ET
