#pragma once
// ETEffect_4_10_0_mxFeather: feathers the layer's edge by shrinking it about its centre (child
// 1_1_0, scale k = (1 - radius) * 0.05 + 0.95), blurring the shrunk copy (child 4_0_2, radius
// 10 * radius) and scaling the image by that mask's alpha, iter times in a row. radius 0 copies.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_10_0_mxFeather final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Every key goes to the effect base; the value is also kept in radius.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Every key goes to the effect base; max(1, value) is also kept in iter.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    void DoBlitEach(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                    const ExtProducer& ext);

    // The transform child's scale factor for a feather amount: the difference in double, the
    // rest in single precision.
    static float ShrinkFactor(double radius);

    std::int32_t iter = 1;
    double radius = 0;
};

}  // namespace ET
