/*
 * Renders one frame of a light made of rays: the light axis is settled first, the derived class
 * then draws along it through DrawLight, and the inherited OutputByMode combines the result with
 * the layer.
 */
#include "effects/library/cat10_light/ETLightRayRing.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETRenderStatus ETLightRayRing::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                      std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    using F = ETShaderFactory;
    prepareEffectZoneInfo(nrfi, false, adaptScale);
    const TexturePtr layer = GetMatTexture(F::P_InputTex);
    const std::int32_t w = layer->width(), h = layer->height();

    const orvik::Vector4 center = GetMatVector(F::P_Anchor);
    calculateLightSource(center);
    // Read only after calculateLightSource, which computes the axis end; an earlier read would see
    // the previous value.
    const orvik::Vector4 farEnd = GetMatVector(F::P_Anchor2);
    calculateDynamicTriggering(farEnd);

    const RenderTexturePtr light = GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default,
                                                RenderTextureReadWrite::Default, 1, false);
    DrawLight(rfi, nrfi, light, center, farEnd, layer);

    LightOutput steps;
    steps.layer = layer;
    steps.light = light;
    steps.center = center;
    steps.farEnd = farEnd;
    // The light texture doubles as the handle step's scratch copy, so its rays must not be needed
    // after that step.
    steps.handleCopy = light;
    OutputByMode(rfi, nrfi, output, steps);

    ReleaseTemporary(light);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
