/*
 * Draws an outline by growing the input's shape, blurring the grown copy and compositing both in
 * the effect's own pass 0. Two child effects do the growing and the blurring, and each gets its
 * values right before it draws. The grown texture feeds the blur as well as the final pass, so the
 * order has to be grow, blur, composite. Both intermediates are temporaries that go back before
 * the render returns.
 */
#include "effects/library/cat4_blur/4_13_stroke/ETEffect_4_13_0_stroke.h"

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

std::shared_ptr<ETEffect> ETEffect_4_13_0_stroke::blurEffect() { return GetOrCreateCacheEffect("4_6_4"); }

void ETEffect_4_13_0_stroke::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize,
                                       std::int32_t iters) {
    stroke::BlurRender(*blurEffect(), inputTex, outputTex, blurSize, iters);
}

std::shared_ptr<ETEffect> ETEffect_4_13_0_stroke::dilateEffect() { return GetOrCreateCacheEffect("1_7_4"); }

void ETEffect_4_13_0_stroke::dilateRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                          std::int32_t intensity) {
    auto grow = dilateEffect();
    grow->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    grow->SetupIntegerValue(F::S_Intensity, F::P_Intensity, intensity);
    grow->DoBlit(-1, -1, outputTex, 0);
}

std::string ETEffect_4_13_0_stroke::GetEffectDescription() { return "<4_13_0>[描边]"; }
std::int32_t ETEffect_4_13_0_stroke::GetVersion() { return 20230111; }
ETEffectParamList ETEffect_4_13_0_stroke::GetParameters() { return stroke::BlurStrokeParameters(true); }

orvik::Vector2Int ETEffect_4_13_0_stroke::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Scales oriRenderSize and not expandedSize, so an enlargement never builds on an earlier one.
    // Sides round up: 7 x 3 gives 10.15 x 4.35, hence 11 x 5.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 1.45f);
}

ETRenderStatus ETEffect_4_13_0_stroke::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = stroke::RequireInput(*this, GetMatTexture(F::P_InputTex));
    // The temporaries follow the input, not the output: a 64 x 48 input under a 96 x 72 output is
    // still grown and blurred at 64 x 48.
    const std::int32_t W = input->width(), H = input->height();
    auto A = GetTemporary(W, H, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    auto B = GetTemporary(W, H, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    dilateRender(input, A, GetMatInteger(F::P_Intensity));
    blurRender(A, B, GetMatFloat(F::P_BlurSize), GetMatInteger(F::P_Iterations));
    // The final pass samples both A and B, so neither may be released before the DoBlit below.
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, A, "");
    SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, B, "");
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    ReleaseTemporary(A);
    ReleaseTemporary(B);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_13_0_stroke);

}  // namespace ET
