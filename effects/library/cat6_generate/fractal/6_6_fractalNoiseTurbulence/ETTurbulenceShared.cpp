/*
 * Gives the turbulence versions their checked layer input, their mapped complexity and an
 * evolution summed from a stored speed table or from keyframes.
 */
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETTurbulenceShared.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffect::RenderTexturePtr ETTurbulenceLayerInput(const ETEffect& effect) {
    // The cast yields null both for a missing texture and for one of another type, so a single
    // check covers both.
    auto input = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(effect.GetMatTexture(ETShaderFactory::P_InputTex));
    ETDebug::Assert(input != nullptr, [&] {
        return "效果 key=" + effect.EffectName() + " 的输入 _InputTex 不是 RenderTexture";
    });
    return input;
}

bool ETTurbulenceIsR8(const ETEffect::TexturePtr& texture) {
    // A null or non-render texture counts as not R8.
    const auto rt = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(texture);
    return rt && rt->format() == orvik::gpu::RenderTextureFormat::R8;
}

void ETTurbulenceEvolvingEffect::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == ETShaderFactory::P_Iterations) value = complexity_.Map(value);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETTurbulenceSpeedTable ETTurbulenceEvolvingEffect::GetValue() const {
    // Presence decides, not content: a handed-over table that is empty still wins over the
    // keyframes.
    return cacheSpeed ? *cacheSpeed : FindParamAllKeyFrameValues<double>("_Speed");
}

double ETTurbulenceEvolvingEffect::ComputeOneFrameDisplacement(std::int64_t nrfi) {
    return speedTable_.ComputeOneFrameDisplacement(GetValue(), nrfi, TotalFrame(), tpf(), EffectName());
}

}  // namespace ET
