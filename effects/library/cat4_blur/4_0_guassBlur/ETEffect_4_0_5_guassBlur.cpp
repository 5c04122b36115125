/*
 * Blurs at a spread set directly by the radius, and works out how far the canvas must grow to hold
 * the result. DoBlit alternates between two temporaries and sends the final pass to the output.
 * The two Expand overloads give the growth ratio and the enlarged size, while ComputeBlurParam
 * derives an iteration count and per-axis radii from the preview size. These calculations do not
 * feed into DoBlit.
 */
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_5_guassBlur.h"

#include <algorithm>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurBases.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurEngine.h"

namespace ET {

// The list is shared with the radius engine, so a parameter changed there changes here too.
ETEffectParamList ETEffect_4_0_5_guassBlur::GetParameters() { return ETGuassBlurRadiusEngine::GetParameters(); }

std::string ETEffect_4_0_5_guassBlur::GetEffectDescription() { return "<4_0_5>[高斯模糊-放大纹理]"; }

std::int32_t ETEffect_4_0_5_guassBlur::GetVersion() { return 20220715; }

ETRenderStatus ETEffect_4_0_5_guassBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const std::int32_t n = GetMatInteger(F::P_Iterations);
    const float intensity = GetMatFloat(F::P_Intensity);
    const float radius = GetMatFloat(F::P_Radius);
    const TexturePtr source = GetMatTexture(F::P_InputTex);
    const auto mode = static_cast<std::uint32_t>(GetMatInteger(F::P_Mode));
    const std::int32_t reduction = guass_blur::ReductionOf(GetMatInteger(F::P_BlurImageSize));
    // This test comes before the mode check, so zero iterations with an invalid mode takes this
    // path. The negation also catches NaN values.
    if (!(n > 0 && intensity > 0 && radius > 0)) return DoBlitByShaderID(F::P_InputTex, output, ext);
    if (mode >= 3) {
        Blit(source, output);
        return ETRenderStatus::Rendered;
    }
    const RenderTexturePtr t1 = GetTemporary(output->width() / reduction, output->height() / reduction);
    const RenderTexturePtr t2 = GetTemporary(output->width() / reduction, output->height() / reduction);
    Blit(source, t1);
    RenderTexturePtr current = t1;
    // Draws from current into the other temporary, or into the output for the last pass, then
    // makes that target the next input. With radius 1.5 the spread is 1.5 in iteration 1 and 3 in
    // iteration 2.
    auto pass = [&](std::int32_t i, std::int32_t passIndex, bool last) {
        SetupDoubleValue(F::S_IntensityTransformation, F::P_IntensityTransformation,
                         static_cast<double>(radius * static_cast<float>(i)));
        SetMatTexture(F::P_InputTex, current);
        const RenderTexturePtr target = last ? output : (current == t1 ? t2 : t1);
        ETEffect::DoBlit(rfi, nrfi, target, passIndex, ext);
        current = target;
    };
    for (std::int32_t i = 1; i <= n; ++i) {
        // Pass 0 is the final one only in mode 0; in mode 2 pass 1 still follows it. Mode 2 with n
        // = 2 runs t1, t2, t1, t2, output.
        if (mode == 0 || mode == 2) pass(i, 0, i == n && mode == 0);
        if (mode == 1 || mode == 2) pass(i, 1, i == n);
    }
    SetMatTexture(F::P_InputTex, source);  // never leave a released temporary bound as the input
    ReleaseTemporary(t1);
    ReleaseTemporary(t2);
    return ETRenderStatus::Rendered;
}

float ETEffect_4_0_5_guassBlur::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& /*sizeEntity*/,
                                       std::int32_t iteration, float radius) {
    float ratio = 1.0f;
    // The growth compounds: radius 2 over 5 iterations gives 1.04^5, about 1.217, so a width of
    // 1000 becomes 1217.
    for (std::int32_t i = 0; i < iteration; ++i) ratio *= radius * 0.02f + 1.0f;
    return ratio;
}

orvik::Vector2Int ETEffect_4_0_5_guassBlur::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const std::int32_t n = FindParam<std::int32_t>(ETShaderFactory::S_Iterations, nrfi);
    const double radius = FindParam<double>(ETShaderFactory::S_Radius, nrfi);
    return ETMath::CeilVector2Int(sizeEntity.expandedSize, Expand(nrfi, sizeEntity, n, static_cast<float>(radius)));
}

// At s = 480 the count equals bI and the radius is unscaled. At s = 960 with bI = 10 the count is
// 18 and the radius factor is 2 x 10 / 18, about 1.11. Count times r therefore stays (s / 480) x
// bI x radius, even after truncation. The count is a divisor, so bI must be large enough to keep
// it above zero.
std::tuple<std::int32_t, double, double> ETEffect_4_0_5_guassBlur::ComputeBlurParam(
    const Modrel::MdExpandSizeEntity& sizeEntity, std::int32_t bI, double radius) const {
    const ETSizeEntity preview = PreviewSize();
    const double s = std::min(preview.width, preview.height);
    const auto count = static_cast<std::int32_t>(bI + (s / 480.0 - 1.0) * bI * 0.8);
    const double r = (s / 480.0) * (static_cast<double>(bI) / count) * radius;
    return {count, r * sizeEntity.expandedSize.x / sizeEntity.renderSize.x,
            r * sizeEntity.expandedSize.y / sizeEntity.renderSize.y};
}

ET_REGISTER_EFFECT(ETEffect_4_0_5_guassBlur);

}  // namespace ET
