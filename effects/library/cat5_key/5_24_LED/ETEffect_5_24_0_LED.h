#pragma once
// ETEffect_5_24_0_LED ("LED"): the layer rebuilt as a grid of round or square lamps. Pass 0 draws
// the lamp cells from the layer, the dual Kawase blur 4_6_8 widens them ("边缘扩展"), pass 1 adds
// them to the layer, pass 2 redraws the lamps with a share of them blinking by the integrated
// "_Speed", the deep glow 3_27_4 makes them glow, and pass 1 mixes the glow with the layer by
// "_Opacity2". The canvas grows by half in each direction.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat5_key/ETFrameSpeedIntegral.h"

namespace ET {

class ETEffect_4_6_8_dualKawaseBlur;

class ETEffect_5_24_0_LED final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // (ceil(1.5 x width), ceil(1.5 x height)) of the layer's own render size; nrfi is not used.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // The children: the dual Kawase blur under "4_6_8" and the deep glow under "3_27_4" (another
    // category's effect, driven through the typed setters). std::bad_cast when a key yields an
    // effect of another class.
    std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> BlurEffect();
    std::shared_ptr<ETEffect> DeepGlowEffect();

    // The "_Speed" of every frame of the clip, fetched afresh.
    ETFrameSpeedTable::SpeedMap GetValue() const;
    // The speeds of frames 0 … nrfi summed times tpf (ETClipFrameDisplacement), cached per speed
    // map; nrfi outside the clip is clamped to it; a missing speed fails naming "_Speed" and the frame.
    double ComputeOneFrameDisplacement(std::int64_t nrfi);

    // "_TileSize" and "_ScaleNext" from the lamp size, stretch, spacing and edge expansion over the
    // size of "_InputTex"; pass 0 into a temporary rt of that size; the blur of rt by "_Opacity1" x
    // 70 into output; pass 1 (layer + blurred lamps x "_Opacity1") into rt; "_Evolution" = the
    // integrated speed + "_Phase"; pass 2 of rt into output; the glow of output into rt; pass 1
    // (layer x (1 − "_Opacity2") + glow x "_Opacity2") into output. The pass index is not used;
    // returns Rendered. Fails with std::runtime_error without "_InputTex".
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The displacement table of "_Speed", emptied before every build (it holds the current clip only).
    ETFrameSpeedTable speedTable{ETFrameSpeedTable::Rebuild::EmptyFirst};
};

}  // namespace ET
