/*
 * Draws grain and enlarges or shrinks it with the preview, taking 480 as the size at which it
 * needs no scaling. DoBlit sets the phase first, then either draws straight into the output or
 * draws into a temporary texture that the cached "1_1_4" child scales into the output. Both routes
 * use the same grain pass, the one the caller asked for.
 */
#include "effects/library/cat6_generate/grain/6_1_motley/ETEffect_6_1_2_motley.h"

#include <algorithm>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat6_generate/grain/6_1_motley/ETMotleyPhase.h"

namespace ET {

using F = ETShaderFactory;

ETEffectParamList ETEffect_6_1_2_motley::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "0 黑白, 1 彩色");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "0 运动, 1 静止");
    return list;
}

std::string ETEffect_6_1_2_motley::GetEffectDescription() { return "<6_1_2>[杂色]"; }
std::int32_t ETEffect_6_1_2_motley::GetVersion() { return 20221012; }

std::shared_ptr<ETEffect> ETEffect_6_1_2_motley::transEffect() { return GetOrCreateCacheEffect("1_1_4"); }

ETRenderStatus ETEffect_6_1_2_motley::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t passIndex, const ExtProducer& ext) {
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, motley::MovingPhase(GetMatInteger(F::P_Type), nrfi, TotalFrame()));
    const std::int32_t ownPass = passIndex;
    const ETSizeEntity preview = PreviewSize();
    // One side of 480 is enough for the direct route, which needs neither the temporary texture
    // nor the child.
    if (preview.width == 480 || preview.height == 480) return ETEffect::DoBlit(rfi, nrfi, output, ownPass, ext);

    // The shorter side decides: a 1080 x 1920 preview gives 1080 / 480 = 2.25.
    const double s = static_cast<double>(std::min(preview.width, preview.height)) / 480.0;
    const RenderTexturePtr t = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    ETEffect::DoBlit(rfi, nrfi, t, ownPass, ext);
    const std::shared_ptr<ETEffect> trans = transEffect();
    trans->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, "");
    trans->SetupVector4Value(F::S_Scale, F::P_Scale,
                             orvik::Vector4(static_cast<float>(s), static_cast<float>(s), 1.0f, 1.0f));
    trans->DoBlit(rfi, nrfi, output, passIndex);
    // The child samples t, so it can go back to the pool only after the child has drawn.
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_1_2_motley);

}  // namespace ET
