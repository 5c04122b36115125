/*
 * Builds an outline from a mask that moves back and forth between two temporaries. Pass 0 draws
 * the mask into A, a light blur takes it to B, the growing child writes it back to A, and a second
 * blur fills B. Pass 1 then composites the input with the grown mask and its blur. Each step reads
 * one texture and writes the other, so the sequence cannot be reordered without losing a result
 * that a later step needs.
 */
#include "effects/library/cat4_blur/4_13_stroke/ETEffect_4_13_2_stroke.h"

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

std::shared_ptr<ETEffect> ETEffect_4_13_2_stroke::blurEffect() { return GetOrCreateCacheEffect("4_6_5"); }

void ETEffect_4_13_2_stroke::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize,
                                       std::int32_t iters) {
    // Both blurs of a render go through here with different sizes and iteration counts; setting
    // all values each time keeps them independent.
    stroke::BlurRender(*blurEffect(), inputTex, outputTex, blurSize, iters);
}

void ETEffect_4_13_2_stroke::SetupParams(const TexturePtr& inputTex, const orvik::Color& color, double intensity,
                                        double blurSize, double opacity, double fill, double fade, double feather,
                                        std::int32_t iterations) {
    stroke::SetupBlurStrokeParams(*this, inputTex, color, intensity, blurSize, opacity, fill, fade, feather, iterations);
}

std::shared_ptr<ETEffect> ETEffect_4_13_2_stroke::dilateEffect() { return GetOrCreateCacheEffect("1_7_5"); }

// The kernel goes to the child's _Radius and iters to its _Iterations. They are set on the child,
// so this effect's own _Iterations stays available for the final blur.
void ETEffect_4_13_2_stroke::dilateRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                          double intensity, std::int32_t kernel, std::int32_t iters) {
    auto grow = dilateEffect();
    grow->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    grow->SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    grow->SetupIntegerValue(F::S_Radius, F::P_Radius, kernel);
    grow->SetupIntegerValue(F::S_Iterations, F::P_Iterations, iters);
    grow->DoBlit(-1, -1, outputTex, 0);
}

std::string ETEffect_4_13_2_stroke::GetEffectDescription() { return "<4_13_2>[描边]"; }
std::int32_t ETEffect_4_13_2_stroke::GetVersion() { return 20230413; }
ETEffectParamList ETEffect_4_13_2_stroke::GetParameters() { return stroke::BlurStrokeParameters(false); }

orvik::Vector2Int ETEffect_4_13_2_stroke::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 2.0f);
}

ETRenderStatus ETEffect_4_13_2_stroke::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = stroke::RequireInput(*this, GetMatTexture(F::P_InputTex));
    // The smaller side wins separately for width and height: a 64 x 48 input with a 48 x 64 output
    // gives 48 x 48 masks.
    const std::int32_t W = std::min(output->width(), input->width());
    const std::int32_t H = std::min(output->height(), input->height());
    const RenderTextureFormat format =
        COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::Default;
    // This factor applies to the pre-blur and the growth alike: _Intensity 5 gives 1.85, hence a
    // pre-blur size of 0.925. From 2 upwards the pre-blur stays at 1 while the growth keeps
    // rising.
    const float I2 = GetMatFloat(F::P_Intensity) * 0.37f;
    auto A = GetTemporary(W, H, 0, format, RenderTextureReadWrite::Default, 1, false);
    ETEffect::DoBlit(rfi, nrfi, A, 0, ext);
    auto B = GetTemporary(W, H, 0, format, RenderTextureReadWrite::Default, 1, false);
    blurRender(A, B, std::min(std::fabs(static_cast<double>(I2)), 2.0) * 0.5, 1);
    // Overwrites the raw mask in A, which is no longer needed once B holds its blurred copy. From
    // here on A is the grown shape that both the next blur and pass 1 read.
    dilateRender(B, A, I2, 1, 3);
    blurRender(A, B, GetMatFloat(F::P_BlurSize), GetMatInteger(F::P_Iterations));
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, A, "");
    SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, B, "");
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    ReleaseTemporary(A);
    ReleaseTemporary(B);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_13_2_stroke);

}  // namespace ET
