#pragma once
// ETEffect_3_23_1_HCP: the high pass of 3_23_0 over a Gaussian blur (4_0_3) of the input;
// _Intensity (0..200) is the blur's strength. The blur always runs: at 0 it copies its input, so
// the high pass is flat grey and the output equals the input.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_23_1_HCP final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The blur child, cached under its key "4_0_3".
    std::shared_ptr<ETEffect> m_gaussBlurEffect() { return GetOrCreateCacheEffect("4_0_3"); }

    // Without an input: the error of high_pass::RequireInput, nothing drawn or held. Otherwise
    // gaussRender into a temporary of the input's size, pass 0 with it as _InputTexGauss; the
    // temporary is returned to the pool in every case, also when the blur fails.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // On the child: _InputTex, _Mode 2 (both directions) and _Intensity through its setup slots,
    // then its pass 0 into outputTex.
    void gaussRender(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                     double intensity);
};

}  // namespace ET
