#pragma once
// Radial blur with the anchor as two doubles "_AnchorX", "_AnchorY" over the child 4_1_0, whose
// anchor is the 4-vector "_Center". The layer image, "_Amount" and "_Mode" go to the child; the
// two doubles stay on this effect's own material and become the child's "_Center" on every
// render.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_1_0_radialBlur;

class ETEffect_4_1_1_radialBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The child "4_1_0" from the child cache (created on first use).
    std::shared_ptr<ETEffect_4_1_0_radialBlur> effect();

    // Passed unchanged to the child's setter of the same kind.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // Sets the child's "_Center" = ("_AnchorX", "_AnchorY", 0, 0) from this material, then
    // returns the child's DoBlit with the same arguments.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
