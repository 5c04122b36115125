/*
 * Moves the edge of a layer's matte by passing it back and forth between a temporary and the
 * output, so one temporary is enough here. The matte is drawn into the temporary, eroded or
 * dilated into the output, blurred back into the temporary and read from there by the last pass.
 * The order is fixed, because each step overwrites a texture that the step before it has finished
 * reading.
 */
#include "effects/library/cat4_blur/4_8_aeSimpleChoker/ETEffect_4_8_3_aeSimpleChoker.h"

#include <algorithm>
#include <cmath>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat4_blur/4_8_aeSimpleChoker/ETSimpleChokerShared.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

std::string ETEffect_4_8_3_aeSimpleChoker::GetEffectDescription() { return "<4_8_3>[AE][简单阻塞工具]"; }
std::int32_t ETEffect_4_8_3_aeSimpleChoker::GetVersion() { return 20220615; }
ETEffectParamList ETEffect_4_8_3_aeSimpleChoker::GetParameters() { return simple_choker::Parameters(-200); }

orvik::Vector2Int ETEffect_4_8_3_aeSimpleChoker::Expand(std::int64_t /*nrfi*/,
                                                        const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Scales oriRenderSize and not expandedSize, so an enlarged canvas does not grow again: 1081 x
    // 1921 gives 1405.3 x 2497.3, rounded up to 1406 x 2498.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 1.3f);
}

// The sign of intensity picks the direction: a choke of 100 arrives as 100 x -0.04 = -4 and
// erodes, a spread of -100 arrives as 4 and dilates.
void ETEffect_4_8_3_aeSimpleChoker::dilateRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                 double intensity, std::int32_t kernel, std::int32_t iters) {
    const std::shared_ptr<ETEffect> dilate = DilateEffect();
    dilate->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    dilate->SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    dilate->SetupIntegerValue(F::S_Radius, F::P_Radius, kernel);
    dilate->SetupIntegerValue(F::S_Iterations, F::P_Iterations, iters);
    dilate->DoBlit(-1, -1, outputTex, 0);
}

ETRenderStatus ETEffect_4_8_3_aeSimpleChoker::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const double v = GetMatFloat(F::P_Intensity);
    if (std::fabs(v) <= 0.000001) return DoBlitByShaderID(F::P_InputTex, output, ext);

    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // The input is only ever scaled down, to the output's shorter side: 64 x 48 into 40 x 40 works
    // at 54 x 40, and 30 x 20 keeps its size.
    const auto [w, h] = COMTextureHelper::GetProportionallyConsistentCloseDimensions(
        input->width(), input->height(), std::min(output->width(), output->height()));
    const RenderTextureFormat format =
        COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::Default;
    const RenderTexturePtr matte = GetTemporary(w, h, 0, format);
    // The qualified call draws with the own shader; an unqualified one would enter this override
    // again without end.
    ETEffect::DoBlit(rfi, nrfi, matte, 0, ext);

    // The output holds the eroded or dilated matte until the last pass overwrites it.
    dilateRender(matte, output, v * -0.04, 1, 3);

    const std::shared_ptr<ETEffect> blur = BlurEffect();
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, simple_choker::kBlurInputLabel);
    blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    // The direction is already in the matte, so only the magnitude counts: 100 and -100 both blur
    // with 75.
    blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, std::fabs(v) * 0.75);
    blur->DoBlit(rfi, nrfi, matte, 0, ext);

    SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, matte, "");
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, v > 0 ? 1 : 2, ext);
    // Released only after the last pass, which still samples it.
    ReleaseTemporary(matte);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_4_8_3_aeSimpleChoker);

}  // namespace ET
