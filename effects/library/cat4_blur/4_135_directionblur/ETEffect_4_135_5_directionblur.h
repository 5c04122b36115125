#pragma once
// ETEffect_4_135_5_directionblur: a box blur along _Angle through a chain of shrinking
// temporaries (the flow of the dual blur), enlarging the canvas. Values come from its own
// material: _InputTex, _Angle, _Intensity (the reach of the box, 0..1), _BlurSize (0..9),
// _Iterations (1..8) and _Scale (the down-sampling, 1..10).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_135_5_directionblur final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Unless _BlurSize and _Intensity are positive, copies _InputTex into output. Otherwise
    // writes _Rotation and draws r = ceil(0.7 _Iterations) box steps (pass 1): step i has
    // C = trunc(0.6 a + (0.4 a / (r - 1)) i) samples on each side (a = _BlurSize), each weighted
    // 1 / (2C + 1); every step but the last draws into a new temporary, the first of the
    // output's size, the next ones (W / D, H / D) with D = ceil((g - 1) / (h - 2) (i + 1) + 1)
    // (g = _Scale, h = _Iterations, 2 counting as 3); the last step draws into output. With
    // r < 1 nothing is drawn (UnRender).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The record's expandedSize times 1 + 0.8 (a / 9), a the effect's own _BlurSize, each
    // component rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // One real root of a x^3 + b x^2 + c x + d = 0 through the reduced cubic (Cardano when its
    // discriminant is positive, the trigonometric form when negative, the double root when zero).
    static double shengjinFormula(double a, double b, double c, double d);

    // The box steps' sample counts per side and the sizes of the temporaries before the last step,
    // for _BlurSize a, _Iterations h and _Scale g on a W x H output.
    struct Step {
        std::int32_t blurSize = 0;
        std::int32_t width = 0, height = 0;  // the step's target (the output's size for the last)
    };
    static std::vector<Step> StepsFor(std::int32_t a, std::int32_t h, std::int32_t g, std::int32_t w, std::int32_t hgt);
};

}  // namespace ET
