#pragma once
// ZRVectorRenderLayerBase: the common base of the layers that draw their own vector content at
// the full frame size (the text layer and the vector-shape layer).
//
// Such a layer has no source image of its own: GetLayerSourceTexture answers the runtime's black
// texture whatever the input, and the layer's source size is the render size. A single motion-tile
// child effect is moved to the front of the chain, so the layer is tiled before the other child
// effects act on the tiled picture; with none or several motion tiles the chain keeps its order.
//
// Main thread only.
#include <memory>
#include <optional>

#include "render/layers/ZRChildEffectHostRenderLayerBase.h"

class ZRVectorRenderLayerBase : public ZRChildEffectHostRenderLayerBase {
public:
    ZRVectorRenderLayerBase() = default;
    ~ZRVectorRenderLayerBase() override;

    ZRRenderLayerType LayerType() const override = 0;
    // An already completed task with the built-in black texture; the input is ignored.
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(
        std::shared_ptr<orvik::gpu::Texture> layerInputTex) override;
    // Stores the list as the chain (none stays none). When exactly one entry is a motion-tile
    // child, the list is rewritten with that child first and the others in their old order.
    void UpdateChildEffects(std::optional<ChildEffectList> childEffects) override;
    // The current frame's render size rounded to integers, halves to the even neighbour; (0, 0)
    // without a current parameter set.
    orvik::Vector2Int CurrentLayerSourceSize() const override;

    // The reordering of UpdateChildEffects on its own: true when the list was rewritten.
    static bool MoveSingleMotionTileFirst(ChildEffectList& childEffects);
};
