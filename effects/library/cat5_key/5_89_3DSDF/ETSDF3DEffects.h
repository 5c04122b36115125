#pragma once
// The SDF shape ("3D SDF"): a regular polygon of "_Number" sides, rounded by "_Smooth" and squeezed
// towards a point by "_Triangle". "_Style" 1 draws the lit, textured solid (pass 0) with "_Size" in
// the height form and the fixed 1.25 supersampling when "_Mode" is on; any other style draws the
// flat shape (pass 1) straight into the output.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ET3DShapeModel.h"

namespace ET {

class ETEffect_5_89_0_3DSDF : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
