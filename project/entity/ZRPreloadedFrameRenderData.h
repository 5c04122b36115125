#pragma once
// The records of one resolved frame: everything the layer renderer needs to draw the project at
// one time. The frame preload builds one ZRPreloadedFrameRenderData per
// PreloadFrameRenderDataIdentifier and keeps it in the resolver's frame cache.
//
// The layers belong to the layer factory's cache (a frame only refers to them, and several cached
// frames refer to the same layer objects); the parameter sets belong to the frame.
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "project/entity/OrvikEntity.h"

class IOrvikRootProvider;
class ZRLayerParameters;
class IOrvikRenderLayer;

// One compositing pass.
struct ZRRenderJob {
    // The layers to draw, front first; the renderer enumerates it without removing anything.
    std::deque<std::shared_ptr<IOrvikRenderLayer>> layerQueue;
    // The group layer whose temporary input texture receives the pass's result; none when the
    // job's output node has no group layer.
    std::shared_ptr<IOrvikRootProvider> output;
    // Whether the pass holds 3D layers.
    bool has3DLayers = false;
};

class ZRPreloadedFrameRenderData {
public:
    using LayerPtr = std::shared_ptr<IOrvikRenderLayer>;
    using ParametersPtr = std::shared_ptr<ZRLayerParameters>;
    using LayerDict = std::unordered_map<OrvikEntityPtr, LayerPtr, OrvikEntityKeyHash, OrvikEntityKeyEqual>;

    // Creates the job stack and both maps, each with the initial capacity.
    explicit ZRPreloadedFrameRenderData(std::size_t defaultCacheCapacity);
    ~ZRPreloadedFrameRenderData();
    ZRPreloadedFrameRenderData(const ZRPreloadedFrameRenderData&) = delete;
    ZRPreloadedFrameRenderData& operator=(const ZRPreloadedFrameRenderData&) = delete;

    // Whether the job stack and both maps exist (false after Cleanup).
    bool HasCollections() const noexcept { return renderJobs_.has_value() && layerDict_.has_value() && parameters_.has_value(); }

    // The working root's layer.
    LayerPtr rootLayer;

    // ---- Render jobs: a stack; the job pushed last is on top and is drawn first ---------------
    // Throws std::logic_error after Cleanup.
    void PushRenderJob(ZRRenderJob job);
    std::size_t RenderJobCount() const noexcept { return renderJobs_ ? renderJobs_->size() : 0; }
    // The jobs from the top of the stack down (index 0 is the top). Throws std::out_of_range.
    const ZRRenderJob& RenderJobFromTop(std::size_t index) const;

    // ---- Node to layer -------------------------------------------------------------------------
    // Throws std::logic_error after Cleanup.
    void SetLayer(const OrvikEntityPtr& node, LayerPtr layer);
    // The node's layer; none for none, a node without a layer, or after Cleanup.
    LayerPtr GetLayer(const OrvikEntityPtr& node) const;
    const LayerDict* layerDict() const noexcept { return layerDict_ ? &*layerDict_ : nullptr; }

    // ---- Layer to parameter set (enumerated in insertion order) --------------------------------
    // Adds or replaces the layer's set. Throws std::logic_error after Cleanup.
    void SetParameter(const LayerPtr& layer, ParametersPtr parameters);
    ParametersPtr GetParameter(const LayerPtr& layer) const;
    ParametersPtr GetParameter(const OrvikEntityPtr& node) const { return GetParameter(GetLayer(node)); }
    // The (layer, set) pairs in insertion order; empty after Cleanup.
    const std::vector<std::pair<LayerPtr, ParametersPtr>>& layerParameters() const noexcept;

    // Clears and drops the job stack and the node map; then, for each (layer, set): a layer that
    // hosts child effects has its child-effect list set to none unless its current set belongs to
    // another frame (layers are shared by the cached frames, and a frame given back during playback
    // must not strip the child effects of the frame being rendered), and the set is emptied;
    // finally the parameter map is dropped.
    void Cleanup();

private:
    struct ParameterMap {
        std::vector<std::pair<LayerPtr, ParametersPtr>> entries;
        std::unordered_map<const IOrvikRenderLayer*, std::size_t> index;
    };
    std::optional<std::vector<ZRRenderJob>> renderJobs_;
    std::optional<LayerDict> layerDict_;
    std::optional<ParameterMap> parameters_;
};

using ZRPreloadedFrameRenderDataPtr = std::shared_ptr<ZRPreloadedFrameRenderData>;
