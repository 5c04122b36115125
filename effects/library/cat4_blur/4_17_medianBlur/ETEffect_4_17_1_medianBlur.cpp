/*
 * Blurs the input twice with the same cached child, whose parameters are overwritten between the
 * steps, so the first draw must be issued before the second setup. A temporary carries the first
 * result into the second step and is given back on success and on failure.
 */
#include "effects/library/cat4_blur/4_17_medianBlur/ETEffect_4_17_1_medianBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_17_medianBlur/ETEffect_4_17_2_medianBlur.h"
#include "effects/library/cat4_blur/4_17_medianBlur/ETMedianBlurShared.h"

namespace ET {

std::string ETEffect_4_17_1_medianBlur::GetEffectDescription() { return "<4_17_1>[AE][中值模糊][使用2个<4_17_2>]"; }
std::int32_t ETEffect_4_17_1_medianBlur::GetVersion() { return 20231221; }

// Across this slider the horizontal window stays one pixel wide: even r = 25 at 0.01 gives 25 *
// 0.01 = 0.25, which rounds to 0.
ETEffectParamList ETEffect_4_17_1_medianBlur::GetParameters() { return median_blur::Parameters(25, "0", -0.01, 0.01); }

std::shared_ptr<ETEffect_4_17_2_medianBlur> ETEffect_4_17_1_medianBlur::Effect4_17_0_A() {
    return std::dynamic_pointer_cast<ETEffect_4_17_2_medianBlur>(GetOrCreateCacheEffect("4_17_2"));
}
std::shared_ptr<ETEffect_4_17_2_medianBlur> ETEffect_4_17_1_medianBlur::Effect4_17_0_B() {
    return std::dynamic_pointer_cast<ETEffect_4_17_2_medianBlur>(GetOrCreateCacheEffect("4_17_2"));
}

// The incoming pass index is ignored because the child derives its passes from r: r = 20 draws 8,
// 9, 8, 9.
ETRenderStatus ETEffect_4_17_1_medianBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const TexturePtr source = GetMatTexture(F::P_InputTex);
    const std::int32_t r = GetMatInteger(F::P_BlurSigma);
    const double s = GetMatFloat(F::P_Stretch);
    const RenderTexturePtr t = GetTemporary(output->width(), output->height());
    try {
        const auto first = Effect4_17_0_A();
        first->SetupParams(source, r, s);
        first->DoBlit(rfi, nrfi, t, 0, ext);
        const auto second = Effect4_17_0_B();
        // Stretch 0 maps to scales (0, 1), so the horizontal pass changes nothing and the vertical
        // one keeps its full window.
        second->SetupParams(t, r, 0);
        second->DoBlit(rfi, nrfi, output, 0, ext);
    } catch (...) {
        ReleaseTemporary(t);  // a radius the child rejects must not leave the temporary held
        throw;
    }
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_17_1_medianBlur);

}  // namespace ET
