/*
 * Draws an effect's own pass 0 and lays it over the input texture by way of a temporary and a
 * cached blend child. Mode 999 skips both and draws straight into the output.
 */
#include "effects/library/cat3_colour/ETBlendOverInput.h"

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace ET {

std::shared_ptr<ETEffectParamStyle> ETBlendOverInputEffect::ModeListWithTransparent() {
    auto modes = CreateModeListStyle();
    // Inserting at begin() + 1 needs a list that already holds at least one item.
    modes->list_items.insert(modes->list_items.begin() + 1, ETEffectParamStyle::ListItem{"透明", "999"});
    return modes;
}

ETRenderStatus ETBlendOverInputEffect::DrawOverInput(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     const ExtProducer& ext) {
    using F = ETShaderFactory;
    const std::int32_t blendMode = GetMatInteger(F::P_BlendMode);
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // Read before the material's opacity is set to 1 below, so that a value of 0.5 is applied
    // once, by the blend, and not twice to give 0.25.
    const float opacity = GetMatFloat(F::P_Opacity);
    if (blendMode == 999) return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    const RenderTexturePtr top = GetTemporary(output->width(), output->height());
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0);
    ETEffect::DoBlit(rfi, nrfi, top, 0, ext);
    const auto blend = std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0", "2_999_0"));
    blend->SetupParams(blendMode, 1, top, input, static_cast<double>(opacity));
    blend->DoBlit(rfi, nrfi, output, 0, ext);
    ReleaseTemporary(top);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
