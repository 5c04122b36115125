#pragma once
// The dilate / erode family 1_7_0 … 1_7_4 (1_7_5, the two-pass version other effects drive, has a
// header of its own): grey-scale dilation and erosion of the picture (morphology.glsl), each key
// with its schema and shader file (1_7_4 runs 1_7_2's program). 1_7_2 … 1_7_4 scale the kernel to
// the resolution.
#include <cstdint>
#include <memory>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

// "_InputTex" and "_Intensity" (slider -100 .. 100): 1_7_0 and 1_7_1.
ETEffectParamList ETDilateErodeRows();
// 1_7_2: those and "_Ratio".
ETEffectParamList ETDilateErodeRatioRows();
// 1_7_3: "_InputTex", "_Intensity", "_Width", "_Amount" and "_Style".
ETEffectParamList ETDilateErodeOutlineRows();
// 1_7_4: "_InputTex" and "_Intensity" (slider -20 .. 20).
ETEffectParamList ETDilateErodeGrowingRows();

// 1_7_2 and 1_7_3.
class ETDilateErodeScaled : public ETEffect {
public:
    // Stores min(output width, height) / 480 under "_Ratio" (material float), then draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// 1_7_4: the scaled kernel on a canvas grown with the intensity.
class ETDilateErodeGrowing : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    // Stores min(output width, height) / 480 under "_Ratio" (material float), then draws pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // expandedSize x f, f = float(max(I, 0) x (m / 480) x 2 / m + 1.01) with m the shorter side of
    // oriRenderSize and I the "_Intensity" parameter, rounded half to even per component. For
    // m = 0 the m cancels (f = float(2 max(I, 0) / 480 + 1.01)) instead of dividing 0 by 0.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

// 1_7_0: the square kernel per channel; 1_7_1: by alpha.
ET_EFFECT_VARIANT(ETEffect_1_7_0_dilateErode, ETEffect);
ET_EFFECT_VARIANT(ETEffect_1_7_1_dilateErode, ETEffect);
ET_EFFECT_VARIANT(ETEffect_1_7_2_dilateErode, ETDilateErodeScaled);
ET_EFFECT_VARIANT(ETEffect_1_7_3_dilateErode, ETDilateErodeScaled);
ET_EFFECT_VARIANT(ETEffect_1_7_4_dilateErode, ETDilateErodeGrowing);

}  // namespace ET
