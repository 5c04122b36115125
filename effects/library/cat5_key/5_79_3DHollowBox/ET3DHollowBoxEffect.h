#pragma once
// The 3D hollow box. It
// draws its textured, lit model in its shader; the class supplies the schema, "_Size" in the
// three-axis form and the fixed supersampling (see ET3DShapeModel.h).
//
//   5_79_0  the hollow box: six faces, each with its own style, progress, stretch and bulge; the
//           render's face bulges are the stored ones times "_Distance", the face stretches have
//           their depth (z) times "_Thickness".
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ET3DShapeModel.h"

namespace ET {

class ETEffect_5_79_0_3DHollowBox : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
