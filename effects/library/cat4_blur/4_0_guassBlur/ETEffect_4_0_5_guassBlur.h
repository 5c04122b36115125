#pragma once
// ETEffect_4_0_5_guassBlur: the 7-tap separable Gaussian of 4_0_2 for a canvas that it enlarges,
// without the frame-size scaling: iteration i spreads its taps _Radius x i texels. Values come
// from its own material (_InputTex, _Mode, _Intensity, _Iterations, _Radius, _BlurImageSize);
// _Intensity only decides whether anything is blurred. Expand grows the canvas by
// (1 + 0.02 _Radius)^_Iterations.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_0_5_guassBlur final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Iterations, intensity or radius not above zero copy _InputTex; a mode outside 0..2 copies it
    // plainly. Otherwise the input is copied into the first of two temporaries (the output's size
    // divided by _BlurImageSize) and the passes alternate between them; the last pass writes the
    // output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The record's expandedSize times the ratio of the loaded _Iterations and _Radius, rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
    // 1 for iteration < 1, else (radius x 0.02 + 1) multiplied `iteration` times in single precision.
    static float Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity, std::int32_t iteration,
                        float radius);
    // With s the shorter preview side: (count, r' x expanded.x / render.x, r' x expanded.y /
    // render.y), count = bI + trunc((s / 480 - 1) x bI x 0.8), r' = (s / 480)(bI / count) radius.
    std::tuple<std::int32_t, double, double> ComputeBlurParam(const Modrel::MdExpandSizeEntity& sizeEntity,
                                                              std::int32_t bI, double radius) const;
};

}  // namespace ET
