#pragma once
// ETEffect_4_0_1_guassBlur: the 0..200 slider wrapper of the 7-tap engine 4_0_0, fetched from the child cache on
// every use. The slider maps to the engine's iterations and intensity through
// ETEffect_4_0_3_guassBlur::GetIterAndIntensity. Draws through the engine at full size.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_0_1_guassBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Intensity (a 0..200 slider) becomes the engine's _Intensity and _Iterations through
    // ETEffect_4_0_3_guassBlur::GetIterAndIntensity; other doubles stay on this material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // _Mode goes to the engine; other integers stay on this material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // Every texture goes to the engine unchanged.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // _BlurImageSize 1 to the engine, then the engine's pass 0 into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The engine child ("4_0_0"), created on first use.
    std::shared_ptr<ETEffect> GetMainEffect();
};

}  // namespace ET
