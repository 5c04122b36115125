#pragma once
// ZRVectorRenderLayerBase: the common base of the layers that draw their own vector content at
// the full frame size (the text layer and the vector-shape layer).
//
// Such a layer has no source image of its own: GetLayerSourceTexture answers the runtime's black
// texture whatever the input, and the layer's source size is the render size. A single motion-tile
// child effect is moved to the front of the chain, so the layer is tiled before the other child
// effects act on the tiled picture; with none or several motion tiles the chain keeps its order.
//
// Motion tiles: both layers draw a chain with motion tiles the same way and differ only in how
// they draw their own content, which they supply through three hooks (DrawUnplacedContent,
// SetVectorTileSkew, DrawVectorMotionTiles). PrepareMotionTileSourceTexture picks the path:
//   * one motion tile on a scaled-up layer without shutter angle: the content is drawn once per
//     visible tile as vectors (DrawOnlyOneMotionTileAsVectors), so the tiles stay sharp;
//   * one motion tile otherwise: the content is drawn once and the motion-tile child tiles the
//     picture, through the layer motion blur when it is on (DrawOnlyOneMotionTileOrMotionBlur);
//   * several motion tiles: the runs of the chain one after another
//     (DrawMultipleMotionTileOrMotionBlur).
// Every pool texture these take is given back within the step, also when a step fails.
//
// Main thread only.
#include <memory>
#include <optional>

#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"
#include "render/layers/ZRChildEffectKinds.h"

class ZRTempRenderTexture;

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

    // ---- Motion tiles: what the concrete layer draws ------------------------------------------
    // The layer's content at its own size, without the layer's placement or skew, into target:
    // the picture a motion-tile child tiles.
    virtual orvik::Task<void> DrawUnplacedContent(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                  orvik::Vector2 fullFrameSize) = 0;
    // The skew the vector tiles are drawn with.
    virtual void SetVectorTileSkew(float skew, float skewAxis, orvik::Vector2 fullFrameSize) = 0;
    // The content drawn once per visible tile of motionTileLayer into target; skewTileTexture is
    // the tiled unskewed picture of a skewed layer (none otherwise).
    virtual orvik::Task<void> DrawVectorMotionTiles(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                    std::shared_ptr<orvik::gpu::Texture> skewTileTexture,
                                                    orvik::Vector2 fullFrameSize,
                                                    IOrvikMotionTileChild& motionTileLayer,
                                                    float motionTileExpandSize) = 0;

    // ---- Motion tiles: the shared paths --------------------------------------------------------
    // The motion-tile path of PrepareSourceTexture, after FreshSplitByMotionTile found a motion
    // tile: takes the canvas `canvasName` (render size), draws through the path the split calls
    // for, awaits completed(texture, (1, 1)) and gives every pool texture back once, also when a
    // step fails. `skewCanvasName` names the unskewed picture of a skewed layer's vector tiles.
    orvik::Task<void> PrepareMotionTileSourceTexture(PreparedCallback completed,
                                                     std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                     orvik::Vector2 fullFrameSize, const char* canvasName,
                                                     const char* skewCanvasName);
    // One motion tile drawn as vector tiles into currentTexture (run renderPair = the first run).
    // A skewed layer first tiles its unskewed content (taken as `skewCanvasName`) through the
    // motion tile alone. With a second run that run goes over the tiles and its texture is
    // answered; otherwise currentTexture itself. currentTexture stays the caller's: it is never
    // released here, whatever happens.
    orvik::Task<ChainResult> DrawOnlyOneMotionTileAsVectors(std::shared_ptr<ZRTempRenderTexture> currentTexture,
                                                            IOrvikMotionTileChild& motionTileLayer,
                                                            orvik::Vector2 fullFrameSize, orvik::Vector2 renderSize,
                                                            const MotionTileSplitItem& renderPair,
                                                            const char* skewCanvasName);
    // One motion tile over the content drawn once: the motion-tile child tiles it (with the layer
    // motion blur on a final tile when the blur is on), the children before the tile act on the
    // tiled picture, a second run follows. currentTexture is handed over: it is released here
    // (before the answer, or on failure).
    orvik::Task<ChainResult> DrawOnlyOneMotionTileOrMotionBlur(std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                               std::shared_ptr<ZRTempRenderTexture> currentTexture,
                                                               IOrvikMotionTileChild& motionTileLayer,
                                                               orvik::Vector2 fullFrameSize, orvik::Vector2 renderSize,
                                                               const MotionTileSplitItem& renderPair);
    // Every run of the split in order over the content drawn once. currentTexture is handed over:
    // it is released here (before the answer, or on failure).
    orvik::Task<ChainResult> DrawMultipleMotionTileOrMotionBlur(std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                                std::shared_ptr<ZRTempRenderTexture> currentTexture,
                                                                orvik::Vector2 fullFrameSize, orvik::Vector2 renderSize);
    // Whether the split calls for the one-motion-tile paths: one run, or two runs of which the
    // second does not end with a motion tile.
    bool SplitHasOnlyOneMotionTile() const;

private:
    // The chain's child at index when it is a motion-tile child; none otherwise.
    std::shared_ptr<IOrvikChildEffect> MotionTileChildAt(int index) const;
};
