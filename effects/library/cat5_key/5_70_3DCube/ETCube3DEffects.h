#pragma once
// The 3D cube ("3D 立方体"): a lit, textured box drawn over the whole output by the ray-marched
// model of shape3d.glsl.
//
//   5_70_0  anti-aliasing by pass choice: "_Mode" 0 draws pass 0, any other value pass 3 (the
//           shader's own multi-sample pass).
//   5_70_1  adds edge rounding ("_Smooth") and texture continuation ("_Repeat"); "_Mode" 2
//           supersamples: pass 0 into a temporary "_Ratio" times the output's sides, copied down.
//
// Neither keeps state beyond the material's properties; both return Rendered.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ET3DShapeModel.h"

namespace ET {

class ETEffect_5_70_0_3DCube : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_70_1_3DCube : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
