#pragma once
// ZREmptyRenderLayer: the null object of the layer tree. The layer of an entity of type Empty
// (which only carries a transform) and the stand-in the layer factory makes for every entity type
// whose layer class it does not build. It is never drawn.
#include "render/layers/ZRRenderLayerBase.h"

class ZREmptyRenderLayer : public ZRRenderLayerBase {
public:
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Empty; }
    bool PerformRendering() const override { return false; }
    // Fails at once with std::logic_error "空对象不应该执行渲染！"; the renderer never calls it,
    // since PerformRendering is false.
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                             std::shared_ptr<orvik::gpu::RenderTexture> target) override;
};
