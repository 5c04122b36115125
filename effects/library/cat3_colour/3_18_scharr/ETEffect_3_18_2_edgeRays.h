#pragma once
// ETEffect_3_18_2_edgeRays: edge rays. The Scharr edge map of the input (child 3_18_0) is dilated
// by "_Scale" pixels (child 1_7_0) and blurred by "_Radius" (child 4_0_1, both directions); pass
// 0 then screens the glow, tinted by "_Color" at "_Intensity", over the input.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_18_scharr/ETEdgeRaysBase.h"

namespace ET {

class ETEffect_3_18_2_edgeRays final : public ETEdgeRaysBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Three temporaries of the output's size over downSample (format Default): edges into A,
    // dilation into B, blur into C, then pass 0 from "_InputTex" and "_InputTex1" = C into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The divisor of both sides of the temporaries.
    std::int32_t downSample = 1;

protected:
    std::string EdgeEffectKey() const override { return "3_18_0"; }
};

}  // namespace ET
