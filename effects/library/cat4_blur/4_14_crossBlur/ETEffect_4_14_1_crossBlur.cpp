/*
 * Draws a frame with its own shader passes for glow and smear and one cached blur child that
 * serves both the glow and the final softening. The child keeps its settings between uses, so mode
 * and parameters are set before each draw. Passes read their sources from the material's two
 * texture slots, which makes the order of rebinding and drawing matter. Textures a and b alternate
 * as newest picture and free target, while the others are released as soon as their last reader
 * has drawn.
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

ETEffectParamList ETEffect_4_14_1_crossBlur::GetParameters() { return cross_blur::Parameters(); }
std::string ETEffect_4_14_1_crossBlur::GetEffectDescription() { return "<4_14_1>[十字模糊]"; }
std::int32_t ETEffect_4_14_1_crossBlur::GetVersion() { return 20240422; }

ETRenderStatus ETEffect_4_14_1_crossBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const auto [input, h, v, k] = BeginFrame(nrfi, output);
    // Without a strength in either direction the glow and the softening are skipped as well.
    if (k <= 0 || (h == 0 && v == 0)) return DoBlitByShaderID(F::P_InputTex, output);

    SetupDoubleValue(F::S_IntensityHorizontal, F::P_IntensityHorizontal, h * k);
    SetupDoubleValue(F::S_IntensityVertical, F::P_IntensityVertical, v * k);
    auto blur = std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));

    const std::int32_t ow = output->width();
    const std::int32_t oh = output->height();
    const std::int32_t w = cross_blur::ScaledSide(_ratio, ow);
    const std::int32_t hgt = cross_blur::ScaledSide(_ratio, oh);
    RenderTexturePtr a = GetTemporary(w, hgt);

    const float g = k * GetMatFloat(F::P_Intensity);
    if (g > 0) {
        // The glow size follows the output and ignores _ratio: 480x270 stays as it is, while
        // 1920x1080 is halved to 960x540.
        const double s = std::max(ow, oh) < 481 ? 1.0 : 0.5;
        const auto gw = std::max<std::int32_t>(1, static_cast<std::int32_t>(s * ow));
        const auto gh = std::max<std::int32_t>(1, static_cast<std::int32_t>(s * oh));
        RenderTexturePtr g1 = GetTemporary(gw, gh);
        // Pass 3 must run while _InputTex still holds the source; the smear below rebinds that
        // slot.
        ETEffect::DoBlit(rfi, nrfi, g1, 3, ext);
        RenderTexturePtr g2 = GetTemporary(gw, gh);
        blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 1);  // before _Intensity, which is mapped by it
        blur->SetupParams(g1, GetMatFloat(F::P_Radius), 1);
        blur->DoBlit(rfi, nrfi, g2, 0, {});
        ReleaseTemporary(g1);
        SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, g2, "");
        // This overwrites the _Intensity slot, which is why its value was read into g beforehand.
        SetupDoubleValue(F::S_Intensity, F::P_Intensity, k * g);
        ETEffect::DoBlit(rfi, nrfi, a, 4, ext);
        // g2 is bound as _InputTex1 for pass 4 and can be given back only after that pass has
        // drawn.
        ReleaseTemporary(g2);
    } else {
        Blit(input, a);
    }

    RenderTexturePtr b = GetTemporary(w, hgt);
    RenderTexturePtr current = a;
    RenderTexturePtr spare = b;
    if (h > 0 || v > 0) {
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
        // The second stage reads both a and the first stage's result, so neither can be its target
        // and a third texture is needed until pass 2 is done.
        RenderTexturePtr t = GetTemporary(w, hgt);
        ETEffect::DoBlit(rfi, nrfi, t, 1, ext);
        SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, t, "");
        ETEffect::DoBlit(rfi, nrfi, b, 2, ext);
        ReleaseTemporary(t);
        std::swap(current, spare);
    }
    const float f = k * _feather;
    if (f > 0) {
        // The mode is set again because the child was not prepared if the glow was skipped.
        blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 1);
        // The strength becomes a 0..100 scale: k = 0.5 and _feather = 0.4 give 20.
        blur->SetupParams(current, 100.0 * f, 1);
        blur->DoBlit(rfi, nrfi, spare, 0, {});
        std::swap(current, spare);
    }
    return FinishFrame(current, spare, output);
}

ET_REGISTER_EFFECT(ETEffect_4_14_1_crossBlur);

}  // namespace ET
