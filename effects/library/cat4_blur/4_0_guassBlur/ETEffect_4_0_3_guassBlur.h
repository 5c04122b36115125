#pragma once
// ETEffect_4_0_3_guassBlur: the 0..200 slider wrapper of the 7-tap engine 4_0_2, which it creates
// in InitEffect and keeps. The slider maps to the engine's iterations and intensity
// (GetIterAndIntensity); the engine's _Radius is never written, so it keeps its shader's initial
// value. Draws through the engine at full size (_BlurImageSize 1).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_0_3_guassBlur final : public ETEffect {
public:
    struct IterAndIntensity {
        std::int32_t iterations = 0;
        double intensity = 0.0;
    };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The slider mapping of every Gaussian wrapper: v <= 50: (5, v / 50); 50 < v <= 100:
    // (10, 0.53 + 0.47 (v - 50) / 50); above: n = 15 + 5 (v - 100) / 100 rounded half to even,
    // intensity (n - 5) / n.
    static IterAndIntensity GetIterAndIntensity(double value);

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

    // Writes _InputTex, then _Intensity (mapped), then _Mode through this effect's own slots.
    void SetupParams(const TexturePtr& input, double intensity, std::int32_t mode);

    // The engine child ("4_0_2"), created in InitEffect.
    const std::shared_ptr<ETEffect>& GetMainEffect() const { return mainEffect_; }

protected:
    void InitEffect() override;

private:
    std::shared_ptr<ETEffect> mainEffect_;
};

}  // namespace ET
