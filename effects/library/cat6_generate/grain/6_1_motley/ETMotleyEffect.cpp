/*
 * Draws film grain over the input picture and registers four variants that share two drawing
 * classes. Each DoBlit first stores the grain phase in the material, because the base draw that
 * follows reads it from there. One class then draws straight into the output; the other may draw
 * into a temporary and let a cached transform child scale that into the output. The schemas are
 * built from one shared parameter list.
 */
#include "effects/library/cat6_generate/grain/6_1_motley/ETMotleyEffect.h"

#include <algorithm>

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

ETEffectParamList motley::FedParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "0 黑白, 1 彩色");
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "0 运动, 1 静止");
    return list;
}

ETEffectParamList motley::InputParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Appending the shared list keeps "_InputTex" first and the mode and type entries identical in
    // both schemas.
    const ETEffectParamList fed = FedParameters();
    list.insert(list.end(), fed.begin(), fed.end());
    return list;
}

ETRenderStatus ETMotleyGrainEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Frame 30 of 120 gives 0.25 while moving. The caller's pass index is ignored below.
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, motley::MovingPhase(GetMatInteger(F::P_Type), nrfi, TotalFrame()));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

template <bool kPassByMode>
std::shared_ptr<ETEffect> ETMotleyScaledGrainEffect<kPassByMode>::transEffect() {
    // Reached only on the scaled path, so a preview with a 480 side never creates the child.
    return GetOrCreateCacheEffect("1_1_4");
}

template <bool kPassByMode>
ETRenderStatus ETMotleyScaledGrainEffect<kPassByMode>::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                              const RenderTexturePtr& output, std::int32_t passIndex,
                                                              const ExtProducer& ext) {
    // 6_1_3 draws the pass its _Mode names: 0 black and white, 1 colour.
    const std::int32_t ownPass =
        kPassByMode ? ETCheckedPassChoice(*this, "_Mode", GetMatInteger(F::P_Mode), 0, 1) : passIndex;
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, motley::MovingPhase(GetMatInteger(F::P_Type), nrfi, TotalFrame()));
    const ETSizeEntity preview = PreviewSize();
    // One side equal to 480 is enough: 300 x 480 also draws directly, unscaled.
    if (preview.width == 480 || preview.height == 480) return ETEffect::DoBlit(rfi, nrfi, output, ownPass, ext);

    // The cast comes before the division to keep the fraction: 720 x 1280 gives 1.5, 960 x 300
    // gives 0.625.
    const double s = static_cast<double>(std::min(preview.width, preview.height)) / 480.0;
    const RenderTexturePtr t = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    ETEffect::DoBlit(rfi, nrfi, t, ownPass, ext);
    const std::shared_ptr<ETEffect> trans = transEffect();
    trans->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, "");
    trans->SetupVector4Value(F::S_Scale, F::P_Scale,
                             orvik::Vector4(static_cast<float>(s), static_cast<float>(s), 1.0f, 1.0f));
    // The child gets the caller's passIndex, not ownPass, which selects a pass of the grain shader
    // only.
    trans->DoBlit(rfi, nrfi, output, passIndex);
    // Released only after the child has drawn from it.
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

// The template bodies live in this source file, so both versions are instantiated here for other
// files to link against.
template class ETMotleyScaledGrainEffect<false>;
template class ETMotleyScaledGrainEffect<true>;

ET_EFFECT_VARIANT_DEFINE(ETEffect_6_1_0_motley, "<6_1_0>[杂色]", 20220105, motley::InputParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_1_1_motley, "<6_1_1>[杂色]", 20220501, motley::FedParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_1_2_motley, "<6_1_2>[杂色]", 20221012, motley::FedParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_1_3_motley, "<6_1_3>[杂色]", 20221012, motley::FedParameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_6_1_1_motley, "ETEffect_6_1_0_motley");
ET_EFFECT_SHADER_VARIANT(ETEffect_6_1_2_motley, "ETEffect_6_1_0_motley");

}  // namespace ET
