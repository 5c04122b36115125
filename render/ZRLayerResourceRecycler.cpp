/*
 * Compares the layers of successive frames and calls the recycling hooks on those that left and
 * the restore hook on those that joined. The pass before rendering returns the chunks it recycled,
 * and the caller hands them to the pass after rendering so that the same layers get the second
 * hook. Two remembered lists, one for recycling and one for restoring, are shared by the whole
 * process and advance independently. Work is split into chunks: layers within a chunk run one
 * after another, and the chunks are awaited together.
 */
#include "render/ZRLayerResourceRecycler.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/tasks/WhenAll.h"
#include "project/layer/IOrvikRenderLayer.h"
#include "render/layers/ZRLayerCapabilities.h"

namespace {

using LayerList = ZRLayerResourceRecycler::LayerList;
using Chunks = ZRLayerResourceRecycler::Chunks;
using Hook = orvik::Task<void> (IZRLayerResourceRecyclingReceiver::*)();

// None means there is no earlier frame to compare with; an empty list means the earlier frame had
// no layers. The callers treat the two differently.
std::optional<LayerList>& LastBeforeRender() {
    static std::optional<LayerList> list;
    return list;
}
std::optional<LayerList>& LastRestore() {
    static std::optional<LayerList> list;
    return list;
}

// The layers of `from` that `other` does not hold (by identity), each once, in `from`'s order.
LayerList Except(const LayerList& from, const LayerList& other) {
    std::unordered_set<const IOrvikRenderLayer*> excluded;
    for (const auto& l : other) excluded.insert(l.get());
    LayerList out;
    for (const auto& l : from) {
        // One set serves both purposes: inserting fails for layers of `other` and for repeats.
        // From A, B, A, C without B, the result is A, C.
        if (excluded.insert(l.get()).second) out.push_back(l);
    }
    return out;
}

// One chunk: its receivers one after another. The chunk is owned by the coroutine frame.
orvik::Task<void> RunHook(LayerList chunk, Hook hook) {
    for (const auto& layer : chunk) {
        // Layers that do not implement the receiver interface are skipped, as are null entries,
        // since a dynamic_cast of null gives null.
        if (auto* receiver = dynamic_cast<IZRLayerResourceRecyclingReceiver*>(layer.get())) co_await (receiver->*hook)();
    }
}

orvik::Task<void> RunPreRender(LayerList chunk, ZRPreloadedFrameRenderData::LayerPtr rootLayer) {
    for (const auto& layer : chunk) {
        // The root layer is left out of this pass.
        if (layer && layer != rootLayer) co_await layer->PreRender();
    }
}

std::vector<orvik::Task<void>> StartHooks(const Chunks& chunks, Hook hook) {
    std::vector<orvik::Task<void>> tasks;
    tasks.reserve(chunks.size());
    for (const auto& chunk : chunks) tasks.push_back(RunHook(chunk, hook));
    return tasks;
}

}  // namespace

