#pragma once
// Radial blur with the anchor as one 4-vector "_Anchor" (x and y merged) over the child 4_1_2,
// whose anchor is two doubles. The layer image, "_Amount" and "_Mode" go to the child; a vector
// given under any key is kept as the anchor (no material receives it) and becomes the child's
// "_AnchorX" and "_AnchorY" on every render.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_1_2_radialBlur;

class ETEffect_4_1_3_radialBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The child "4_1_2" from the child cache (created on first use).
    std::shared_ptr<ETEffect_4_1_2_radialBlur> Effect_4_1_2();

    // The entry other effects call: through this effect's own setters, in this order,
    // "_InputTex" (name ""), "_Anchor", "_Amount", "_Mode".
    void SetupParams(const TexturePtr& inputTex, const orvik::Vector4& anchor1, double amount, std::int32_t mode);

    // Passed unchanged to the child's setter of the same kind.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Keeps value as the anchor, whatever the key; writes no material.
    void SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value) override;

    // Sets the child's "_AnchorX" = anchor.x and "_AnchorY" = anchor.y, then returns the child's
    // DoBlit with pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The anchor last given (x and y in the layer's UV space).
    const orvik::Vector4& Anchor() const { return _Anchor; }

private:
    orvik::Vector4 _Anchor{0.5f, 0.5f, 0.0f, 0.0f};
};

}  // namespace ET
