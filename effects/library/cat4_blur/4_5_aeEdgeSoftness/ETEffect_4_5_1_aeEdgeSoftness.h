#pragma once
// Edge softness with separate X and Y anchors: drives its 4_5_0 child (property Effect4_5_0), whose
// _Center becomes (_AnchorX, _AnchorY, 0, 0) on every render. Never draws with its own shader.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_5_1_aeEdgeSoftness final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Every call goes to the child (which applies its own mapping); _AnchorX and _AnchorY are also
    // stored on the own material first. The input texture reaches the child only.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    void SetupAutoCreateInputValue(const std::string& key, std::int32_t shaderID) override;

    // Sets the child's _Center from the stored anchors and returns the child's render.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    std::shared_ptr<ETEffect> Child();
};

}  // namespace ET
