#pragma once
// Median blur of radius up to 25 ("_BlurSigma"): radii 16 to 25 by a horizontal and a vertical
// median pass of its own shader, smaller radii (0 copies) by its child 4_17_0.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_17_medianBlur/ETMedianBlurShared.h"

namespace ET {

class ETEffect_4_17_0_medianBlur;

class ETEffect_4_17_2_medianBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The child "4_17_0" from the child cache (created on first use); null when the cached
    // child is of another class.
    std::shared_ptr<ETEffect_4_17_0_medianBlur> Effect4_17_0();

    // Through this effect's own setters, in this order: "_InputTex" (name ""), "_BlurSigma"
    // (range-checked), "_Stretch".
    void SetupParams(const TexturePtr& inputTex, std::int32_t blurSigma, double stretch);

    // "_BlurSigma" outside 0..25 throws and is not written; everything else is written.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // r < 16: the child's SetupParams(input, r, stretch) and DoBlit; else passes 2r - 32
    // (horizontal) and 2r - 31 (vertical).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    template <class Effect>
    friend ETRenderStatus median_blur::DrawPassPair(Effect&, std::int64_t, std::int64_t, const RenderTexturePtr&,
                                                    std::int32_t, const ExtProducer&);
};

}  // namespace ET
