/*
 * Draws a ghost row like the first iris, but takes its set-up from OpenGhostRow and its per-ghost
 * values from SetGhost. The ghosts gather in two swapped textures of the layer's size, are masked
 * by the layer, and go to OutputByMode as the light. The same two textures are reused in those
 * last steps, so the order of writes and releases matters.
 */
#include "effects/library/cat10_light/10_1_iris/ETEffect_10_1_1_iris.h"

#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_60_mask/ETEffect_2_60_0_mask.h"
#include "platform/gpu/Texture.h"

namespace ET {

namespace {
using F = ETShaderFactory;
using TexFormat = orvik::gpu::RenderTextureFormat;
}  // namespace

std::string ETEffect_10_1_1_iris::GetEffectDescription() { return "<10_1_1>[虹膜光iris][二期需求]"; }

std::int32_t ETEffect_10_1_1_iris::GetVersion() { return 20230906; }

ETEffectParamList ETEffect_10_1_1_iris::GetParameters() {
    ETEffectParamList list = ETEffect_10_0_1_lightBase::GetParameters();
    iris::AppendGhostRows(list, {"5", "0.2", "6", "0.2", "0", "0", "0", "0", "0", "0", "0", "0"}, false);
    return list;
}

ETRenderStatus ETEffect_10_1_1_iris::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    const Opening o = OpenGhostRow(rfi, nrfi, false, 0, 0);
    const std::int32_t w = o.layer->width(), h = o.layer->height();
    RenderTexturePtr acc = GetTemporary(w, h, 0, TexFormat::Default, RenderTextureReadWrite::Default, 1, false);
    RenderTexturePtr other = GetTemporary(w, h, 0, TexFormat::Default, RenderTextureReadWrite::Default, 1, false);
    // Black is the empty start of the accumulation; with an amount of 0 the mask step receives
    // just this.
    Blit(orvik::gpu::Texture2D::blackTexture(), acc);

    orvik::Vector4 p = o.light;
    for (std::int32_t i = 0; i < o.amount; ++i) {
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, acc, "");
        const iris::GhostRandom r = SetGhost(o, i, p, true);
        ETEffect::DoBlit(rfi, nrfi, other, 2);
        // Steps on with the random values this ghost was drawn with, so SetGhost has to come
        // first.
        p = iris::NextGhost(p, o.direction, iris::GhostStep(o.spread, o.length, o.randomSpread, r.b));
        std::swap(acc, other);
    }

    // The ghosts limited to the layer are the light.
    const auto mask = EffectMask();
    mask->SetupParams(o.layer, acc, 1.0);
    // acc is the source here, and other holds an outdated state, so it is free to be overwritten
    // with the masked light.
    mask->DoBlit(rfi, nrfi, other, 0);
    ReleaseTemporary(o.shape);

    LightOutput steps;
    steps.layer = o.layer;
    steps.light = other;
    steps.center = o.center;
    steps.farEnd = o.farEnd;
    // The ghosts in acc have already gone into other, so its texture can be given up for both of
    // these uses.
    steps.onBlack = acc;
    steps.handleCopy = acc;
    OutputByMode(rfi, nrfi, output, steps);

    // Both textures are still used by OutputByMode, so they are released only after it returns.
    ReleaseTemporary(acc);
    ReleaseTemporary(other);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_10_1_1_iris);

}  // namespace ET
