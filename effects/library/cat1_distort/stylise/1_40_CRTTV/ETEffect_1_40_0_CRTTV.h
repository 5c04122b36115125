#pragma once
// ETEffect_1_40_0_CRTTV: the retro TV look: interlaced lines, moving interference bars, flicker,
// colour stripes, colour fringing and noise. The noise picture is the colour grain 6_1_1 drawn as
// a child at the output's size; the child is driven with the frame index -1, so the grain is the
// same in every frame.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_40_0_CRTTV final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // A temporary N of the output's size holds the noise (noiseRender); "_Frequency" becomes
    // max(floor(output height / 480 x _Frequency), 1), "_TimeDate" the frame index nrfi and
    // "_InputTex1" N; then pass 0 into the output, whatever passIndex says.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The noise child, created by key "6_1_1" and cached under that key.
    std::shared_ptr<ETEffect> noiseEffect();
    // The child set to colour ("_Mode" 1), moving ("_Type" 0) and drawn (rfi and nrfi -1, pass 0)
    // into outputTex.
    void noiseRender(const RenderTexturePtr& outputTex);
};

}  // namespace ET
