/*
 * Turns one slider value into an iteration count and an intensity, and passes drawing on to a
 * child effect that does the blur. InitEffect creates the child and has to run before DoBlit,
 * which dereferences it directly. GetIterAndIntensity is static and keeps no state, so other
 * wrappers can use the same mapping.
 */
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_0_3_guassBlur::GetEffectDescription() { return "<4_0_3>[高斯模糊7x7, 边缘不黑]"; }

std::int32_t ETEffect_4_0_3_guassBlur::GetVersion() { return 20211021; }

void ETEffect_4_0_3_guassBlur::InitEffect() {
    ETEffect::InitEffect();
    mainEffect_ = GetOrCreateCacheEffect("4_0_2");
}

// Examples: 25 gives (5, 0.5), 75 gives (10, 0.765), and 150 gives n = 17.5 rounded to 18 with
// intensity 13/18, about 0.722.
ETEffect_4_0_3_guassBlur::IterAndIntensity ETEffect_4_0_3_guassBlur::GetIterAndIntensity(double v) {
    if (v <= 50.0) return {5, v / 50.0};
    if (v <= 100.0) return {10, 0.53 + 0.47 * (v - 50.0) / 50.0};
    const auto n = static_cast<std::int32_t>(std::nearbyint(15.0 + 5.0 * (v - 100.0) / 100.0));
    const double b = (v - 100.0) / 100.0;
    const double c = static_cast<double>(n - 5) / static_cast<double>(n);
    // 100 * (b + 1) equals v, so the term added to c is zero apart from rounding.
    return {n, c + ((v - 100.0 * (b + 1.0)) / 100.0) * (1.0 - c)};
}

ETRenderStatus ETEffect_4_0_3_guassBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Written before each draw, so a different value set on the child earlier does not carry over.
    mainEffect_->SetupIntegerValue(ETShaderFactory::S_BlurImageSize, ETShaderFactory::P_BlurImageSize, 1);
    return mainEffect_->DoBlit(rfi, nrfi, output, 0, ext);
}

// The intensity is on the slider's 0..200 scale, not the engine's 0..1.
void ETEffect_4_0_3_guassBlur::SetupParams(const TexturePtr& input, double intensity, std::int32_t mode) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
}

ET_REGISTER_EFFECT(ETEffect_4_0_3_guassBlur);
// The passes of 4_0_1.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_0_3_guassBlur, "ETEffect_4_0_1_guassBlur");

}  // namespace ET
