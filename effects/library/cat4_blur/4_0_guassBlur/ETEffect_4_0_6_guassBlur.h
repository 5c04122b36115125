#pragma once
// ETEffect_4_0_6_guassBlur: the slider wrapper 4_0_3 with canvas enlargement. Values go unchanged
// to its 4_0_3 child (fetched from the child cache on every use), which maps the slider; Expand
// grows the canvas by 1 + n a 0.1 with a = _Intensity / 200 and n = a 15 rounded half to even.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurBases.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_0_3_guassBlur;

class ETEffect_4_0_6_guassBlur final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters() { return guass_blur::SliderParameters(); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Forwarded unchanged to the 4_0_3 child.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // _BlurImageSize 1 to the child, then the child's pass 0 into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The record's expandedSize times the ratio of this effect's own _Intensity, each component
    // rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
    // The ratio for a slider value (single precision): 1 + n (a 0.1), a = intensity / 200.
    float Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity, double intensity);

    // The 4_0_3 child, created on first use.
    std::shared_ptr<ETEffect_4_0_3_guassBlur> GetMainEffect();
};

}  // namespace ET
