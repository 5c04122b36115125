/*
 * Picks the working size of glow 3_75_2 and lets a parent effect set its inputs in one call. The
 * values pass through the typed setters of ETGlowBase, so the fields read by its DoBlit are filled
 * before the parent draws.
 */
#include "effects/library/cat3_colour/3_75_glow/ETEffect_3_75_2_glow.h"

#include <algorithm>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_75_2_glow::GetEffectDescription() { return "<3_75_2>[发光]"; }
std::int32_t ETEffect_3_75_2_glow::GetVersion() { return 20220615; }

double ETEffect_3_75_2_glow::TemporaryScale(std::int32_t width, std::int32_t height) const {
    // Only the larger side counts: 480x270 stays at full size, while 481x100 gets 0.5 and, after
    // truncation in DoBlit, 240x50.
    return std::max(width, height) < 481 ? 1.0 : 0.5;
}

void ETEffect_3_75_2_glow::SetupParams(const TexturePtr& _InputTex, double _Threshold, std::int32_t _Mode,
                                       std::int32_t _GlowColors, double _MidPoint, const orvik::Color& _ColorA,
                                       const orvik::Color& _ColorB, double _Radius, std::int32_t _Iterations,
                                       double _Intensity, std::int32_t _BlendMode) {
    // The texture has no field of its own: DoBlit fetches it from the material, so the base's
    // setter is enough.
    ETEffect::SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_Threshold, F::P_Threshold, _Threshold);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
    SetupIntegerValue(F::S_GlowColors, F::P_GlowColors, _GlowColors);
    SetupDoubleValue(F::S_MidPoint, F::P_MidPoint, _MidPoint);
    SetupColorValue(F::S_ColorA, F::P_ColorA, _ColorA);
    SetupColorValue(F::S_ColorB, F::P_ColorB, _ColorB);
    SetupDoubleValue(F::S_Radius, F::P_Radius, _Radius);
    SetupIntegerValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, _Intensity);
    SetupIntegerValue(F::S_BlendMode, F::P_BlendMode, _BlendMode);
}

ET_REGISTER_EFFECT(ETEffect_3_75_2_glow);

}  // namespace ET
