#pragma once
// The 3D cylinder. Each version
// draws its textured, lit model in its shader; the class supplies the schema, "_Size" where it
// has one and its way of anti-aliasing (see ET3DShapeModel.h). No state beyond the material.
//
//   5_72_0  the cylinder of length "_Height"; the pass switch
//   5_72_1  the cylinder; the ratio supersampling
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ET3DShapeModel.h"

namespace ET {

class ETEffect_5_72_0_3DCylinder : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_72_1_3DCylinder : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
