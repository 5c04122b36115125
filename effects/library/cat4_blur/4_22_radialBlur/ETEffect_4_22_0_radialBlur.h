#pragma once
// Spin blur: "_Iterations" passes of one 15-sample step along circles about "_Anchor" (UV), each
// reading the one before, ping-ponging between two temporaries; the last pass draws into the
// output.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETSpinStepIteration;

class ETEffect_4_22_0_radialBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // An "_Amount" not above 0 copies "_InputTex" (DoBlitByShaderID); so does an "_Iterations"
    // below 1 (no pass would write the output). Otherwise writes "_RatioWtoH" and draws N =
    // "_Iterations" passes 0: pass i reads the result of pass i - 1 (the first the layer image)
    // and writes the output when it is the last, else temporary A (even i) or B (odd i).
    // Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    friend class ETSpinStepIteration;  // draws the steps through the temporaries and material
};

}  // namespace ET
