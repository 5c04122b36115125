#pragma once
// ETEffect_4_0_3_guassBlur: the 0..200 slider wrapper of the 7-tap engine 4_0_2, which it creates
// in InitEffect and keeps. The slider maps to the engine's iterations and intensity
// (GetIterAndIntensity); the engine's _Radius is never written, so it keeps its shader's initial
// value. Draws through the engine at full size (_BlurImageSize 1).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurBases.h"

namespace ET {

class ETEffect_4_0_3_guassBlur final : public ETGuassBlurSliderWrapper {
public:
    struct IterAndIntensity {
        std::int32_t iterations = 0;
        double intensity = 0.0;
    };

    static ETEffectParamList GetParameters() { return guass_blur::SliderParameters(); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The slider mapping of every Gaussian wrapper: v <= 50: (5, v / 50); 50 < v <= 100:
    // (10, 0.53 + 0.47 (v - 50) / 50); above: n = 15 + 5 (v - 100) / 100 rounded half to even,
    // intensity (n - 5) / n.
    static IterAndIntensity GetIterAndIntensity(double value);

    // _BlurImageSize 1 to the engine, then the engine's pass 0 into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Writes _InputTex, then _Intensity (mapped), then _Mode through this effect's own slots.
    void SetupParams(const TexturePtr& input, double intensity, std::int32_t mode);

    // The engine child ("4_0_2"), created in InitEffect.
    const std::shared_ptr<ETEffect>& GetMainEffect() const { return mainEffect_; }

protected:
    void InitEffect() override;
    std::shared_ptr<ETEffect> SliderEngine() override { return mainEffect_; }

private:
    std::shared_ptr<ETEffect> mainEffect_;
};

}  // namespace ET
