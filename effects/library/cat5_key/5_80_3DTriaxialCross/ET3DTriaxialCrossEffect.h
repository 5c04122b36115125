#pragma once
// The 3D triaxial cross. It
// draws its textured, lit model in its shader; the class supplies the schema, "_Size" in the
// three-axis form and the fixed supersampling (see ET3DShapeModel.h).
//
//   5_80_0  the triaxial cross: "_Number" arms (1 to 3) of length "_Height".
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ET3DShapeModel.h"

namespace ET {

class ETEffect_5_80_0_3DTriaxialCross : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
