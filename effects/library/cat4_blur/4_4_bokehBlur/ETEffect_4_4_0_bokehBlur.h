#pragma once
// ETEffect_4_4_0_bokehBlur: the golden-angle bokeh blur. The shader reads `_Iterations` samples on
// a golden-angle spiral (sample k at `_Radius` x sqrt(k) pixels of the full-size picture, turned k
// times by the rotation `_GoldenRot`) and averages them: pass 0 in one go, pass 1 as one step of a
// chain of passes (8 spiral samples a step), each step reading the one before. The picture can be
// shrunk first by the integer `_Scale`.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_4_0_bokehBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Degree" (radians, taken in single precision) is written as `_GoldenRot` = (cos d, sin d,
    // -sin d, cos d) through the vector setter; "_Degree" itself is not written. Other keys are
    // written unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // With `_Radius` 0 or fewer than one `_Iterations`: copies `_InputTex` into the output.
    // `_Mode` 0: draws pass 0 into the output (from the shrunk copy when `_Scale` >= 2).
    // `_Mode` 1: n = `_Iterations` passes 1 in a chain, into B (even i), A (odd i) and the last
    // into the output, each reading the one before. Any other mode throws std::runtime_error
    // "没有实现这种mode：<mode>". passIndex is not used.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // None when `scale` < 2; else a temporary of (output width / scale) x (output height / scale)
    // (integer division, at least 1 x 1) holding a plain copy of `_InputTex`, which becomes the
    // new `_InputTex`.
    RenderTexturePtr ScaleStart(std::int32_t scale, const RenderTexturePtr& output);
    // Gives temp back to the pool when there is one.
    void ScaleEnd(const RenderTexturePtr& temp);
};

}  // namespace ET
