#include "effects/library/cat4_blur/4_16_VectorBlur/ETEffect_4_16_0_VectorBlur.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_16_VectorBlur/ETVectorBlurShared.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_7_dualKawaseBlur.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

std::string ETEffect_4_16_0_VectorBlur::GetEffectDescription() { return "<4_16_0>[矢量模糊-预先双重模糊以提升性能]"; }
std::int32_t ETEffect_4_16_0_VectorBlur::GetVersion() { return 20231212; }
ETEffectParamList ETEffect_4_16_0_VectorBlur::GetParameters() { return vector_blur::Parameters(0); }

std::shared_ptr<ETEffect> ETEffect_4_16_0_VectorBlur::m_dualKawaseEffect() { return GetOrCreateCacheEffect("4_6_8"); }

ETRenderStatus ETEffect_4_16_0_VectorBlur::dualKawaseRender(const TexturePtr& inputTex,
                                                            const RenderTexturePtr& outputTex, double blurIntensity) {
    return vector_blur::DualKawaseRender(*this, inputTex, outputTex, blurIntensity);
}

ETRenderStatus ETEffect_4_16_0_VectorBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<4_16_0> 矢量模糊：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<4_16_0> 矢量模糊：没有输出纹理"); });
    const RenderTexturePtr G = GetTemporary(input->width(), input->height(), 0, RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    dualKawaseRender(input, G, GetMatFloat(F::P_Feather) * 0.85);
    SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, G, "");
    const std::int32_t type = GetMatInteger(F::P_Type);
    // A type outside the two listed ones has no pass: nothing is drawn.
    ETRenderStatus status = ETRenderStatus::RenderingError;
    if (type >= 0 && type <= 1) {
        ETEffect::DoBlit(rfi, nrfi, output, type, ext);
        status = ETRenderStatus::Rendered;
    }
    ReleaseTemporary(G);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_4_16_0_VectorBlur);

}  // namespace ET
