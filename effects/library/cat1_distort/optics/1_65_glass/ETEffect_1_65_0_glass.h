#pragma once
// ETEffect_1_65_0_glass: the layer's own picture as a pane of glass over the picture in
// "_InputTex". The layer's picture is fitted into the working frame as a two-channel field (RG16
// where the device renders it, else RGBA8), smoothed over "_Radius", blurred by the Dual Kawase
// child 4_6_8 ("_BlurSize") and combined; the last pass lays the glass over "_InputTex", placed by
// "_Scale", "_Stretch", "_Offset" and "_Rotation" and shaded by the parameters that go to the
// shader unchanged. It doubles the layer's canvas.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"

namespace ET {

class ETEffect_1_65_0_glass final : public ETEffect,
                                    public Modrel::IMdExpandSizeEffect,
                                    public Modrel::IMdDisplaceMapEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The child GetOrCreateCacheEffect("4_6_8"), or none when the cached child is of another class.
    std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> BlurEffect();

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // Twice the layer's own size (oriRenderSize), each component rounded up, whatever the canvas
    // reached before.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // Transparent black.
    std::optional<orvik::Color> WillOverWriteEngineLayerInput() override;

    // The glass picture is "_InputTex" on an adjustment layer, else the frame context's layer
    // input; without it the render fails with "GetLayerInputTexture 获取到 null" before any
    // temporary is taken. The working frame is the input's size, or on a resource layer with an
    // expansion record the record's privExpandedSize. Field passes 0, then 1 and 2 when the
    // smoothing radius covers a whole pixel, else pass 4; the blur child between them; pass 3 over
    // the output. Every temporary is released before it returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The smoothing radius of a working frame: r = radius x 100 x max(w, h) / 960 (single
    // precision), n = r cut to an integer, k = n / 50 at most 5 and 1 when below 2: (r, n, k, 0).
    static orvik::Vector4 SmoothingIterations(float radius, std::int32_t w, std::int32_t h);
};

}  // namespace ET
