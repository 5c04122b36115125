#pragma once
// Rotation blur in "_Iterations" passes of one 15-sample step each (spaced by "_StepSize"),
// ping-ponging between two temporaries; the last result is finished through the un-multiply
// child 2_3_0 into the output. The shader rotates whatever "_Mode" holds.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETSpinStepIteration;

class ETEffect_4_1_4_radialBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // An "_Amount" not above 0 copies "_InputTex" (DoBlitByShaderID). Otherwise writes
    // "_RatioWtoH"; N = "_Iterations" passes 0 alternate into temporaries A (even) and B (odd),
    // each reading the one before (the first the layer image), and the last is un-multiplied
    // into output. With N below 1 no pass runs and the input is copied (there is no result to
    // un-multiply). Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    friend class ETSpinStepIteration;  // draws the steps through the temporaries and material
};

}  // namespace ET
