#pragma once
// ETEffect_1_9_1_twirl: the twirl with its anchor given as two numbers, drawn by a 1_9_0 child.
// Its own material only keeps "_AnchorX" and "_AnchorY"; it never draws with it.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_9_1_twirl final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The 1_9_0 child, created at first use under the cache key "1_9_0".
    std::shared_ptr<ETEffect> OwnEffect();

    // Forwarded unchanged to the child, for every key.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // "_AnchorX" and "_AnchorY" stay in this effect's material; every other key goes to the child.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // The child's answer.
    bool NeedRetain() override;
    // Hands the child "_Anchor" = (_AnchorX, _AnchorY, 0, 0) and returns the child's DoBlit with
    // the same arguments.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
