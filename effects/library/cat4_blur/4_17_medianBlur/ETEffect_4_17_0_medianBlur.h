#pragma once
// Median blur of radius 1 to 15 ("_BlurSigma"), a horizontal median pass and a vertical one per
// radius, their windows shortened by "_Stretch". Radius 0 copies the input.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_17_medianBlur/ETMedianBlurShared.h"

namespace ET {

class ETEffect_4_17_0_medianBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Through this effect's own setters, in this order: "_InputTex" (name ""), "_BlurSigma"
    // (range-checked), "_Stretch".
    void SetupParams(const TexturePtr& inputTex, std::int32_t blurSigma, double stretch);

    // "_BlurSigma" outside 0..15 throws and is not written; everything else is written.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // r = 0: a copy of "_InputTex"; else passes 2r - 2 (horizontal) and 2r - 1 (vertical).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    template <class Effect>
    friend ETRenderStatus median_blur::DrawPassPair(Effect&, std::int64_t, std::int64_t, const RenderTexturePtr&,
                                                    std::int32_t, const ExtProducer&);
};

}  // namespace ET
