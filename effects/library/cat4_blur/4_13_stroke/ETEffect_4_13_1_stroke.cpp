/*
 * Draws an outline in two passes of its own with blurs from one child effect in between. The input
 * is first softened into the output texture, pass 0 turns that into the grown shape in A, the
 * child blurs A into B, and pass 1 composites input, A and B over the output. Because the output
 * doubles as scratch, its contents are not final until pass 1 has run.
 */
#include "effects/library/cat4_blur/4_13_stroke/ETEffect_4_13_1_stroke.h"

#include <algorithm>
#include <cmath>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat4_blur/4_13_stroke/ETStrokeShared.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

std::shared_ptr<ETEffect> ETEffect_4_13_1_stroke::blurEffect() { return GetOrCreateCacheEffect("4_6_4"); }

void ETEffect_4_13_1_stroke::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize,
                                       std::int32_t iters) {
    // Input, size and iteration count are all set on each call, so the pre-blur's values do not
    // leak into the second blur of the same render.
    stroke::BlurRender(*blurEffect(), inputTex, outputTex, blurSize, iters);
}

// Six doubles follow one another, so swapped arguments still compile; keep callers in this exact
// order.
void ETEffect_4_13_1_stroke::SetupParams(const TexturePtr& inputTex, const orvik::Color& color, double intensity,
                                        double blurSize, double opacity, double fill, double fade, double feather,
                                        std::int32_t iterations) {
    stroke::SetupBlurStrokeParams(*this, inputTex, color, intensity, blurSize, opacity, fill, fade, feather, iterations);
}

std::string ETEffect_4_13_1_stroke::GetEffectDescription() { return "<4_13_1>[描边]"; }
std::int32_t ETEffect_4_13_1_stroke::GetVersion() { return 20230131; }
ETEffectParamList ETEffect_4_13_1_stroke::GetParameters() { return stroke::BlurStrokeParameters(false); }

orvik::Vector2Int ETEffect_4_13_1_stroke::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 2.0f);
}

ETRenderStatus ETEffect_4_13_1_stroke::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const std::int32_t W = output->width(), H = output->height();
    // The pre-blur size is half of |I|, with |I| capped at 2: 1 gives 0.5, while 5 gives 1.
    const float I = GetMatFloat(F::P_Intensity);
    const TexturePtr input = stroke::RequireInput(*this, GetMatTexture(F::P_InputTex));
    auto A = GetTemporary(W, H, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    // Pre-blur into the output, used as scratch.
    blurRender(input, output, std::min(std::fabs(static_cast<double>(I)), 2.0) * 0.5, 1);
    // Growth scales with the output height, 480 being the height at which it applies unchanged: 5
    // on a height of 96 becomes 1.
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<float>(H) / 480.0f * I);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
    ETEffect::DoBlit(rfi, nrfi, A, 0, ext);
    auto B = GetTemporary(W, H, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    blurRender(A, B, GetMatFloat(F::P_BlurSize), GetMatInteger(F::P_Iterations));
    // Until here _InputTex is the output itself. Pass 1 draws into the output, so without this
    // rebinding it would sample its own target, and the layer's content would be the blurred copy.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, A, "");
    SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, B, "");
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    ReleaseTemporary(A);
    ReleaseTemporary(B);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_13_1_stroke);

}  // namespace ET
