/*
 * Blurs the layer in one pass steered by a softened copy of that same layer. The copy is bound as
 * the mask only, so _InputTex in the material stays the sharp layer that the final pass reads.
 */
#include "effects/library/cat4_blur/4_16_VectorBlur/ETEffect_4_16_0_VectorBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_16_0_VectorBlur::GetEffectDescription() { return "<4_16_0>[矢量模糊-预先双重模糊以提升性能]"; }
std::int32_t ETEffect_4_16_0_VectorBlur::GetVersion() { return 20231212; }

ETRenderStatus ETEffect_4_16_0_VectorBlur::Draw(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                                const RenderTexturePtr& output, const ExtProducer& ext) {
    const RenderTexturePtr G = GetTemporary(input->width(), input->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    dualKawaseRender(input, G, GetMatFloat(F::P_Feather) * 0.85);
    const ETRenderStatus status = DrawWithMask(rfi, nrfi, G, output, ext);
    // The status is held in a local so that G is released after a refused type as well as after a
    // draw.
    ReleaseTemporary(G);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_4_16_0_VectorBlur);

}  // namespace ET
