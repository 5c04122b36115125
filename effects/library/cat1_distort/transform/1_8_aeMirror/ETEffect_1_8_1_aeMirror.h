#pragma once
// ETEffect_1_8_1_aeMirror: the mirror of 1_8_0 with the reflection centre given as two numbers
// ("_AnchorX", "_AnchorY"), drawn through a 1_8_0 child.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_8_1_aeMirror final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The 1_8_0 child (cache key "1_8_0").
    std::shared_ptr<ETEffect> GetEffect();

    // Forwarded unchanged to the child.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_AnchorX" and "_AnchorY" (by property id) stay in this effect's material; every other
    // value goes to the child unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Hands the child "_Center" = (anchorX, anchorY, 0, 0) from this material and returns the
    // child's DoBlit with pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
