#pragma once
// ETEffect_4_8_3_aeSimpleChoker: chokes (positive _Intensity) or spreads (negative) the layer's
// matte through a one-channel working copy: the own pass 0 draws the matte into it (R8 where the
// device has it), the dilate-erode child 1_7_5 erodes (choke) or dilates (spread) it into the
// output, the dual Kawase blur 4_6_5 softens that back into the working copy, and the own pass 1
// (choke) or 2 (spread) draws the layer with the new matte. |_Intensity| up to 0.000001 copies the
// layer. Enlarges the layer's canvas by 1.3.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_8_3_aeSimpleChoker final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The layer's unexpanded render size times 1.3, each component rounded up (single precision).
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // The children, cached under their keys and created on first use: the dual Kawase blur "4_6_5"
    // and the dilate-erode "1_7_5".
    std::shared_ptr<ETEffect> BlurEffect() { return GetOrCreateCacheEffect("4_6_5"); }
    std::shared_ptr<ETEffect> DilateEffect() { return GetOrCreateCacheEffect("1_7_5"); }

    // The 1_7_5 child with _InputTex = inputTex, _Intensity = intensity, _Radius = kernel and
    // _Iterations = iters, rendered into outputTex with the frame indices -1 and -1.
    void dilateRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double intensity,
                      std::int32_t kernel, std::int32_t iters);
};

}  // namespace ET
