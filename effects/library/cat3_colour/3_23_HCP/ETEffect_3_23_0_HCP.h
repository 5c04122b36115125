#pragma once
// ETEffect_3_23_0_HCP: high pass over a dual Kawase blur (4_6_3) of the input: the input minus
// its blur, around grey, laid over the input in overlay (hcp.glsl). _Intensity is the blur
// size, _Iterations its pass count; 0 iterations copy the input.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_23_0_HCP final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The blur child, cached under its key "4_6_3".
    std::shared_ptr<ETEffect> m_dualKawaseEffect() { return GetOrCreateCacheEffect("4_6_3"); }

    // Without an input: the error of high_pass::RequireInput, nothing drawn or held. Otherwise a
    // temporary of the input's size; _Iterations 0 copies the input into output; any other count
    // blurs into the temporary (dualKawaseRender with _Intensity as the radius) and draws pass 0
    // with the temporary as _InputTexGauss. The temporary is returned to the pool in every case,
    // also when the blur fails.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // On the child: _InputTex, _Iterations and _BlurSize (the radius unchanged) through its setup
    // slots, then its pass 0 into outputTex.
    void dualKawaseRender(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& inputTex,
                          const RenderTexturePtr& outputTex, double radius, std::int32_t iterations);
};

}  // namespace ET
