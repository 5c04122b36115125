/*
 * Turns an entity into a prepared layer with its parameter provider, or into an empty record when
 * any step fails. LoadRenderLayer passes the request to the loader, which uses the policy to load,
 * check and unload values. The policy's Load fetches the JSON, reads its parameters, picks the
 * layer class from a process-wide table and then awaits the layer's own steps in order. That table
 * is shared by all factories, while each factory owns its loader until Cleanup drops it.
 */
#include "render/ZRLayerFactory.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/CallNative.h"
#include "common/ZRLogger.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "project/parameters/OrvikParameterWire.h"
#include "render/layers/ZREmptyRenderLayer.h"

namespace {

// "[ guid:{0} layerType:{1} ]" of the factory's log texts.
std::string Describe(const OrvikEntity& entity) {
    return "[ guid:" + entity.guid + " layerType:" + ZRRenderLayerTypeText(entity.type) + " ]";
}

// The layer JSON read as ZRRenderLayerDataBase: its "parameters" (none when absent or null).
std::optional<std::vector<OrvikParameterWire>> ReadLayerParameters(const std::string& layerJsonData) {
    // The layer JSON is a flat record of the host; deep nesting is refused while parsing.
    constexpr int kMaxDepth = 256;
    // The parser passes the number of enclosing containers, 0 for the outermost one. So 256 nested
    // levels parse, and the start of the 257th arrives with depth 256 and throws, which ends the
    // parse.
    const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            throw std::invalid_argument("the layer JSON nests deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        // True keeps the value. Returning false would silently drop it from the result instead of
        // failing the load.
        return true;
    };
    const nlohmann::json json = nlohmann::json::parse(layerJsonData, limitDepth);
    if (!json.is_object()) throw std::invalid_argument(std::string("the layer JSON is not an object but ") + json.type_name());
    auto it = json.find("parameters");
    // A missing or null entry gives nullopt, while an empty array gives a present but empty
    // vector. UpdateParameters receives that difference unchanged.
    if (it == json.end() || it->is_null()) return std::nullopt;
    if (!it->is_array()) throw std::invalid_argument(std::string("\"parameters\" is not an array but ") + it->type_name());
    std::vector<OrvikParameterWire> parameters;
    parameters.reserve(it->size());
    for (const auto& item : *it) parameters.push_back(OrvikParameterWire::FromJson(item));
    return parameters;
}

// The map is a function-local static, so it is built on first use. Registrations made by static
// initialisers in other source files therefore work whatever order those files are initialised in.
std::map<ZRRenderLayerType, ZRLayerFactory::LayerCreator>& LayerClasses() {
    static std::map<ZRRenderLayerType, ZRLayerFactory::LayerCreator> classes;
    return classes;
}

// Every resolver makes its layer factory through this maker.
const bool g_factoryMakerRegistered =
    (IOrvikLayerFactory::RegisterMaker([] { return std::make_shared<ZRLayerFactory>(); }), true);

}  // namespace

// ---- Layer classes -----------------------------------------------------------------------------------

bool ZRLayerFactory::IsUnsupportedLayerType(ZRRenderLayerType type) noexcept {
    switch (type) {
        case ZRRenderLayerType::Gif:
        case ZRRenderLayerType::R505Filter:
        case ZRRenderLayerType::R505AdjustColor:
        case ZRRenderLayerType::R505Effect:
            return true;
        default:
            // A value without a name counts as unsupported, so a number cast from project data
            // that matches no enumerator also ends up here.
            return !ZRRenderLayerTypeName(type).has_value();
    }
}

// Both checks run before the table is touched, so a rejected call leaves an earlier registration
// in place.
void ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType type, LayerCreator creator) {
    if (!creator) throw std::invalid_argument("ZRLayerFactory::RegisterLayerClass: empty creator");
    if (IsUnsupportedLayerType(type) || type == ZRRenderLayerType::Empty) {
        throw std::invalid_argument("ZRLayerFactory::RegisterLayerClass: the factory always makes an empty layer for " +
                                    ZRRenderLayerTypeText(type));
    }
    LayerClasses()[type] = std::move(creator);
}

