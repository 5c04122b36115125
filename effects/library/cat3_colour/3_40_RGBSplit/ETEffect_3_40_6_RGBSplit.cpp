/*
 * Draws an RGB split whose displaced channels read a blurred copy of the input. Each render blurs
 * the input into a temporary through a cached child effect, binds that texture, and lets the
 * inherited look code draw from it. The strength handling and pass choice come from the base
 * class.
 */
#include "effects/library/cat3_colour/3_40_RGBSplit/ETEffect_3_40_6_RGBSplit.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_40_6_RGBSplit::GetEffectDescription() {
    return "<3_40_6>[RGB分割][基于3_40_0扩展，提供模糊非中心通道像素的功能]";
}
std::int32_t ETEffect_3_40_6_RGBSplit::GetVersion() { return 20221024; }
ETEffectParamList ETEffect_3_40_6_RGBSplit::GetParameters() { return rgb_split::Parameters(rgb_split::Extra::Blur); }

std::shared_ptr<ETEffect_4_0_9_guassBlur> ETEffect_3_40_6_RGBSplit::blurEft() {
    auto blur = std::dynamic_pointer_cast<ETEffect_4_0_9_guassBlur>(GetOrCreateCacheEffect("4_0_9"));
    // The cast gives null if the key yields another class, so this stops before DoBlit
    // dereferences it.
    ETDebug::Assert(blur != nullptr, [] { return std::string("4_0_9 不是高斯模糊 ETEffect_4_0_9_guassBlur"); });
    return blur;
}

ETRenderStatus ETEffect_3_40_6_RGBSplit::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Runs before Take, so a refused mode throws while no temporary is held.
    CheckedMode();
    RescaleStrength();
    const RenderTexturePtr blurred = Take(output->width(), output->height());
    const std::shared_ptr<ETEffect_4_0_9_guassBlur> blur = blurEft();
    blur->SetupParams(GetMatTexture(F::P_InputTex), static_cast<double>(GetMatFloat(F::P_IntensityBlur)), 2, 0);
    blur->DoBlit(rfi, nrfi, blurred, 0);
    SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, blurred, "");
    DrawLook(rfi, nrfi, output, ext);
    // The look's passes sample this texture, so it goes back to the pool only after DrawLook.
    ReleaseTemporary(blurred);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_40_6_RGBSplit);

}  // namespace ET
