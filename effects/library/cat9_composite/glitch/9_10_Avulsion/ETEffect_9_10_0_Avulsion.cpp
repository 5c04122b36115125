#include "effects/library/cat9_composite/glitch/9_10_Avulsion/ETEffect_9_10_0_Avulsion.h"

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

ETEffect_9_10_0_Avulsion::ETEffect_9_10_0_Avulsion() : ETAvulsionLook("1_6_4", "3_27_4") {}

std::string ETEffect_9_10_0_Avulsion::GetEffectDescription() { return "<9_10_0>[撕裂]"; }

void ETEffect_9_10_0_Avulsion::ForwardColor(const orvik::Color& value) { SetChildColor(Child("3_0_1"), "_Color", value); }

ETRenderStatus ETEffect_9_10_0_Avulsion::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = LookInput();
    const std::int32_t w = output->width();
    const std::int32_t h = output->height();

    // The luminance in one channel, and its edges, inverted and desaturated, into the output.
    const auto lumaFormat = COMTextureHelper::SupportsR8Texture() ? orvik::gpu::RenderTextureFormat::R8
                                                                  : orvik::gpu::RenderTextureFormat::Default;
    const RenderTexturePtr a = GetTemporary(w, h, 0, lumaFormat);
    ETEffect& extract = Child("3_8_0");
    SetChildTexture(extract, "_InputTex", input);
    SetChildInt(extract, "_Mode", 4);
    extract.DoBlit(rfi, nrfi, a, 0, ext);

    ETEffect& edges = Child("4_74_5");
    SetChildTexture(edges, "_InputTex", a);
    SetChildDouble(edges, "_IntensityBlur", 1.009);
    SetChildDouble(edges, "_Threshold", 0.4);
    SetChildInt(edges, "_Type", 1);
    SetChildInt(edges, "_Mode", 1);
    SetChildDouble(edges, "_Opacity", 0);
    edges.DoBlit(rfi, nrfi, output, 0, ext);
    ReleaseTemporary(a);

    // The red channel as opaque grey, its black made transparent, the rest filled with the colour.
    const RenderTexturePtr b = GetTemporary(w, h, 0);
    SetChildTexture(extract, "_InputTex", output);
    SetChildInt(extract, "_Mode", 5);
    extract.DoBlit(rfi, nrfi, b, 0, ext);

    ETEffect& unMult = Child("2_3_0");
    SetChildTexture(unMult, "_InputTex", b);
    unMult.DoBlit(rfi, nrfi, output, 0, ext);

    ETEffect& fill = Child("3_0_1");
    SetChildTexture(fill, "_InputTex", output);
    SetChildInt(fill, "_Mode", 0);
    SetChildDouble(fill, "_Opacity", 1);
    fill.DoBlit(rfi, nrfi, b, 0, ext);

    // Broken into blocks and bent.
    DissolveInto(rfi, nrfi, b, output, ext);
    SetWaveFixed(output);
    Wave().DoBlit(rfi, nrfi, b, 0, ext);

    // The white glow of every strip; "_AspectAngle" is what was set last (the look's angle when it
    // was set since the previous render, else the 0 of the previous render's second glow).
    SetGlowLadder(GlowLadder{8, 6, 1, 6, 1, 3, 1});
    ETEffect& glow = Glow();
    SetChildInt(glow, "_Requied4Alpha", 0);
    SetChildDouble(glow, "_Opacity", 1);
    SetChildColor(glow, "_BgColor", orvik::Color(1, 1, 1, 1));
    WhiteGlowInto(rfi, nrfi, b, 0.129, output, ext);

    // The same glow again on its bright parts, in the look's colour, radius and brightness.
    const ETRenderStatus status = ColouredGlowInto(rfi, nrfi, output, 1.0, b, ext);

    Blit(b, output);
    ReleaseTemporary(b);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_9_10_0_Avulsion);

}  // namespace ET
