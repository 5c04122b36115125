/*
 * Renders edge softness with a blur chosen per draw from the stored mode. The double setter maps
 * slider values before they reach the material, and DoBlit works from these stored values. It
 * either copies the input, or blurs it into a temporary, binds that as the second input and lets
 * BlendInto draw and release it.
 */
#include "effects/library/cat4_blur/4_5_aeEdgeSoftness/ETEffect_4_5_3_aeEdgeSoftness.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_5_3_aeEdgeSoftness::GetEffectDescription() {
    return "<4_5_3>[AE][边缘模糊][正圆][基于4_5_2修改模糊算法，优化性能]";
}
std::int32_t ETEffect_4_5_3_aeEdgeSoftness::GetVersion() { return 20220615; }
ETEffectParamList ETEffect_4_5_3_aeEdgeSoftness::GetParameters() { return edge_soft::Parameters(false); }

void ETEffect_4_5_3_aeEdgeSoftness::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Slider 0.1 is stored as 20 and 1 as 200. Both mappings apply once per call, so callers pass
    // slider values and not values read back from the material.
    if (key == F::S_Intensity) value *= 200;
    else if (key == F::S_Transition) value = edge_soft::StoredTransition(value);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_4_5_3_aeEdgeSoftness::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t passIndex, const ExtProducer& ext) {
    const double intensity = GetMatFloat(F::P_Intensity);
    // The negated comparison also sends NaN to the copy.
    if (!(intensity > 0)) return DoBlitByShaderID(F::P_InputTex, output, ext);
    RenderTexturePtr blurred;
    // Without the request blurred stays null and the blend uses the texture already bound to
    // _InputTexGauss.
    if (isAutoCreate) {
        blurred = TakeBlurTarget(output);
        const std::int32_t mode = GetMatInteger(F::P_Mode);
        std::shared_ptr<ETEffect> child;
        if (mode < 2) {
            child = GetOrCreateCacheEffect("4_135_4", "4_135_4");
            child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, GetMatTexture(F::P_InputTex), "");
            child->SetupDoubleValue(F::S_Angle, F::P_Angle, mode == 0 ? 90.0 : 0.0);
            child->SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
        } else {
            child = GetOrCreateCacheEffect("4_6_5", "4_6_5");
            child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, GetMatTexture(F::P_InputTex), "");
            child->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
            child->SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
        }
        child->DoBlit(rfi, nrfi, blurred, passIndex, ext);
        // Must come before BlendInto, which samples this texture in pass 0 and then releases the
        // temporary.
        SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, blurred, "");
    }
    return BlendInto(rfi, nrfi, output, blurred, ext);
}

ETEffect_4_5_3_aeEdgeSoftness::BlurMapping ETEffect_4_5_3_aeEdgeSoftness::GetIterIntensityAndDownsample(double value) {
    // 120 gives 120 / 12 = 10; exactly 100 still uses the divisor 11.5.
    return {4, value / (value > 100 ? 12.0 : 11.5), 1.5};
}

ETEffect_4_5_3_aeEdgeSoftness::BlurMapping ETEffect_4_5_3_aeEdgeSoftness::GetIterAndIntensity(double value) {
    // 44 gives 3 iterations and 44 / 22 = 2; the limits 50 and 100 belong to the lower range.
    return {value > 50 ? 4.0 : 3.0, value / (value > 100 ? 28.0 : value > 50 ? 26.0 : 22.0), 1.0};
}

ET_REGISTER_EFFECT(ETEffect_4_5_3_aeEdgeSoftness);

}  // namespace ET
