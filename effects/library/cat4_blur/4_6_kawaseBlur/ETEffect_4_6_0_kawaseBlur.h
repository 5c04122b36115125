#pragma once
// ETEffect_4_6_0_kawaseBlur: repeated Kawase passes at a reduced size (the output's size over the
// integer factor from _Scale), swapping two temporaries, the offset growing by 1 / factor with each
// pass; only the channels in _Channel (1 red, 2 green, 4 blue, 8 alpha) are blurred, the others
// keep the centre read.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_6_0_kawaseBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Iterations sets the pass count, _Scale the down-sampling factor; neither reaches the
    // material. Every other key goes to the base.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // b = the material's _BlurSize; b not above 0 copies _InputTex into output. Otherwise, with
    // n = m_kawaseBlurInerations and f = m_downSampleScalingFactor, copies the input into one of
    // two temporaries of the output's size / f (integer division, at least 1 x 1) and draws
    // n + 1 passes, pass i with _BlurSize = i / f + b, each into the other temporary and the last
    // into output. A negative n draws nothing and returns UnRender; a factor below 1 fails naming
    // the key and the factor.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t m_kawaseBlurInerations = 1;
    std::int32_t m_downSampleScalingFactor = 1;
};

}  // namespace ET
