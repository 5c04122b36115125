#pragma once
// ETEffect_1_20_0_displaceMap: The picture moved by the map _InputTexTransform at the strength _Intensity (one pass;
// see the shader).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_20_0_displaceMap final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets the parameters through this effect's own setters, in argument order (textures with an
    // empty resource name).
    void SetupParams(const TexturePtr& input, const TexturePtr& inputTransform, double intensity);
};

}  // namespace ET
