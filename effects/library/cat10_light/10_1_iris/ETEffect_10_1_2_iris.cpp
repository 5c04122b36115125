/*
 * Draws the ghosts one after another with full-screen passes that alternate between two textures,
 * then composites them with the layer for the output step. OpenGhostRow must run first, as it
 * takes the layer from _InputTex before the loop puts the growing ghost picture there. SetGhost
 * sets the values of one ghost, pass 2 draws it, and the random numbers returned decide where the
 * next one goes.
 */
#include "effects/library/cat10_light/10_1_iris/ETEffect_10_1_2_iris.h"

#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

namespace {
using F = ETShaderFactory;
using TexFormat = orvik::gpu::RenderTextureFormat;
}  // namespace

std::string ETEffect_10_1_2_iris::GetEffectDescription() { return "<10_1_2>[虹膜光iris][安卓优化]"; }

std::int32_t ETEffect_10_1_2_iris::GetVersion() { return 20230906; }

ETEffectParamList ETEffect_10_1_2_iris::GetParameters() {
    ETEffectParamList list = ETEffect_10_0_1_lightBase::GetParameters();
    // The strings fill GhostRowDefaults by position: the fourth is the roundness, the eighth the
    // random brightness. A field added in the middle of that struct would shift the ones after it.
    iris::AppendGhostRows(list, {"20", "0.1", "6", "0.0", "0.1", "0", "0", "0.7", "1.0", "1.0", "0.0", "1.0"}, false);
    return list;
}

ETRenderStatus ETEffect_10_1_2_iris::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    const orvik::Vector2Int size = RenderSizeOf(GetMatTexture(F::P_InputTex));
    const Opening o = OpenGhostRow(rfi, nrfi, true, size.x, size.y);
    RenderTexturePtr acc = GetTemporary(size.x, size.y, 0, TexFormat::Default, RenderTextureReadWrite::Default, 1, false);
    RenderTexturePtr other = GetTemporary(size.x, size.y, 0, TexFormat::Default, RenderTextureReadWrite::Default, 1, false);
    // A temporary may still hold old pixels, and the first ghost pass reads acc; with an amount of
    // 0 the composite reads it directly.
    Blit(orvik::gpu::Texture2D::blackTexture(), acc);

    // The row is drawn at the unexpanded size, where the layer fills the texture.
    const orvik::Vector4 zone = GetMatVector(F::P_VREffectZone);
    SetupVector4Value(F::S_VREffectZone, F::P_VREffectZone, orvik::Vector4(0, 0, 1, 1));

    orvik::Vector4 p = o.light;
    for (std::int32_t i = 0; i < o.amount; ++i) {
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, acc, "");
        const iris::GhostRandom r = SetGhost(o, i, p, false);
        ETEffect::DoBlit(rfi, nrfi, other, 2);
        p = iris::NextGhost(p, o.direction, iris::GhostStep(o.spread, o.length, o.randomSpread, r.b));
        // A pass must not sample the texture it writes, so the two change roles and acc is again
        // the newest picture. With 3 ghosts the writes go to the second, the first and the second
        // texture.
        std::swap(acc, other);
    }

    const std::int32_t w = o.layer->width(), h = o.layer->height();
    const RenderTexturePtr T3 = GetTemporary(w, h, 0, TexFormat::Default, RenderTextureReadWrite::Default, 1, false);
    const RenderTexturePtr T4 = GetTemporary(w, h, 0, TexFormat::Default, RenderTextureReadWrite::Default, 1, false);
    // The loop left the full zone and a ghost texture bound; pass 4 needs the layer's own zone and
    // the layer back.
    SetupVector4Value(F::S_VREffectZone, F::P_VREffectZone, zone);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, o.layer, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, acc, "");
    ETEffect::DoBlit(rfi, nrfi, T4, 4);
    ReleaseTemporary(o.shape);

    LightOutput steps;
    steps.layer = o.layer;
    steps.light = T4;
    steps.center = o.center;
    steps.farEnd = o.farEnd;
    steps.onBlack = T3;
    steps.handleCopy = T3;
    steps.sizedHandles = true;
    OutputByMode(rfi, nrfi, output, steps);

    ReleaseTemporary(acc);
    ReleaseTemporary(other);
    ReleaseTemporary(T3);
    ReleaseTemporary(T4);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_10_1_2_iris);

}  // namespace ET
