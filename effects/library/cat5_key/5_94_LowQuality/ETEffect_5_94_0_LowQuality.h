#pragma once
// ETEffect_5_94_0_LowQuality ("低画质"): the layer redrawn as a poor copy. Pass 0 blurs the layer
// across into the output, pass 1 blurs that down into a temporary and coarsens its colours by
// "_Iterations", pass 4 sharpens the temporary back into the output.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

class ETEffect_5_94_0_LowQuality : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // i = "_Intensity", s = "_Sharpeness", W = the layer's width. i <= 0: a plain copy of the
    // layer, and the copy's status. Otherwise "_Step" = 3 s, "_BlurSize" = i W / 960 and
    // "_Sharpeness" = 3 s i W / 960 (over the slider value for this draw); pass 0 layer -> output,
    // pass 1 output -> T (a temporary of the output's size), "_Sharpen" = 3 s i, pass 4 T ->
    // output; T released. Returns Rendered; a pass that reports another status is logged once.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
