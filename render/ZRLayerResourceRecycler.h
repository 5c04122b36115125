#pragma once
// ZRLayerResourceRecycler: frees the heavy resources of layers that leave the rendered frames and
// restores them when they come back.
//
// Around every frame request: LayerResourceRecyclingBeforeRender (the previous frame's layers this
// frame does not use free their resources), LayerResourceRestoreAndExecutePreRender (this frame's
// newly used layers restore theirs; every layer but the frame's root runs PreRender), the layer
// renderer's Render, then LayerResourceRecyclingAfterRender on the chunks freed before. Layers take
// part through IZRLayerResourceRecyclingReceiver; every other layer gets its PreRender only.
//
// A list of layers is cut into at most MAX_TASK_COUNT chunks of ceil(n / 3) consecutive layers;
// the chunks run together (interleaving at their waits), the layers of one chunk one after another.
// A failure in any hook fails the call, and the remembered list of that call is not updated.
//
// Process-wide state; main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "platform/tasks/Task.h"
#include "project/entity/ZRPreloadedFrameRenderData.h"

class IOrvikRenderLayer;

class ZRLayerResourceRecycler {
public:
    static constexpr int MAX_TASK_COUNT = 3;
    using LayerPtr = ZRPreloadedFrameRenderData::LayerPtr;
    using LayerList = std::vector<LayerPtr>;
    using Chunks = std::vector<LayerList>;

    ZRLayerResourceRecycler() = delete;

    // The recycled layers' chunks (empty when nothing left the frame); none on the first call and
    // for a frame without a layer map.
    static orvik::Task<std::optional<Chunks>> LayerResourceRecyclingBeforeRender(ZRPreloadedFrameRenderDataPtr frame);
    static orvik::Task<void> LayerResourceRestoreAndExecutePreRender(ZRPreloadedFrameRenderDataPtr frame);
    static orvik::Task<void> LayerResourceRecyclingAfterRender(std::optional<Chunks> chunks);
    // Every layer of the map frees and reloads its resources (after a render-size change): all
    // before-render hooks, then all after-render hooks, then all restores are started before any is
    // awaited. The remembered lists stay.
    static orvik::Task<void> ForceReloadLayerResource(const ZRPreloadedFrameRenderData::LayerDict* layerDict);

    // The frame's layers: the values of its node map, in the order the frame recorded them; none
    // without a frame or map.
    static std::optional<LayerList> FrameLayers(const ZRPreloadedFrameRenderDataPtr& frame);
    // Consecutive chunks of ceil(n / MAX_TASK_COUNT) layers; no chunk for no layers.
    static Chunks SplitList(const LayerList& layers);

    static const std::optional<LayerList>& lastBeforeRenderRecyclingLayerList() noexcept;
    static const std::optional<LayerList>& lastRestoreLayerList() noexcept;
    // Forgets both remembered lists (a new engine session, and tests).
    static void Reset() noexcept;
};
