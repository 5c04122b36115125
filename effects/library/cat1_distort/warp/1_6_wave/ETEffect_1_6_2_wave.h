#pragma once
// ETEffect_1_6_2_wave: the sine wave warp with an eased width and a fixed zone beside pinned
// edges; it enlarges the canvas by the wave's reach.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "curves/colour/COMBezierHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_1_6_2_wave final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    // The longest side the grown canvas may have (a texture side every target device holds).
    static constexpr int kMaxExpandedSide = 16384;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_WaveWidth" v is eased: the y of the sampled easing curve at x = v (the sample at or last
    // below v; 0 at or below 0, 1 above 1). Every other key is stored unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Sets "_TimeDate" to the clip time tpf * nrfi (seconds) and draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // Height 0: expandedSize. Otherwise both sides grow by round(2 (w m)) + round(2 h), w and h the
    // unmapped "_WaveWidth" and "_WaveHeight", m the longer preview side, w m and h in single
    // precision, rounding half to even. The sum is formed in double; a negative one (a height or
    // width below its slider) leaves the canvas as it is, and no side grows past kMaxExpandedSide.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // The easing curve: its control points, the sampling step and the samples (built at the first
    // width value, then kept for the life of the instance).
    float step = 0.001f;
    std::vector<orvik::Vector2> points = {{0.0f, 0.0f}, {0.85f, 0.0f}, {1.0f, 0.7f}, {1.0f, 1.0f}};
    std::shared_ptr<const COMBezierHelper::Samples> bezierPoints;
};

}  // namespace ET
