#pragma once
// The halftone nets 5_16_0: a net of squares over a blurred copy of the input; the CPU side sets
// the blur strength under the nets.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

// A net of squares of "_Size" pixels laid over a blurred copy of the input (blur child 4_6_5).
class ETEffect_5_16_0_halftoneNets final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_InputTex" also goes to the blur child (first), then every key to the base.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // "_Size" s also sets the child's "_Intensity" = 406 s^-0.75 + 3.7 (first), then the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // The child blurs the input into a temporary of the output's size, handed in as
    // "_InputTexGauss"; then the nets pass passIndex into output; its status is returned.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The Dual Kawase blur under the squares, child "4_6_5".
    std::shared_ptr<ETEffect> Effect_4_6_5();
};

}  // namespace ET
