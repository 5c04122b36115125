#pragma once
// ETEffect_3_2999_0_ColorMixing: colour grading in one pass (exposure, gamma, brightness,
// contrast, highlights, shadows, per-channel midtone gamma, hue, saturation, vividness), then,
// when asked for, a denoise child (6_11_1, by "_Radius") and a sharpen child (3_2011_0, by
// "_Sharpen"), each over a copy of the graded output.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2011_0_sharpen;

class ETEffect_3_2999_0_ColorMixing final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The children, each cached under its effect key and created on first use.
    std::shared_ptr<ETEffect> DenoiseEffect();                     // "6_11_1"
    std::shared_ptr<ETEffect_3_2011_0_sharpen> SharpenEffect();    // "3_2011_0"

    // "_Midtone_R", "_Midtone_G" and "_Midtone_B" are stored as the gamma 1 / (c v + 1)
    // (colour_slots::MidtoneGammaFromSlider); a positive "_Vividness" is stored times 0.9. Every
    // value then goes to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // "_Midtone" from the three stored gammas, the grading pass into the output, then the denoise
    // child when "_Radius" > 0.001 and the sharpen child when "_Sharpen" > 0.1 (the stored floats
    // widened). Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
