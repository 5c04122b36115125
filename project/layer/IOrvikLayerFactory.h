#pragma once
// IOrvikLayerFactory: what the resolver and its frame preload need of the layer factory, which
// turns a project entity into its render layer and keeps one layer per entity (one key per guid
// and type) with a reference count.
//
// The render library implements it (ZRLayerFactory) and registers its maker once at start-up;
// the resolver asks Make() for its factory, so the project never names the render library.
// Main thread only.
#include <functional>
#include <memory>

#include "platform/tasks/Task.h"
#include "project/entity/OrvikEntity.h"

class IOrvikRenderLayer;
class ZROrvikParameterProvider;

// The record of one loaded layer: the layer and its parameter provider, owned by the factory's
// cache.
struct ZRLayerLoadedData {
    std::shared_ptr<IOrvikRenderLayer> Layer;
    std::shared_ptr<ZROrvikParameterProvider> LayerParameterProvider;

    // The provider's Cleanup (at once), then the layer's Cleanup task (or a completed task).
    orvik::Task<void> Cleanup();
};

class IOrvikLayerFactory {
public:
    using LoadedDataPtr = std::shared_ptr<ZRLayerLoadedData>;
    using Maker = std::function<std::shared_ptr<IOrvikLayerFactory>()>;

    virtual ~IOrvikLayerFactory() = default;

    // The cached record with one more reference, a join of a load under way, or a new load; none
    // for a failed load, a null entity, and after Cleanup.
    virtual orvik::Task<LoadedDataPtr> LoadRenderLayer(const OrvikEntityPtr& entity) = 0;
    // Unloads the entity's layer at once whatever its reference count.
    virtual orvik::Task<void> UnloadRenderLayer(const OrvikEntityPtr& entity) = 0;
    // Whether the cache holds a finished load of the entity; false after Cleanup.
    virtual bool RenderLayerIsLoaded(const OrvikEntityPtr& entity) const = 0;
    // Unloads every cached layer, then drops the cache.
    virtual orvik::Task<void> Cleanup() = 0;

    // Installs the maker of the engine's factory (replacing an earlier one). Throws
    // std::invalid_argument for an empty maker.
    static void RegisterMaker(Maker maker);
    // A new factory from the registered maker. Throws std::logic_error when none is registered or
    // the maker makes none.
    static std::shared_ptr<IOrvikLayerFactory> Make();
};