Chunks ZRLayerResourceRecycler::SplitList(const LayerList& layers) {
    Chunks chunks;
    if (layers.empty()) return chunks;
    // Rounding up keeps the number of chunks within MAX_TASK_COUNT. With a limit of 4, ten layers
    // give size 3 and chunks of 3, 3, 3 and 1; rounding down would give size 2 and five chunks.
    const std::size_t size = (layers.size() + MAX_TASK_COUNT - 1) / MAX_TASK_COUNT;
    for (std::size_t at = 0; at < layers.size(); at += size) {
        const std::size_t end = std::min(layers.size(), at + size);
        chunks.emplace_back(layers.begin() + static_cast<std::ptrdiff_t>(at), layers.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return chunks;
}

// Parameter entries count only if the dictionary holds their layer, and dictionary layers without
// parameters follow at the end. With parameters for C, A, X and a dictionary of A, B, C, the
// result is C, A, B.
std::optional<LayerList> ZRLayerResourceRecycler::FrameLayers(const ZRPreloadedFrameRenderDataPtr& frame) {
    if (!frame || !frame->layerDict()) return std::nullopt;
    const auto& dict = *frame->layerDict();
    std::unordered_set<const IOrvikRenderLayer*> inDict;
    for (const auto& [node, layer] : dict) inDict.insert(layer.get());
    LayerList layers;
    layers.reserve(dict.size());
    // The parameter map keeps the order in which the frame recorded its layers.
    std::unordered_set<const IOrvikRenderLayer*> taken;
    for (const auto& [layer, set] : frame->layerParameters()) {
        if (inDict.contains(layer.get()) && taken.insert(layer.get()).second) layers.push_back(layer);
    }
    for (const auto& [node, layer] : dict) {
        if (taken.insert(layer.get()).second) layers.push_back(layer);
    }
    return layers;
}

orvik::Task<std::optional<Chunks>> ZRLayerResourceRecycler::LayerResourceRecyclingBeforeRender(
    ZRPreloadedFrameRenderDataPtr frame) {
    std::optional<LayerList> current = FrameLayers(frame);
    std::optional<Chunks> result;
    // The first frame has nothing to compare with and returns none. If no layer left, the result
    // is an empty set of chunks instead.
    if (LastBeforeRender() && current) {
        result = SplitList(Except(*LastBeforeRender(), *current));
        if (!result->empty()) {
            co_await orvik::WhenAll(StartHooks(*result, &IZRLayerResourceRecyclingReceiver::LayerResourceRecyclingBeforeRender));
        }
    }
    // Stored only after the hooks finish. If one throws, the old list stays, and the next call
    // compares against it again. A null frame stores none, so the call after it recycles nothing.
    LastBeforeRender() = std::move(current);
    co_return result;
}

orvik::Task<void> ZRLayerResourceRecycler::LayerResourceRestoreAndExecutePreRender(ZRPreloadedFrameRenderDataPtr frame) {
    std::optional<LayerList> current = FrameLayers(frame);
    const bool hasLayers = current && !current->empty();
    LayerList toRestore;
    if (LastRestore() && current) {
        toRestore = Except(*current, *LastRestore());
    } else if (!LastRestore() && hasLayers) {
        toRestore = *current;
    }
    if (hasLayers && !toRestore.empty()) {
        // Awaited before any PreRender starts, so layers are restored by the time they prepare the
        // frame.
        co_await orvik::WhenAll(StartHooks(SplitList(toRestore), &IZRLayerResourceRecyclingReceiver::LayerResourceRestore));
    }
    if (hasLayers) {
        std::vector<orvik::Task<void>> tasks;
        for (auto& chunk : SplitList(*current)) tasks.push_back(RunPreRender(std::move(chunk), frame->rootLayer));
        co_await orvik::WhenAll(std::move(tasks));
    }
    LastRestore() = std::move(current);
}

orvik::Task<void> ZRLayerResourceRecycler::LayerResourceRecyclingAfterRender(std::optional<Chunks> chunks) {
    if (!chunks || chunks->empty()) co_return;
    co_await orvik::WhenAll(StartHooks(*chunks, &IZRLayerResourceRecyclingReceiver::LayerResourceRecyclingAfterRender));
}

orvik::Task<void> ZRLayerResourceRecycler::ForceReloadLayerResource(const ZRPreloadedFrameRenderData::LayerDict* layerDict) {
    if (!layerDict || layerDict->empty()) co_return;
    LayerList layers;
    layers.reserve(layerDict->size());
    // The layers are copied out before the first wait, so the dictionary is not read after it. The
    // two remembered lists are left alone.
    for (const auto& [node, layer] : *layerDict) layers.push_back(layer);
    const Chunks chunks = SplitList(layers);
    auto before = StartHooks(chunks, &IZRLayerResourceRecyclingReceiver::LayerResourceRecyclingBeforeRender);
    auto after = StartHooks(chunks, &IZRLayerResourceRecyclingReceiver::LayerResourceRecyclingAfterRender);
    auto restore = StartHooks(chunks, &IZRLayerResourceRecyclingReceiver::LayerResourceRestore);
    // Every started task is awaited, so none is left unobserved when an earlier group fails.
    std::exception_ptr failure;
    for (auto* group : {&before, &after, &restore}) {
        try {
            co_await orvik::WhenAll(std::move(*group));
        } catch (...) {
            // Only the first failure is kept, and it is rethrown after all three groups have been
            // awaited.
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

const std::optional<LayerList>& ZRLayerResourceRecycler::lastBeforeRenderRecyclingLayerList() noexcept {
    return LastBeforeRender();
}
const std::optional<LayerList>& ZRLayerResourceRecycler::lastRestoreLayerList() noexcept { return LastRestore(); }

// Afterwards the next restore pass treats all layers of its frame as new, and the next recycling
// pass only records its frame.
void ZRLayerResourceRecycler::Reset() noexcept {
    LastBeforeRender().reset();
    LastRestore().reset();
}
