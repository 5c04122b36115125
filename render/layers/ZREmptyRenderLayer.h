#pragma once
// ZREmptyRenderLayer: the null object of the layer tree. The layer of an entity of type Empty
// (which only carries a transform) and the stand-in the layer factory makes for every entity type
// whose layer class it does not build. It is never drawn.
//
// It is a child-effect host: the transform effects among its child effects move it (their deltas
// are folded into its transform). Any other child effect is refused with the error log
// "空对象下不能挂非SPTR特效", once per evaluation; it draws nothing either way.
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"

class ZREmptyRenderLayer : public ZRChildEffectHostRenderLayerBase {
public:
    // The error logged when a child effect is not a transform effect.
    static constexpr const char* kNonTransformChildError = "空对象下不能挂非SPTR特效";

    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Empty; }
    bool PerformRendering() const override { return false; }
    // Fails at once with std::logic_error "空对象不应该执行渲染！"; the renderer never calls it,
    // since PerformRendering is false.
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                             std::shared_ptr<orvik::gpu::RenderTexture> target) override;
    // The runtime's black texture.
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(
        std::shared_ptr<orvik::gpu::Texture> layerInputTex) override;
    // The render size of the current set rounded half to even; (0, 0) without a set.
    orvik::Vector2Int CurrentLayerSourceSize() const override;
    // Without child effects the current compound transform itself; otherwise a copy with the
    // deltas of all child effects folded in, after logging kNonTransformChildError at the first
    // child that is missing or not a transform effect. No runs or sizes are built: the layer
    // never draws its chain.
    std::shared_ptr<MdTransform> FreshSplitByMotionTile() override;
};