// Erasing a kind that was never registered does nothing. Removal affects later creations only: the
// kind then falls through to the empty layer, without a warning.
void ZRLayerFactory::UnregisterLayerClass(ZRRenderLayerType type) { LayerClasses().erase(type); }

ZRLogger::ErrorAction ZRLayerFactory::OnWarning;

std::string ZRLayerFactory::UnsupportedLayerTypeWarning(ZRRenderLayerType type) {
    return "转换Layer时检测到未支持的Layer类型:" + ZRRenderLayerTypeText(type) + "，已默认由空对象进行替换。";
}

// Never returns null: unsupported and unregistered kinds get an empty layer, and a creator that
// yields none causes a throw. Load relies on this when it uses the result without a check.
std::shared_ptr<ZRRenderLayerBase> ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType type) {
    if (IsUnsupportedLayerType(type)) {
        const std::string warning = UnsupportedLayerTypeWarning(type);
        ZRLogger::LogWarning(warning);
        if (OnWarning.HasHandlers()) OnWarning.Invoke(warning);
        return std::make_shared<ZREmptyRenderLayer>();
    }
    const auto& classes = LayerClasses();
    if (auto it = classes.find(type); it != classes.end()) {
        auto layer = it->second();
        if (!layer) throw std::runtime_error("ZRLayerFactory: the layer class of " + ZRRenderLayerTypeText(type) + " made no layer");
        return layer;
    }
    return std::make_shared<ZREmptyRenderLayer>();
}

// ---- ZRLayerFactoryPolicy ----------------------------------------------------------------------------

orvik::host::HostString ZRLayerFactory::ZRLayerFactoryPolicy::GetRenderLayerJsonData(const std::string& guid,
                                                                                   std::int32_t layerType) {
    return CallNative::GetRenderLayerJsonData(guid, layerType);
}

// Whatever goes wrong ends in the shared failure path below the try block, with layerLoaded false.
// Locals that need cleaning up are declared outside the try so that this path can still reach
// them.
orvik::Task<ZRLayerFactory::LoadedDataPtr> ZRLayerFactory::ZRLayerFactoryPolicy::Load(const OrvikEntityPtr& entityRef,
                                                                                        bool) {
    const OrvikEntityPtr entity = entityRef;  // the caller's reference does not outlive the first wait
    if (!entity) co_return std::make_shared<ZRLayerLoadedData>();
    const std::string what = Describe(*entity);

    std::string layerJsonData;
    std::shared_ptr<ZRRenderLayerBase> layer;
    auto provider = std::make_shared<ZROrvikParameterProvider>();
    bool layerLoaded = false;
    try {
        if (auto json = GetRenderLayerJsonData(entity->guid, static_cast<std::int32_t>(entity->type))) {
            layerJsonData = std::move(*json);
        }
        std::optional<std::vector<OrvikParameterWire>> parameters;
        // Empty JSON skips only the parameter parsing. The layer is still created and Prepare is
        // called with the empty text, so the layer class decides whether it can work without data.
        if (!layerJsonData.empty()) parameters = ReadLayerParameters(layerJsonData);
        layer = CreateRenderLayer(entity->type);
        // The guid is set before the first wait, so the layer already carries it when Prepare
        // runs.
        layer->entityGuid(entity->guid);
        (void)co_await provider->UpdateParameters(std::move(parameters));
        // The provider is filled before Prepare and handed over only after Prepare reports
        // success, so a layer that refuses its JSON never receives it.
        layerLoaded = co_await layer->Prepare(layerJsonData);
        if (layerLoaded) co_await layer->OnParameterResourceChanged(provider);
    } catch (const std::exception& e) {
        // The flag can already be true here, when Prepare succeeded and OnParameterResourceChanged
        // then threw. Without the reset, the half-connected layer would be returned as loaded.
        layerLoaded = false;
        // A layer JSON the host did not give is an expected failure: its text says all, and a
        // symbolised stack trace would cost more than the rest of the load.
        ZRLogger::LogError("转换 entity " + what + " => layer 异常。错误信息:" + std::string(e.what()) + " \n" +
                           (layerJsonData.empty() ? std::string() : ZRLogger::Format(e)));
    } catch (...) {
        layerLoaded = false;
        ZRLogger::LogError("转换 entity " + what + " => layer 异常。错误信息:unknown exception \n");
    }

    // Both fields are filled together, which is what LoadedValueIsValid tests. A record from any
    // other exit has neither and fails that test.
    if (layerLoaded) {
        ZRLogger::Log("转换 entity " + what + " => layer 成功。");
        auto data = std::make_shared<ZRLayerLoadedData>();
        data->Layer = std::move(layer);
        data->LayerParameterProvider = std::move(provider);
        co_return data;
    }
    // No layer exists when the failure came before creation, for example from malformed JSON; the
    // provider always exists.
    if (layer) {
        // Started, not awaited: the failure path hands back at once.
        layer->Cleanup().Forget();
        layer.reset();
    }
    provider->Cleanup();
    provider.reset();
    // After an exception this is a second error entry, following the one from the catch block.
    // When Prepare merely returned false, it is the only one.
    if (layerJsonData.empty()) {
        ZRLogger::LogError("转换 entity " + what + " => layer 失败,接口[GetRenderLayerJsonData]返回Json为空!");
    } else {
        ZRLogger::LogError("转换 entity " + what + " => layer 失败,接口[GetRenderLayerJsonData]获取到的Json内容：" +
                           layerJsonData);
    }
    co_return std::make_shared<ZRLayerLoadedData>();
}

