/*
 * Holds one resolved frame behind three optionals that the constructor fills and Cleanup empties.
 * In the emptied state the writers throw, while GetLayer, GetParameter and layerParameters answer
 * with null or an empty list. A parameter lookup by node goes through the node map to the layer,
 * then through the parameter index to its set.
 */
#include "project/entity/ZRPreloadedFrameRenderData.h"

#include <stdexcept>

#include "project/layer/IOrvikLayerCapabilities.h"
#include "project/layer/IOrvikRenderLayer.h"
#include "project/params/ZRLayerParameters.h"

namespace {
// Lets layerParameters return a valid reference when the parameter map is gone.
const std::vector<std::pair<ZRPreloadedFrameRenderData::LayerPtr, ZRPreloadedFrameRenderData::ParametersPtr>> kNoParameters;

[[noreturn]] void Cleaned(const char* what) {
    throw std::logic_error(std::string("ZRPreloadedFrameRenderData::") + what + ": the frame was cleaned up");
}
}  // namespace

ZRPreloadedFrameRenderData::ZRPreloadedFrameRenderData(std::size_t defaultCacheCapacity) {
    renderJobs_.emplace();
    renderJobs_->reserve(defaultCacheCapacity);
    layerDict_.emplace();
    layerDict_->reserve(defaultCacheCapacity);
    parameters_.emplace();
    parameters_->entries.reserve(defaultCacheCapacity);
    parameters_->index.reserve(defaultCacheCapacity);
}

ZRPreloadedFrameRenderData::~ZRPreloadedFrameRenderData() = default;

void ZRPreloadedFrameRenderData::PushRenderJob(ZRRenderJob job) {
    if (!renderJobs_) Cleaned("PushRenderJob");
    renderJobs_->push_back(std::move(job));
}

const ZRRenderJob& ZRPreloadedFrameRenderData::RenderJobFromTop(std::size_t index) const {
    if (!renderJobs_ || index >= renderJobs_->size()) {
        throw std::out_of_range("ZRPreloadedFrameRenderData::RenderJobFromTop: no render job " + std::to_string(index));
    }
    // The back of the vector is the top: with three jobs, index 0 reads element 2 and index 2
    // reads element 0. The check above keeps the subtraction from wrapping.
    return (*renderJobs_)[renderJobs_->size() - 1 - index];
}

void ZRPreloadedFrameRenderData::SetLayer(const OrvikEntityPtr& node, LayerPtr layer) {
    if (!layerDict_) Cleaned("SetLayer");
    // Nodes that compare equal under OrvikEntityKeyEqual share one entry, so a later layer
    // replaces the earlier one.
    if (!node) throw std::invalid_argument("ZRPreloadedFrameRenderData::SetLayer: the node is null");
    (*layerDict_)[node] = std::move(layer);
}

ZRPreloadedFrameRenderData::LayerPtr ZRPreloadedFrameRenderData::GetLayer(const OrvikEntityPtr& node) const {
    if (!node || !layerDict_) return nullptr;
    auto it = layerDict_->find(node);
    return it == layerDict_->end() ? nullptr : it->second;
}

void ZRPreloadedFrameRenderData::SetParameter(const LayerPtr& layer, ParametersPtr parameters) {
    if (!parameters_) Cleaned("SetParameter");
    if (!layer) throw std::invalid_argument("ZRPreloadedFrameRenderData::SetParameter: the layer is null");
    // The size before the append is the slot a new layer will get. Entries are not removed singly,
    // so stored positions stay right, and each entry's shared pointer keeps its raw key from
    // dangling. Replacing a set leaves the layer's place in the order unchanged.
    auto [it, added] = parameters_->index.try_emplace(layer.get(), parameters_->entries.size());
    if (added) {
        parameters_->entries.emplace_back(layer, std::move(parameters));
    } else {
        parameters_->entries[it->second].second = std::move(parameters);
    }
}

ZRPreloadedFrameRenderData::ParametersPtr ZRPreloadedFrameRenderData::GetParameter(const LayerPtr& layer) const {
    if (!layer || !parameters_) return nullptr;
    auto it = parameters_->index.find(layer.get());
    return it == parameters_->index.end() ? nullptr : parameters_->entries[it->second].second;
}

const std::vector<std::pair<ZRPreloadedFrameRenderData::LayerPtr, ZRPreloadedFrameRenderData::ParametersPtr>>&
ZRPreloadedFrameRenderData::layerParameters() const noexcept {
    return parameters_ ? parameters_->entries : kNoParameters;
}

void ZRPreloadedFrameRenderData::Cleanup() {
    if (renderJobs_) renderJobs_->clear();
    renderJobs_.reset();
    if (layerDict_) layerDict_->clear();
    layerDict_.reset();
    if (parameters_) {
        // Iterating a copy keeps the loop, its layers and its sets independent of the member while
        // the calls below run.
        const auto snapshot = parameters_->entries;
        for (const auto& [layer, set] : snapshot) {
            // Layers are shared by every cached frame: a host whose current set belongs to another
            // (newer) frame keeps the child effects that frame attached.
            auto* host = dynamic_cast<IOrvikChildEffectHost*>(layer.get());
            // A host with no current set loses its child effects too. Either way, this frame's own
            // set is emptied below.
            if (host && (!layer->currentFrameParameters() || layer->currentFrameParameters() == set)) {
                host->UpdateChildEffects(std::nullopt);
            }
            if (set) set->Clear();
        }
        parameters_.reset();
    }
    rootLayer.reset();
}
