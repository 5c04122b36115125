#pragma once
// ETEffect_1_52_0_streakStrips: parallel strips at an angle over the picture, every other strip a
// streak of the pixels along its middle line, moved across by a phase; it draws on a canvas twice
// the layer's size.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_1_52_0_streakStrips final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Angle" v becomes v x (-pi) / 180 + pi / 2 (0 gives pi / 2, 90 gives 0), "_Phase" v x 0.1
    // and "_Amount" ratio x v (as many strips over the layer's own area on the doubled canvas);
    // every other key is stored as given.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_RatioWtoH" = output width / output height, then pass 0 into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // ratio becomes 2; returns oriRenderSize x 2, rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // The canvas over the layer's own size: 1 until the first Expand, 2 from then on.
    float ratio = 1.0f;
};

}  // namespace ET
