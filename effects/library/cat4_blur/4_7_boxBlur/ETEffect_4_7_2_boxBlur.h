#pragma once
// ETEffect_4_7_2_boxBlur: a two-pass box blur at half size with a 0..2 strength. The input is
// copied into R at (W / 2) x (H / 2), pass 0 blurs R horizontally into O of that size, pass 1 O
// vertically into the output. Each pass is a box (box_blur.glsl) whose radius is
// _Intensity * 2 % of the picture's height, the same number of pixels both ways: along x
// _Intensity * 0.02 / _RatioWtoH of the width, along y _Intensity * 0.02 of the height.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_7_2_boxBlur final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _InputTex, _Intensity, in this order.
    void SetupParams(const TexturePtr& input, double intensity);

    // A copy of _InputTex for an _Intensity of 0.0001 or less; otherwise _RatioWtoH = W / H of the
    // input, R and O of (W / 2) x (H / 2) (at least 1 x 1), the input into R, pass 0 R into O,
    // pass 1 O into the output. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The layer's unexpanded size times 2, each component rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
