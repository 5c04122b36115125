/*
 * Draws a frame by passing the picture between two work textures: glow or plain copy first, then
 * the smear, then the softening, each later step being optional. After every step that draws, the
 * two handles swap, so current is the newest picture and spare may be overwritten. The glow and
 * softening are done by cached child effects that are set up again before each use.
 */
#include "effects/library/cat4_blur/4_14_crossBlur/ETCrossBlurPulse.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat3_colour/3_75_glow/ETEffect_3_75_2_glow.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"

namespace ET {

using F = ETShaderFactory;

ETEffectParamList ETEffect_4_14_0_crossBlur::GetParameters() { return cross_blur::Parameters(); }
std::string ETEffect_4_14_0_crossBlur::GetEffectDescription() { return "<4_14_0>[十字模糊]"; }
std::int32_t ETEffect_4_14_0_crossBlur::GetVersion() { return 20231019; }

ETRenderStatus ETEffect_4_14_0_crossBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const auto [input, h, v, k] = BeginFrame(nrfi, output);
    // Leaving here, before any temporary is taken, means there is nothing to release.
    if (k <= 0) return DoBlitByShaderID(F::P_InputTex, output);

    // The scaled values replace the originals in the same slots, so h and v must already have been
    // read. Strength 0.8 at k = 0.5 is drawn as 0.4.
    SetupDoubleValue(F::S_IntensityHorizontal, F::P_IntensityHorizontal, h * k);
    SetupDoubleValue(F::S_IntensityVertical, F::P_IntensityVertical, v * k);

    // Areas are compared in 64 bits so that large sizes cannot overflow, and both sides come from
    // the same texture. Input 1920x1080 and output 1280x720 select the output, which at ratio 0.5
    // gives 640x360.
    const bool outputSmaller = static_cast<std::int64_t>(output->width()) * output->height() <
                               static_cast<std::int64_t>(input->width()) * input->height();
    const std::int32_t sw = outputSmaller ? output->width() : input->width();
    const std::int32_t sh = outputSmaller ? output->height() : input->height();
    const std::int32_t w = cross_blur::ScaledSide(_ratio, sw);
    const std::int32_t hgt = cross_blur::ScaledSide(_ratio, sh);

    RenderTexturePtr a = GetTemporary(w, hgt);
    const float glowIntensity = GetMatFloat(F::P_Intensity);
    if (glowIntensity > 0) {
        auto glow = std::dynamic_pointer_cast<ETEffect_3_75_2_glow>(GetOrCreateCacheEffect("3_75_2"));
        glow->SetupParams(input, GetMatFloat(F::P_Threshold), 0, 0, 0.5, orvik::Color(1, 1, 1, 1),
                          orvik::Color(0, 0, 0, 1), GetMatFloat(F::P_Radius), 20, k * glowIntensity, 20);
        glow->DoBlit(rfi, nrfi, a, 0, ext);
    } else {
        // The later steps read a, so it has to be filled without glow too.
        Blit(input, a);
    }

    RenderTexturePtr b = GetTemporary(w, hgt);
    RenderTexturePtr current = a;
    RenderTexturePtr spare = b;
    if (h > 0 || v > 0) {
        // Pass 0 takes its source from the material, so the slot is pointed at a; from here it no
        // longer holds the original input.
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
        ETEffect::DoBlit(rfi, nrfi, b, 0, ext);
        std::swap(current, spare);
    }
    if (_feather > 0) {
        auto soften = std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
        soften->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, current, "");
        // _Mode first: the child maps _Intensity with the row of its current _Mode.
        soften->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
        // k * _feather is mapped from 0..1 to 0..100: k = 0.5 and _feather = 0.4 give 20.
        soften->SetupDoubleValue(F::S_Intensity, F::P_Intensity, ETMath::MapValue(0, 1, k * _feather, 0, 100));
        soften->DoBlit(rfi, nrfi, spare, 0, {});
        std::swap(current, spare);
    }
    return FinishFrame(current, spare, output);
}

ET_REGISTER_EFFECT(ETEffect_4_14_0_crossBlur);

}  // namespace ET
