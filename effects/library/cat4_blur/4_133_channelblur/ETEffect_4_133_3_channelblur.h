#pragma once
// ETEffect_4_133_3_channelblur: each channel blurred by its own radius (at least 1) through the
// canvas-enlarging Gaussian child 4_0_6 (ETChannelBlurShared.h). It takes part in canvas
// enlargement without enlarging: Expand hands the running size on unchanged.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_133_channelblur/ETChannelBlurShared.h"

namespace ET {

class ETEffect_4_0_6_guassBlur;

class ETEffect_4_133_3_channelblur final : public ETChannelBlurByChild, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The Gaussian child ("4_0_6"), created on first use.
    std::shared_ptr<ETEffect_4_0_6_guassBlur> GetEffect();

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The record's expandedSize, unchanged: the blur keeps the canvas size.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

protected:
    std::shared_ptr<ETEffect> BlurChild() override;
    bool RaiseRadiiToOne() const override { return true; }
};

}  // namespace ET
