#pragma once
// The 3D torus. Each version
// draws its textured, lit model in its shader; the class supplies the schema, "_Size" where it
// has one and its way of anti-aliasing (see ET3DShapeModel.h). No state beyond the material.
//
//   5_73_0  the torus of width "_Radius"; the post passes
//   5_73_1  the torus; fixed supersampling (every "_Mode" other than 0 is on)
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ET3DShapeModel.h"

namespace ET {

class ETEffect_5_73_0_3DTorus : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_73_1_3DTorus : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
