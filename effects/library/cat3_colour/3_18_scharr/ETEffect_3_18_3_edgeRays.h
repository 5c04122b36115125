#pragma once
// ETEffect_3_18_3_edgeRays: the faster edge rays. Its 0..100 threshold and contrast sliders are
// mapped onto the Scharr child 4_75_0's ranges; the edge map, its fixed-kernel dilation (child
// 1_7_5) and its blur (child 4_0_1) run at the smaller of the input's and the output's size in two
// single-channel temporaries (where the device has R8), the first one reused for the blur; pass 0
// screens the glow, tinted by "_Color" at "_Intensity", over the input.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_18_scharr/ETEdgeRaysBase.h"

namespace ET {

class ETEffect_3_18_3_edgeRays final : public ETEdgeRaysBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_Threshold" = 0.5 - 0.005 t and "_Contrast" = 0.02 c (single precision) through
    // SetupDoubleValue, so the Scharr child gets them too; the material keeps the mapped values
    // until the next parameter update. Then edges into A, dilation "_Intensity" = 0.0125 x
    // "_Scale", radius 1, 3 iterations into B, the blur of B by "_Radius" back into A, and pass 0
    // with "_InputTex1" = A into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    std::string EdgeEffectKey() const override { return "4_75_0"; }
};

}  // namespace ET
