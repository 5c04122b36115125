/*
 * Renders an animated outline effect in two branches that meet in shared closing steps: a
 * pixelated thin outline goes into one temporary and a dissolved soft outline into another. The
 * parameters are read once up front, and the same values feed both branches and the close. A third
 * temporary carries the edge picture of each branch in turn, so the branches must run one after
 * the other. GlowOverTheLayer then blends, tones and glows the two results, writes the output and
 * gives back the three temporaries taken here.
 */
#include "effects/library/cat9_composite/glow/9_18_sparkleDotOutline/ETEffect_9_18_1.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/ETChildCast.h"
#include "effects/library/cat1_distort/transform/1_25_mxPixelate/ETMxPixelateShared.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat3_colour/3_11_aeTritone/ETEffect_3_11_0_aeTritone.h"
#include "effects/library/cat4_blur/4_74_lookupEdge/ETLookupEdgeShared.h"
#include "effects/library/cat5_key/5_23_blockDissolve/ETBlockDissolveEffects.h"

namespace ET {

std::string ETEffect_9_18_1_闪点描边::GetEffectDescription() { return "<9_18_1>[组合][闪点描边]"; }
std::int32_t ETEffect_9_18_1_闪点描边::GetVersion() { return 20230608; }

std::shared_ptr<ETEffect_1_25_1_mxPixelate> ETEffect_9_18_1_闪点描边::Effect_1_25_1_像素化() {
    return ETCachedChildAs<ETEffect_1_25_1_mxPixelate>(*this, "1_25_1");
}
std::shared_ptr<ETEffect_5_23_3_块溶解> ETEffect_9_18_1_闪点描边::Effect_5_23_3_块溶解() {
    return ETCachedChildAs<ETEffect_5_23_3_块溶解>(*this, "5_23_3");
}

ETRenderStatus ETEffect_9_18_1_闪点描边::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const Values v = ReadValues();
    // The seed and the shape check can both throw, so they come before the first temporary is
    // taken and before any child draws.
    const double seed = CurrentSeed(v);
    const auto pixelate = Effect_1_25_1_像素化();
    CheckEdgeShape(*pixelate, v);
    const RenderTexturePtr a = OutputSizedTemporary(output);
    const RenderTexturePtr b = OutputSizedTemporary(output);
    const RenderTexturePtr c = OutputSizedTemporary(output);

    // The mosaic outline in A.
    const auto edges = Effect_4_74_7_查找边缘();
    SetupEdges(*edges, v.input, v.intensityBlur);
    edges->DoBlit(rfi, nrfi, c, 0, ext);
    SetupPixelate(*pixelate, c, v);
    pixelate->DoBlit(rfi, nrfi, a, 0, ext);

    // The twinkling layer in B.
    SetupEdges(*edges, v.input, kSoftEdgeBlur);
    edges->DoBlit(rfi, nrfi, c, 0, ext);
    const auto dissolve = Effect_5_23_3_块溶解();
    SetupDissolve(*dissolve, c, seed);
    dissolve->DoBlit(rfi, nrfi, b, 0, ext);

    // B over A into the output, its tritone into C, the glow of C into B, B over the layer.
    GlowOverTheLayer(rfi, nrfi, a, b, c, output, v, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_9_18_1_闪点描边);
ET_EFFECT_SHADER_VARIANT(ETEffect_9_18_1_闪点描边, "ETEffect_9_18_0_闪点描边");

}  // namespace ET
