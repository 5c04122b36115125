#pragma once
// ETEffect_1_54_0_Smoothbevelnew ("平滑斜面"): a rounded, embossed edge lit by a diffuse and a
// specular light, in three passes: 3 the smoothed relief of the picture, 4 the lighting, 5 the
// copy of a rectangle "_Rect" of "_InputTex" over the area drawn. By layer kind:
//   text / vector layer  the layer's screen rectangle (its corners' bounding box, 4 px margin,
//                        clipped to the preview) cut out (5), relief (3) and lighting (4) there,
//                        drawn back into that rectangle of an otherwise transparent output; a
//                        rectangle wholly off the preview: a transparent output, no temporaries.
//   adjustment layer     the picture placed 10 px inside textures of the preview plus 20 px, relief
//                        and lighting there, the inner area copied (5) into the output.
//   any other layer      the relief at 1 / "_Amount1" of the output's size, lit into the output.
// "_Amount1" below 1 counts as 1. The canvas grows by a tenth (Expand).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_1_54_0_Smoothbevelnew final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // privExpandedSize x 1.1 (single precision), rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

private:
    ETRenderStatus DoBlitScreenRectangle(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                         const ExtProducer& ext);
    ETRenderStatus DoBlitAdjustment(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& in,
                                    const RenderTexturePtr& output, const ExtProducer& ext);
    ETRenderStatus DoBlitReduced(std::int64_t rfi, std::int64_t nrfi, std::int32_t reduction, const TexturePtr& in,
                                 const RenderTexturePtr& output, const ExtProducer& ext);
    // The relief (3) of "_InputTex" into t2, then the lighting (4) of "_InputTex" with it into t3.
    void ReliefAndLight(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& t1, const RenderTexturePtr& t2,
                        const RenderTexturePtr& t3, const ExtProducer& ext);
    std::shared_ptr<orvik::gpu::CommandBuffer> CommandList() const;
};

}  // namespace ET
