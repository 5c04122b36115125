#pragma once
// ETEffect_1_2_1_aeCCLightRays: the light rays of 1_2_0 with the centre split into two sliders,
// "_PositionX" and "_PositionY". It draws through a 1_2_0 child (OwnEffect): every value except
// the two position sliders goes to the child, which renders with its own material and shader.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat1_distort/optics/1_2_aeCCLightRays/ETEffect_1_2_0_aeCCLightRays.h"

namespace ET {

class ETEffect_1_2_1_aeCCLightRays final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The child GetOrCreateCacheEffect("1_2_0", "1_2_0"), or none when the cached child is not a
    // 1_2_0.
    std::shared_ptr<ETEffect_1_2_0_aeCCLightRays> OwnEffect();

    // Every texture goes to the child unchanged.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // "_PositionX" and "_PositionY" (by property identifier) stay in this effect's material; every
    // other value goes to the child.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // The child's answer.
    bool NeedRetain() override;

    // The child's "_Center" = (own "_PositionX", own "_PositionY", 0, 0) through its
    // SetupVector4Value, then the child's DoBlit with the same arguments; returns its status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    ETEffect_1_2_0_aeCCLightRays& Child();
};

}  // namespace ET
