#pragma once
// ETEffect_4_6_4_dualKawaseBlur: 4_6_3 with an integer down-sampling factor (1 unless
// setDownSampleScaleFactor sets it) and an enlarged canvas (Expand: 1.5 times the layer's size).
#include <cstdint>
#include <string>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETDualKawasePyramid.h"

namespace ET {

class ETEffect_4_6_4_dualKawaseBlur final : public ETDualKawasePyramid, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    void setDownSampleScaleFactor(std::int32_t factor) { m_downSampleScalingFactor = factor; }

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The layer's unexpanded render size (oriRenderSize) times 1.5, each component rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    std::int32_t m_downSampleScalingFactor = 1;

protected:
    dual_kawase::DualKawaseRunSettings RunSettings() const override;
    double DownSampleFactor() const override { return static_cast<double>(m_downSampleScalingFactor); }
};

}  // namespace ET
