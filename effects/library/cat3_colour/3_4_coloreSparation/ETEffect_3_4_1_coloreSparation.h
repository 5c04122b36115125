#pragma once
// ETEffect_3_4_1_coloreSparation: the posterize 3_4_0 with a 0..1 slider. It draws nothing itself:
// it hands its values to the child 3_4_0, "_Level" eased through a fixed Bezier curve onto
// 2..52 levels, and draws the child.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "curves/colour/COMBezierHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_3_4_1_coloreSparation final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Every double goes to the child as curve(value) * 50 + 2.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    void SetupFloatArrayValue(const std::string& key, std::int32_t shaderID, const std::vector<float>& value) override;
    // Pass 0 of the child into the output; the child's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The child 3_4_0, created on first use.
    std::shared_ptr<ETEffect> colorEffect();

private:
    float step = 0.001f;
    std::vector<orvik::Vector2> points{{0.0f, 0.0f}, {0.6f, 0.0f}, {1.0f, 0.2f}, {1.0f, 1.0f}};
    COMBezierHelper bezier;
    std::shared_ptr<const COMBezierHelper::Samples> bezierPoints;
};

}  // namespace ET