bool ZRLayerFactory::ZRLayerFactoryPolicy::LoadedValueIsValid(const LoadedDataPtr& value) {
    return value && value->Layer && value->LayerParameterProvider;
}

orvik::Task<void> ZRLayerFactory::ZRLayerFactoryPolicy::Unload(LoadedDataPtr value) {
    if (!value) return orvik::Task<void>::CompletedTask();
    return value->Cleanup();
}

// ---- ZRLayerFactory ----------------------------------------------------------------------------------

ZRLayerFactory::ZRLayerFactory()
    : layerLoader_(std::make_unique<LayerLoader>(std::make_shared<ZRLayerFactoryPolicy>(), "ARCCLoader<OrvikEntity>")) {}

ZRLayerFactory::~ZRLayerFactory() = default;

orvik::Task<ZRLayerFactory::LoadedDataPtr> ZRLayerFactory::LoadRenderLayer(const OrvikEntityPtr& entity) {
    // Here a null entity gives a null result, unlike the policy's Load, which gives an empty
    // record.
    if (!layerLoader_ || !entity) return orvik::Task<LoadedDataPtr>::FromResult(nullptr);
    return layerLoader_->Load(entity, true);
}

orvik::Task<void> ZRLayerFactory::UnloadRenderLayer(const OrvikEntityPtr& entity) {
    if (!layerLoader_ || !entity) return orvik::Task<void>::CompletedTask();
    return layerLoader_->Unload(entity, true);
}

bool ZRLayerFactory::RenderLayerIsLoaded(const OrvikEntityPtr& entity) const {
    return layerLoader_ && entity && layerLoader_->IsLoaded(entity);
}

// The loader is dropped only once its own cleanup has finished, so requests made during the wait
// still reach it. If that cleanup throws, the loader stays and Cleanup can be called again. The
// coroutine uses the factory's member after the wait, so the factory must outlive the task.
orvik::Task<void> ZRLayerFactory::Cleanup() {
    if (!layerLoader_) co_return;
    co_await layerLoader_->Cleanup();
    layerLoader_.reset();
}
