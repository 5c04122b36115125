/*
 * Streaks a picture by drawing it again and again at slightly different scales, then blending the
 * last draw over the source. Control splits in two: SetupDoubleValue passes the opacity to a
 * cached blend child ahead of rendering, and DoBlit later attaches only the textures to that same
 * child.
 */
#include "effects/library/cat4_blur/4_11_mxZoomSteaks/ETEffect_4_11_2_mxZoomSteaks.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat4_blur/4_11_mxZoomSteaks/ETZoomStreakSchema.h"

namespace ET {

std::string ETEffect_4_11_2_mxZoomSteaks::GetEffectDescription() { return "<4_11_2>[MX][变焦条纹][基于4_11_0进行性能优化]"; }
std::int32_t ETEffect_4_11_2_mxZoomSteaks::GetVersion() { return 20220501; }
ETEffectParamList ETEffect_4_11_2_mxZoomSteaks::GetParameters() { return cat4_zoom_streaks::Schema(); }

std::shared_ptr<ETEffect> ETEffect_4_11_2_mxZoomSteaks::Effect_2_999_0() { return GetOrCreateCacheEffect("2_999_0", "2_999_0"); }

void ETEffect_4_11_2_mxZoomSteaks::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    if (key != F::S_Opacity) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    // Mode 0 without alpha selects the normal blend, whose material is where the opacity ends up.
    const auto blend = Effect_2_999_0();
    blend->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    blend->SetupIntegerValue(F::S_UseAlpha, F::P_UseAlpha, 0);
    blend->SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_4_11_2_mxZoomSteaks::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    std::int32_t n = GetMatInteger(F::P_Iterations);
    const float intensity = GetMatFloat(F::P_Intensity);
    const TexturePtr source = GetMatTexture(F::P_InputTex);
    if (n < 1) {
        Blit(source, output);
        return ETRenderStatus::Rendered;
    }
    float scaled = intensity * 0.6f;
    // The negated test also sends a NaN intensity to the plain copy, along with zero and negative
    // values.
    if (!(scaled > 0.0f)) {
        Blit(source, output);
        return ETRenderStatus::Rendered;
    }
    if (GetMatInteger(F::P_Mode) == 1) {
        // The cast truncates: 3 iterations become 4, and 1 stays 1.
        n = static_cast<std::int32_t>(static_cast<double>(n) * 1.5);
        scaled = scaled + 1.33f;
    }
    SetupUrlInputValue(F::S_InputTex2, F::P_InputTex2, source, "");
    // The count must be even so that the last draw lands in t: the blend reads t while it writes
    // output.
    const std::int32_t f = 2 * ((n + 1) / 2);  // n rounded up to an even count
    const float balance = GetMatFloat(F::P_Balance);

    cat4_streaks::HeldTemporaries<ETEffect_4_11_2_mxZoomSteaks> held(*this);
    const RenderTexturePtr t = held.Take(output->width(), output->height());
    const double g = static_cast<double>(scaled / static_cast<float>(f)) * 0.25;
    // Balance shifts the exponents. With f = 20, balance -1 gives h0 = -20, so e stays negative
    // and the factors stay above 1; balance 1 gives h0 = 0, and they fall from 1.
    const double h0 = static_cast<double>((balance - 1.0f) * static_cast<float>(f)) * 0.5;
    for (std::int32_t j = 0; j < f; j += 2) {
        double e = g * (h0 + j);
        // This overwrites the user's intensity in the material, which is why it was read before
        // the loop.
        SetupDoubleValue(F::S_Intensity, F::P_Intensity, 1.0 / std::pow(2.0, 2.0 * e));
        // The qualified call draws with the base class; a plain DoBlit would re-enter this
        // override.
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        // Each draw reads the target of the one before, so no draw samples the texture it is
        // writing.
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
        e = e + g;
        SetupDoubleValue(F::S_Intensity, F::P_Intensity, 1.0 / std::pow(2.0, 2.0 * e));
        ETEffect::DoBlit(rfi, nrfi, t, 0, ext);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, "");
    }
    const auto blend = Effect_2_999_0();
    blend->SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, t, "");
    blend->SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, source, "");
    blend->DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_11_2_mxZoomSteaks);

}  // namespace ET
