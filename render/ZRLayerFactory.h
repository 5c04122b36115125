#pragma once
// ZRLayerFactory: turns a project entity into its render layer and keeps one layer per entity.
// It is the engine's IOrvikLayerFactory: its maker is registered once at start-up, and every
// resolver makes its own factory through it.
//
// For each new layer the factory asks the host for the layer's JSON ("getRenderLayerJsonData"),
// builds the layer's parameter cache (ZROrvikParameterProvider) from the JSON's "parameters",
// creates the layer class of the entity's ZRRenderLayerType, prepares it with the JSON and hands it
// its parameter cache. The cache and its reference counting are an ARCCLoader keyed by entity
// (one key per guid and type) over ZRLayerFactoryPolicy.
//
// Layer classes: the kinds this factory never builds (Gif, R505Filter, R505AdjustColor,
// R505Effect and numbers that name no type) become ZREmptyRenderLayer with the unsupported-type
// warning; Empty becomes ZREmptyRenderLayer without it. Every other kind is made by the layer
// class registered for it (RegisterLayerClass, done once at start-up by the library that owns
// the class); a kind whose class is not registered yet also becomes an empty layer.
//
// A failed load never throws to the caller: it logs, cleans up what it made and completes with
// none; nothing is cached, and the next request loads anew. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/ARCCLoader.h"
#include "common/ZRLogger.h"
#include "platform/host/HostInterfaces.h"
#include "platform/tasks/Task.h"
#include "project/entity/OrvikEntity.h"
#include "project/entity/ZRRenderLayerType.h"
#include "project/layer/IOrvikLayerFactory.h"
#include "render/layers/ZRRenderLayerBase.h"

class ZROrvikParameterProvider;

class ZRLayerFactory final : public IOrvikLayerFactory {
public:
    // The cached value: a layer and its parameter provider, owned by the factory's cache.
    using ZRLayerLoadedData = ::ZRLayerLoadedData;
    using LoadedDataPtr = IOrvikLayerFactory::LoadedDataPtr;

    class ZRLayerFactoryPolicy : public ARCCLoaderPolicy<OrvikEntityPtr, LoadedDataPtr> {
    public:
        // Loads the entity's layer (isAsync is not used). Never throws: a failure gives a record
        // with neither layer nor provider.
        orvik::Task<LoadedDataPtr> Load(const OrvikEntityPtr& entity, bool isAsync) override;
        // True when both Layer and LayerParameterProvider are present.
        bool LoadedValueIsValid(const LoadedDataPtr& value) override;
        // The record's Cleanup; none completes at once.
        orvik::Task<void> Unload(LoadedDataPtr value) override;
        // The host's "getRenderLayerJsonData" for the entity.
        static orvik::host::HostString GetRenderLayerJsonData(const std::string& guid, std::int32_t layerType);
    };

    using LayerLoader = ARCCLoader<OrvikEntityPtr, LoadedDataPtr, OrvikEntityKeyHash, OrvikEntityKeyEqual>;
    using LayerCreator = std::function<std::shared_ptr<ZRRenderLayerBase>()>;

    ZRLayerFactory();
    ~ZRLayerFactory() override;
    ZRLayerFactory(const ZRLayerFactory&) = delete;
    ZRLayerFactory& operator=(const ZRLayerFactory&) = delete;

    // The cached record with one more reference, a join of a load under way, or a new load; none
    // for a failed load, a null entity, and after Cleanup.
    orvik::Task<LoadedDataPtr> LoadRenderLayer(const OrvikEntityPtr& entity) override;
    // Unloads the entity's layer at once whatever its reference count; completes at once after
    // Cleanup.
    orvik::Task<void> UnloadRenderLayer(const OrvikEntityPtr& entity) override;
    // Whether the cache holds a finished load of the entity; false after Cleanup.
    bool RenderLayerIsLoaded(const OrvikEntityPtr& entity) const override;
    // Unloads every cached layer, then drops the cache.
    orvik::Task<void> Cleanup() override;

    // The cache; none after Cleanup.
    const LayerLoader* layerLoader() const noexcept { return layerLoader_.get(); }

    // ---- Layer classes ------------------------------------------------------------------------
    // Registers the class made for a kind (replacing an earlier one). Throws std::invalid_argument
    // for a kind the factory never builds (Gif, R505*, Empty, undefined numbers) or an empty creator.
    static void RegisterLayerClass(ZRRenderLayerType type, LayerCreator creator);
    static void UnregisterLayerClass(ZRRenderLayerType type);
    // Whether the factory replaces the kind by an empty layer with the unsupported-type warning.
    static bool IsUnsupportedLayerType(ZRRenderLayerType type) noexcept;
    // The layer for the kind (see the table above); logs the warning for unsupported kinds.
    static std::shared_ptr<ZRRenderLayerBase> CreateRenderLayer(ZRRenderLayerType type);
    // The unsupported-type warning: "转换Layer时检测到未支持的Layer类型:{0}，已默认由空对象进行替换。"
    // with the type's name, or its number when it has none.
    static std::string UnsupportedLayerTypeWarning(ZRRenderLayerType type);
    // Every warning the factory logs is also handed to these handlers (the warning log itself
    // produces no output); empty at start.
    static ZRLogger::ErrorAction OnWarning;

private:
    std::unique_ptr<LayerLoader> layerLoader_;
};

