#include "effects/library/cat4_blur/4_16_VectorBlur/ETEffect_4_16_1_VectorBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_16_1_VectorBlur::GetEffectDescription() { return "<4_16_1>[矢量模糊]"; }
std::int32_t ETEffect_4_16_1_VectorBlur::GetVersion() { return 20231212; }
ETEffectParamList ETEffect_4_16_1_VectorBlur::GetParameters() { return vector_blur::Parameters(0); }

ETRenderStatus ETEffect_4_16_1_VectorBlur::Draw(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                                const RenderTexturePtr& output, const ExtProducer& ext) {
    return DrawWithMask(rfi, nrfi, input, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_16_1_VectorBlur);

}  // namespace ET
