/*
 * Turns host messages into calls on the render engine and the engine services and answers each
 * with a text. OnMessageReceived restarts the frame rate countdown, finds the method in one static
 * route table, checks for arguments where the route needs them and awaits the handler; an
 * exception that leaves a handler fails the message. Frame and capture messages meet in
 * RenderFrame, which also drives the export state and its pixel buffer. The render engine is
 * present from construction on, while the preview view is looked up in Awake and may be absent, so
 * code that uses the view tests it first.
 */
#include "host/ZR_OrvikAE_Engine.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <ctime>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "common/ExtensionMethold.h"
#include "curves/ZRAnimationNativeHelper.h"
#include "common/CallNative.h"
#include "host/HostJson.h"
#include "host/OrvikEngineSeams.h"
#include "host/view/OrvikAuxiliaryDataCalculator.h"
#include "project/entity/OrvikEntity.h"
#include "project/entity/ZREntityResolver.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Awaitables.h"
#include "render/ZRTempRTManager.h"
#include "render/loaders/ZRImageARCCLoader.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"
#include "render/video/ZRVideoARCCLoader.h"

namespace {

// Id of the handler that forwards logged errors to the host, with 0 for none. It is shared by the
// whole process, not held per engine object, and atomic so that it can be read and exchanged from
// different threads.
std::atomic<ZRLogger::ErrorAction::HandlerId> g_hostErrorHandler{0};

// Absent arguments and an empty text count as the same thing.
bool IsEmpty(const std::optional<std::string>& args) { return !args || args->empty(); }

// The curve messages' argument object.
nlohmann::json CurveArguments(const std::optional<std::string>& args, std::string_view message) {
    // The curve routes do not ask the dispatcher for arguments, so an absent text arrives here and
    // fails with a named error instead of being answered with an empty result.
    if (!args) throw std::invalid_argument(std::string(message) + ": no arguments were given");
    nlohmann::json json = ZRHostJson::Parse(*args, message);
    if (!json.is_object())
        throw std::invalid_argument(std::string(message) + ": the argument is a JSON " + json.type_name() +
                                    ", not an object");
    return json;
}

// The text form of a key of the curve messages' argument object; a missing or null key fails.
std::string CurveArgument(const nlohmann::json& object, const char* key, std::string_view message) {
    // Works on the text form, so a number may arrive as 0.5 or as "0.5" and CurveFloat reads both.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        throw std::invalid_argument(std::string(message) + ": the argument \"" + key + "\" is missing");
    return ZRHostJson::TextForm(*it);
}

float CurveFloat(const nlohmann::json& object, const char* key, std::string_view message) {
    return ExtensionMethold::floatValue(CurveArgument(object, key, message));
}

// Gives texts like 1920*1080 for the frame logs and doubles as the null check of the output
// texture: a caller that gets past it may dereference the texture.
std::string OutputSizeText(const std::shared_ptr<orvik::gpu::RenderTexture>& texture, std::string_view operation) {
    if (!texture)
        throw std::runtime_error(std::string(operation) +
                                 ": there is no output texture (UpdateProjectSizeAndRenderSize has not run)");
    return ZRLogger::Format(texture->width()) + "*" + ZRLogger::Format(texture->height());
}

// "保存于yy-MM-dd hh:mm:ss" with the local time (12-hour clock).
std::string CaptureMarkerName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct; plain localtime returns a buffer shared by the whole process.
    // The formatted time takes 17 characters and a terminator, which fits the 32 bytes. At
    // 15:04:05 the time part reads 03:04:05.
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%y-%m-%d %I:%M:%S", &local);
    return std::string("保存于") + buffer;
}

}  // namespace

// ---- Construction ------------------------------------------------------------------------------------

ZR_OrvikAE_Engine::ZR_OrvikAE_Engine() : _renderEngine(std::make_unique<OrvikRenderEngine>()) {}

ZR_OrvikAE_Engine::~ZR_OrvikAE_Engine() = default;

// Keeps the rule that the render engine is never null, on which the handlers rely when they use it
// without a test. The previous engine is destroyed at the assignment, so no handler may be
// suspended inside it at that moment.
void ZR_OrvikAE_Engine::ReplaceRenderEngine(std::unique_ptr<OrvikRenderEngine> engine) {
    if (!engine) throw std::invalid_argument("ZR_OrvikAE_Engine::ReplaceRenderEngine: the render engine is null");
    _renderEngine = std::move(engine);
}

// ---- Start-up ----------------------------------------------------------------------------------------

void ZR_OrvikAE_Engine::Awake() {
    // The base step comes first: it starts the registration that leads to OnEngineInitialized one
    // frame later, when the view found below is already in place.
    ZRMessageHandler::Awake();
    if (auto* camera = gameObject().GetComponent<orvik::Camera>()) camera->backgroundColor = orvik::Color(1, 1, 1, 1);
    orvik::Culture::SetCurrent(std::string(ExtensionMethold::EN_US_Culture));
    orvik::Culture::SetDefaultThread(std::string(ExtensionMethold::EN_US_Culture));
    orvik::Culture::SetDefaultUI(std::string(ExtensionMethold::EN_US_Culture));
    orvik::Runtime::SetTargetFrameRate(60);
    // Stays null when the game object carries no preview view. Size changes then skip the view,
    // and reading a screen colour fails with an error.
    _aeView = gameObject().GetComponent<IOrvikPreviewView>();
    if (auto* timeline = orvik::GameObject::Find("TimeLineController")) timeline->SetActive(false);
}

void ZR_OrvikAE_Engine::OnEngineInitialized() {
    ZRMessageHandler::OnEngineInitialized();
    orvik::gpu::Shader::EnableKeyword("PLAYER_GRAPHICS_API_GLES");
    CallNative::OnEngineInitialized();
    ZRAnimationNativeHelper::Initialize();
    if (auto* text = OrvikEngineServices::TextService()) text->Initialize();
    // Removes a handler left from an earlier initialisation, so that a logged error is not
    // forwarded to the host twice.
    DisconnectHostErrorReport();
    g_hostErrorHandler.store(ZRLogger::OnErrorAction.Add([](const std::string& text) { CallNative::OnEngineError(text); }));
}

bool ZR_OrvikAE_Engine::IsHostErrorReportConnected() noexcept { return g_hostErrorHandler.load() != 0; }

void ZR_OrvikAE_Engine::DisconnectHostErrorReport() {
    // The exchange takes the id and clears it in one step, so of several callers just one removes
    // the handler and a repeated call does nothing.
    if (const auto id = g_hostErrorHandler.exchange(0)) ZRLogger::OnErrorAction.Remove(id);
}

// ---- Dynamic frame rate ------------------------------------------------------------------------------

void ZR_OrvikAE_Engine::DynamicFrameRateTick() {
    // Counts down the ticks since the last message. A message sets the index to 20; twenty ticks
    // take it from 20 to 0, the next one sees 0, lowers the rate to 15 and leaves the index at -1,
    // where later ticks return at once. While the strategy is off the count stands still.
    if (!_enableDyFrameRate) return;
    if (_dyFrameIndex < 0) return;
    if (_dyFrameIndex == 0) {
        // Any value other than 1 marks the lowered state; the branch below uses it to restore the
        // rate once and not on every tick.
        _currentInterval = 5;
        PlainLog("【动态帧率】达到帧率限制临界点，更新帧率为:15");
        orvik::Runtime::SetTargetFrameRate(15);
        // Runs once per idle period, at the moment the rate drops, because the index turns
        // negative right after it.
        ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked);
    } else if (_currentInterval != 1) {
        PlainLog("【动态帧率】帧率恢复至设定值:" + ZRLogger::Format(_targetFrameRate));
        _currentInterval = 1;
        orvik::Runtime::SetTargetFrameRate(_targetFrameRate);
    }
    --_dyFrameIndex;
}

// Called for every message before it is routed, so even an unknown method wakes the engine. The
// rate goes up at once; the next tick of an enabled strategy then sees the lowered mark, clears it
// and logs the return.
void ZR_OrvikAE_Engine::ReStartDynamicFrameRateStrategy() {
    orvik::Runtime::SetTargetFrameRate(_targetFrameRate);
    _dyFrameIndex = 20;
}

void ZR_OrvikAE_Engine::EngineResourceRecycling() {
    // Called where much has just been released or is about to be needed: after loading a project,
    // after a root entity update, at the end of Cleanup and when an export begins. It runs to its
    // end on the calling thread, so it does not belong on a per-frame path.
    for (int i = 0; i < 12; ++i) orvik::Runtime::GCCollect();
    orvik::Runtime::UnloadUnusedAssets();
    PlainLog("EngineResourceRecycling: 12 forced collections, unused assets unloaded");
}

// ---- Dispatcher --------------------------------------------------------------------------------------

const std::vector<ZR_OrvikAE_Engine::Route>& ZR_OrvikAE_Engine::Routes() {
    using E = ZR_OrvikAE_Engine;
    // The flag tells the dispatcher to answer absent or empty arguments itself. Handlers marked
    // true dereference their arguments without a test, so a flag may be set to false only together
    // with a check in the handler. Handlers marked false either ignore the arguments or deal with
    // an absent text.
    static const std::vector<Route> routes = {
        {{"InsertEntity", true}, &E::HandleInsertEntity},
        {{"MoveEntity", true}, &E::HandleMoveEntity},
        {{"Cleanup", false}, &E::HandleCleanup},
        {{"CaptureEffectsTemp", false}, &E::HandleCaptureEffectsTemp},
        {{"BindEntity", true}, &E::HandleBindEntity},
        {{"SetMdEffectDebug", false}, &E::HandleSetMdEffectDebug},
        {{"StartCollectEnginePerformanceData", false}, &E::HandleStartCollectEnginePerformanceData},
        {{"PreloadFrame", true}, &E::HandlePreloadFrame},
        {{"GetEngineCachedEntityData", false}, &E::HandleGetEngineCachedEntityData},
        {{"RenderFrame", true}, &E::HandleRenderFrame},
        {{"GetTextSizeFunc", true}, &E::HandleGetTextSizeFunc},
        {{"UpdateProjectSizeAndRenderSize", true}, &E::HandleUpdateProjectSizeAndRenderSize},
        {{"PreCleanup", false}, &E::HandlePreCleanup},
        {{"CreateBounceCurveFunc", false}, &E::HandleCreateBounceCurveFunc},
        {{"UpdateEffectVersion", false}, &E::HandleUpdateEffectVersion},
        {{"ConvertPointsToCurveFunc", false}, &E::HandleConvertPointsToCurveFunc},
        {{"UpdateProjectFrameRate", true}, &E::HandleUpdateProjectFrameRate},
        {{"LoadEntity", true}, &E::HandleLoadEntity},
        {{"FetchProjectAuxiliaryData", true}, &E::HandleFetchProjectAuxiliaryData},
        {{"UpdateProjectBackgroundColor", true}, &E::HandleUpdateProjectBackgroundColor},
        {{"UpdateEntityRecursively", true}, &E::HandleUpdateEntityRecursively},
        {{"UpdateEngineTargetFrameRate", true}, &E::HandleUpdateEngineTargetFrameRate},
        {{"SetLayerTempRTMemorySizeLimited", true}, &E::HandleSetLayerTempRTMemorySizeLimited},
        {{"SetDefaultEffectResourcesPath", true}, &E::HandleSetDefaultEffectResourcesPath},
        {{"CalCurveValueByTimeFunc", false}, &E::HandleCalCurveValueByTimeFunc},
        {{"UpdateEntity", true}, &E::HandleUpdateEntity},
        {{"SetLogEnable", false}, &E::HandleSetLogEnable},
        {{"SetDynamicsFrameRateEnable", false}, &E::HandleSetDynamicsFrameRateEnable},
        {{"DeleteEntity", true}, &E::HandleDeleteEntity},
        {{"UpdateRootEntityForWork", false}, &E::HandleUpdateRootEntityForWork},
        {{"CombineCurveFunc", false}, &E::HandleCombineCurveFunc},
        {{"GetScreenColorByOffset", false}, &E::HandleGetScreenColorByOffset},
        {{"StopCollectEnginePerformanceData", false}, &E::HandleStopCollectEnginePerformanceData},
        {{"SetPreviewBackground", false}, &E::HandleSetPreviewBackground},
    };
    return routes;
}

// Built once from the route table, so the list of names cannot drift from what is dispatched. The
// span refers to a static vector and stays valid after the call.
std::span<const ZR_OrvikAE_Engine::MessageInfo> ZR_OrvikAE_Engine::KnownMessages() {
    static const std::vector<MessageInfo> infos = [] {
        std::vector<MessageInfo> list;
        for (const auto& route : Routes()) list.push_back(route.info);
        return list;
    }();
    return infos;
}

const ZR_OrvikAE_Engine::Route* ZR_OrvikAE_Engine::FindRoute(std::string_view method) {
    // Keys and pointers refer into the static route table, which is const and never resized. With
    // a name listed twice, emplace would keep the first route.
    static const std::unordered_map<std::string_view, const Route*> index = [] {
        std::unordered_map<std::string_view, const Route*> map;
        for (const auto& route : Routes()) map.emplace(route.info.name, &route);
        return map;
    }();
    const auto it = index.find(method);
    return it == index.end() ? nullptr : it->second;
}

orvik::Task<std::string> ZR_OrvikAE_Engine::OnMessageReceived(std::optional<std::string> method,
                                                              std::optional<std::string> args) {
    ReStartDynamicFrameRateStrategy();
    std::string result;
    // An absent or unknown method is not an error: it is answered with an empty text and nothing
    // is logged here.
    const Route* route = method ? FindRoute(*method) : nullptr;
    if (!route) co_return result;
    if (route->info.needsArgs && IsEmpty(args)) {
        // RenderFrame answers with "true" or "false", so a request without arguments gets "false"
        // instead of an empty text.
        if (route->info.name == "RenderFrame") result = "false";
        co_return result;
    }
    // The arguments are moved into the handler, a coroutine that owns them for as long as it is
    // suspended. Nothing may read them here afterwards.
    result = co_await (this->*(route->handler))(std::move(args));
    co_return result;
}

// ---- Project and entity messages --------------------------------------------------------------------

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleLoadEntity(Args args) {
    // The entity arrives as JSON text inside the JSON record and is parsed a second time below.
    // ReadText also lets scalars through, so an "entityData" of 5 becomes the text "5", parses as
    // a number and is refused by the object check.
    const auto record = JSON_LoadEntity::FromJson(*args);
    if (!record.entityData) throw std::invalid_argument("LoadEntity: \"entityData\" is missing");
    nlohmann::json root = ZRHostJson::Parse(*record.entityData, "LoadEntity entityData");
    if (!root.is_object())
        throw std::invalid_argument(std::string("LoadEntity: \"entityData\" is a JSON ") + root.type_name() +
                                    ", not an entity object");
    co_await _renderEngine->LoadEntity(std::move(root), record.preloadAllLayer);
    EngineResourceRecycling();
    co_return std::string();
}

orvik::Task<void> ZR_OrvikAE_Engine::UpdateEntities(bool /*recursively*/, std::vector<JSON_UpdateEntity> entities) {
    // Every entity of the message is read and checked before the first change, so a malformed
    // item leaves the project as it was.
    for (const auto& item : entities) ZREntityResolver::ValidateProjectTree(*OrvikEntity::FromJson(item.entity));
    // Both update messages apply every change to the entity and its subtree.
    for (auto& item : entities) co_await _renderEngine->UpdateEntity(std::move(item.entity), item.updateType, true);
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleUpdateEntity(Args args) {
    auto list = JSON_UpdateEntity::ListFromJson(*args);
    // Null and an empty array are accepted as nothing to do, whereas InsertEntity, DeleteEntity,
    // MoveEntity and BindEntity fail on null.
    if (list && !list->empty()) co_await UpdateEntities(false, std::move(*list));
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleUpdateEntityRecursively(Args args) {
    auto list = JSON_UpdateEntity::ListFromJson(*args);
    if (list && !list->empty()) co_await UpdateEntities(false, std::move(*list));
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleInsertEntity(Args args) {
    auto list = JSON_InsertEntity::ListFromJson(*args);
    if (!list) throw std::invalid_argument("InsertEntity: the argument is JSON null, not an array");
    // The whole list is checked before the first insert, so one malformed entity keeps the others
    // from being inserted too. This loop may only read the entities, since the next one moves them
    // out.
    for (const auto& item : *list) ZREntityResolver::ValidateProjectTree(*OrvikEntity::FromJson(item.entity));
    // One insert is awaited before the next starts, so a later item may name a parent inserted
    // earlier in the same message.
    for (auto& item : *list)
        co_await _renderEngine->InsertEntity(item.parentEntity, std::move(item.entity), item.insertIndex,
                                             item.isChildEffect);
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleDeleteEntity(Args args) {
    auto guids = ZRMessageRecords::TextListFromJson(*args, "DeleteEntity");
    if (!guids) throw std::invalid_argument("DeleteEntity: the argument is JSON null, not an array");
    // Null elements of the array are passed on as absent guids and not filtered out here.
    co_await _renderEngine->DeleteEntity(std::move(*guids));
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleMoveEntity(Args args) {
    const auto list = JSON_MoveEntityData::ListFromJson(*args);
    if (!list) throw std::invalid_argument("MoveEntity: the argument is JSON null, not an array");
    // One reply per request, at the same index, so the host can match them by position. An
    // exception in any move fails the whole message, and the replies gathered so far are not sent.
    std::vector<JSON_BindOrMoveEntityDataOut> reply(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& item = (*list)[i];
        const auto answer = co_await _renderEngine->MoveEntity(item.sourceEntity, item.keepSourceDisplayUnchanged,
                                                               item.targetEntity, item.targetInsertIndex,
                                                               item.isChildEffect, item.renderTime);
        reply[i].sourceEntity = item.sourceEntity;
        // An absent part list is written as an empty object, so "trans" and "oldTrans" are objects
        // in every reply.
        reply[i].trans = answer.trans.value_or(ZRMessageRecords::TransformParts{});
        reply[i].oldTrans = answer.oldTrans.value_or(ZRMessageRecords::TransformParts{});
        reply[i].isChildEffect = item.isChildEffect;
        reply[i].success = answer.success;
    }
    co_return JSON_BindOrMoveEntityDataOut::ListToJson(reply);
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleBindEntity(Args args) {
    const auto list = JSON_BindEntityData::ListFromJson(*args);
    if (!list) throw std::invalid_argument("BindEntity: the argument is JSON null, not an array");
    std::vector<JSON_BindOrMoveEntityDataOut> reply;
    reply.reserve(list->size());
    for (const auto& item : *list) {
        // The target comes before the keep flag here, while MoveEntity takes the flag first. Mind
        // the order when changing either call.
        const auto answer = co_await _renderEngine->BindEntity(item.sourceEntity, item.targetEntity,
                                                               item.keepSourceDisplayUnchanged, item.renderTime);
        JSON_BindOrMoveEntityDataOut out;
        out.sourceEntity = item.sourceEntity;
        out.trans = answer.trans.value_or(ZRMessageRecords::TransformParts{});
        out.oldTrans = answer.oldTrans.value_or(ZRMessageRecords::TransformParts{});
        // A bind request has no such field; the reply type is shared with MoveEntity, which echoes
        // the value of the request.
        out.isChildEffect = false;
        out.success = answer.success;
        reply.push_back(std::move(out));
    }
    co_return JSON_BindOrMoveEntityDataOut::ListToJson(reply);
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleUpdateRootEntityForWork(Args args) {
    std::string result = "false";
    // Empty arguments leave "false" and never reach the render engine, but the recycling below
    // runs in either case.
    if (!IsEmpty(args)) result = (co_await _renderEngine->UpdateRootEntityForWork(*args)) ? "true" : "false";
    EngineResourceRecycling();
    co_return result;
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleUpdateProjectSizeAndRenderSize(Args args) {
    // A missing side is read as 0, so a "projectSize" of {"x": 1920} ends in the check below. Only
    // the project size is checked here; the render size goes to the render engine as it came.
    const auto record = JSON_UpdateProjectSizeAndRenderSize::FromJson(*args);
    // The project canvas takes part in every camera and layer matrix: an empty canvas would fail
    // every later frame, so it is refused before anything changes.
    if (record.projectSize.x < 1 || record.projectSize.y < 1) {
        throw std::invalid_argument("UpdateProjectSizeAndRenderSize: the project size " +
                                    std::to_string(record.projectSize.x) + "x" + std::to_string(record.projectSize.y) +
                                    " has a side below 1; the project size and the output stay as they are");
    }
    // Empties the temporary texture pool before the resize is awaited. The size check has to stay
    // above this line, since a refused message must change nothing.
    ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    const auto texture = co_await _renderEngine->UpdateProjectSizeAndRenderSize(record.projectSize, record.renderSize);
    if (!texture) throw std::runtime_error("UpdateProjectSizeAndRenderSize: the layer renderer answered no output texture");
    // A headless host (command line, export) has no preview view: the texture is then shown
    // nowhere and the screen sizes of the editor queries stay as they are.
    if (_aeView) _aeView->UpdateViewInfoByTexture(texture, record.screentSize);
    // Read after the resize, because the reply must carry the distance that belongs to the new
    // size.
    const double cameraZ = _renderEngine->DefaultCameraLookAtDistance();
    // Must follow UpdateViewInfoByTexture, so that the sizes handed to the render engine are those
    // the view holds after the change.
    if (_aeView) _renderEngine->UpdateScreenSizeInfo(_aeView->CurrentRenderSize(), _aeView->CurrentScreenSize());
    // Used for the log text alone; the view gets the optional size as the host sent it.
    const orvik::Vector2Int screen = record.screentSize.value_or(orvik::Vector2Int(orvik::Screen::width(), orvik::Screen::height()));
    PlainLog("更新预设尺寸信息结果:" + ZRLogger::Format(texture != nullptr) + " projectSize:" +
             ZRLogger::Format(record.projectSize) + " renderSize:" + ZRLogger::Format(record.renderSize) +
             " screenSize:" + ZRLogger::Format(screen) + "cameraZ:" + ZRLogger::Format(cameraZ));
    JSON_UpdateProjectSizeAndRenderSizeCallBack reply;
    const auto output = _renderEngine->OutputTexture();
    if (!output) throw std::runtime_error("UpdateProjectSizeAndRenderSize: the render engine has no output texture");
    // The info object is dumped to a text and placed in the reply as a string, so the host parses
    // twice: first the reply, then its "textureInfo". The native texture handle travels as a
    // 64-bit integer.
    nlohmann::ordered_json info = nlohmann::ordered_json::object();
    info["texture"] = static_cast<std::int64_t>(output->GetNativeTexturePtr());
    info["width"] = output->width();
    info["height"] = output->height();
    reply.textureInfo = info.dump();
    reply.defaultCameraZ = cameraZ;
    co_return reply.ToJsonText();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandlePreCleanup(Args /*args*/) {
    // Puts a black texture in place of the output and answers one frame later, so a Cleanup sent
    // after the reply finds the view already switched.
    if (_aeView) _aeView->UpdateViewInfoByTexture(orvik::gpu::Texture2D::blackTexture(), std::nullopt);
    co_await orvik::NextFrame();
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleCleanup(Args /*args*/) {
    // Dropping the pixel buffer here is harmless during an export, because RenderFrame creates it
    // again when it is missing.
    _engineOutputBuffer.reset();
    co_await _renderEngine->Cleanup();
    // The shared image loader, the shared shader loader, then the shared video loader.
    co_await ZRImageARCCLoader::Release();
    // Each release is awaited before the next begins, and the texture pool is emptied last, once
    // the render engine and the loaders have finished.
    co_await ZRResourcesShaderARCCLoader::Release();
    co_await ZRVideoARCCLoader::Release();
    ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    EngineResourceRecycling();
    co_return std::string();
}

// ---- Frames ------------------------------------------------------------------------------------------

void ZR_OrvikAE_Engine::exportStatus(bool value) {
    // Acts on changes alone: the first frame of an export triggers the recycling, the frames after
    // it do not, and the first ordinary frame after the export frees the pixel buffer.
    if (value == _exportStatus) return;
    if (value) EngineResourceRecycling();
    else _engineOutputBuffer.reset();
    _exportStatus = value;
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleRenderFrame(Args args) {
    const auto record = JSON_RenderFrame::FromJson(*args);
    co_return co_await RenderFrame(record.time, record.previousTime, record.nextTime, record.export_, record.newExport);
}

orvik::Task<std::string> ZR_OrvikAE_Engine::RenderFrame(double time, std::optional<double> previousTime,
                                                        std::optional<double> nextTime, bool isExport,
                                                        bool newExport) {
    // Set before rendering, so the recycling at the start of an export happens ahead of its first
    // frame and not between two of them.
    exportStatus(isExport);
    const bool rendered = co_await _renderEngine->RenderFrame(time, previousTime, nextTime, isExport);
    const auto texture = _renderEngine->OutputTexture();
    // Formed before the result is looked at, as both outcomes log it. It also throws when there is
    // no output texture, which is why the code below dereferences the texture without a test.
    const std::string frameText = ZRLogger::Format(time) + "：" + OutputSizeText(texture, "RenderFrame");
    if (rendered) {
        PlainLog("渲染 帧 [" + frameText + "] 完成。");
        // Three outcomes for a rendered frame: with both flags the pixels are read back and handed
        // over, with the export flag alone the texture itself is handed over, and without it the
        // host gets no frame call.
        if (isExport && newExport) {
            // The buffer lives for the export and the frame is read straight into it; a frame of
            // another size (the output was resized during the export) replaces its contents and
            // length.
            if (!_engineOutputBuffer) _engineOutputBuffer.emplace();
            try {
                // Waits for the GPU, so the pixels are complete when the callback below receives
                // them. The error is thrown again as the same type with the step named, so a
                // caller that catches GpuError still does.
                orvik::gpu::ReadPixelsBlocking(*texture, *_engineOutputBuffer);
            } catch (const orvik::gpu::GpuError& e) {
                throw orvik::gpu::GpuError(std::string("RenderFrame: the readback of the output texture failed: ") +
                                           e.what());
            }
            CallNative::OnTextureExported(*_engineOutputBuffer, texture->width(), texture->height(), texture->format(),
                                          time);
        } else if (isExport) {
            CallNative::OnTextureRenderEnd(*texture);
        }
    } else {
        ZRLogger::LogError("渲染 帧 [" + frameText + "] 失败!");
    }
    // Comes after the export calls and runs whether the frame answers "true" or "false".
    ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseNotRecycle);
    co_return rendered ? std::string("true") : std::string("false");
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandlePreloadFrame(Args args) {
    // The argument is the bare time as a number text, not a JSON record as in RenderFrame.
    const double time = ExtensionMethold::doubleValue(*args);
    co_await _renderEngine->PreloadFrame(time);
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleCaptureEffectsTemp(Args args) {
    auto* effects = OrvikEngineServices::EffectFrameworkService();
    if (!effects) throw std::runtime_error("CaptureEffectsTemp: the effect framework is not available");
    const std::string folder = args.value_or(std::string());
    // From here on the capture must be ended on every path, which is why the frame below runs
    // inside a try block and its exception is kept until after EndEffectCapture. The frame is an
    // ordinary one at the current time, so it also ends a running export state.
    effects->BeginEffectCapture(folder);
    // A frame that fails still ends the capture (else every later frame would write dumps); the
    // failure then fails the message and no marker is written.
    std::exception_ptr failure;
    try {
        (void)co_await RenderFrame(_renderEngine->CurrentTime(), std::nullopt, std::nullopt, false, false);
    } catch (...) {
        failure = std::current_exception();
    }
    effects->EndEffectCapture();
    if (failure) std::rethrow_exception(failure);
    // Written last, so the marker file appears after the capture has been closed.
    orvik::Resources::WriteFileText(std::filesystem::path(folder) / CaptureMarkerName(), "success");
    co_return std::string();
}

// ---- Project settings --------------------------------------------------------------------------------

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleUpdateProjectFrameRate(Args args) {
    // The condition below is written as a negated "greater than" on purpose: comparisons with NaN
    // are false, so a test for "0 or less" would let NaN through.
    const double rate = ExtensionMethold::doubleValue(*args);
    // Frame times are divided by the rate: NaN, 0 or a negative rate would fail every later frame.
    if (!(rate > 0.0)) {
        throw std::invalid_argument("UpdateProjectFrameRate: the frame rate " + ZRLogger::Format(rate) +
                                    " is not a positive number; the project keeps its frame rate " +
                                    ZRLogger::Format(_renderEngine->FrameRate()));
    }
    _renderEngine->FrameRate(rate);
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleUpdateProjectBackgroundColor(Args args) {
    _renderEngine->BackgroundColor(ZRMessageRecords::ColorFromJson(*args));
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleFetchProjectAuxiliaryData(Args args) {
    // Hands the raw text on; parsing the query list and building the reply are left to the render
    // engine.
    co_return co_await _renderEngine->FetchProjectAuxiliaryData(std::move(args));
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleGetEngineCachedEntityData(Args /*args*/) {
    _collectData = false;
    co_return _renderEngine->CachedEntityDataText();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleUpdateEffectVersion(Args /*args*/) {
    co_return _renderEngine->GetEffectVersion();
}

// ---- Engine settings ---------------------------------------------------------------------------------

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleUpdateEngineTargetFrameRate(Args args) {
    const double value = ExtensionMethold::doubleValue(*args);
    // The fraction is cut off before the range check, so "59.9" gives 59 and 2147483647.5 still
    // passes. The check must precede the cast, because casting a double outside the int range is
    // undefined; isfinite is needed as NaN would pass both comparisons.
    const double whole = std::trunc(value);
    if (!std::isfinite(whole) || whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        throw std::out_of_range("UpdateEngineTargetFrameRate: the frame rate \"" + *args +
                                "\" is not a 32-bit integer number of frames per second");
    // Kept as well as applied, since the dynamic strategy returns to this value after a pause and
    // at every message.
    _targetFrameRate = static_cast<int>(whole);
    orvik::Runtime::SetTargetFrameRate(_targetFrameRate);
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleSetDynamicsFrameRateEnable(Args args) {
    // Only the exact text "true" switches it on; "True", "1" and an absent argument switch it off.
    // The rate is set again so that an engine slowed to 15 does not stay there when the strategy,
    // and with it the tick, is turned off.
    _enableDyFrameRate = args && *args == "true";
    orvik::Runtime::SetTargetFrameRate(_targetFrameRate);
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleSetLayerTempRTMemorySizeLimited(Args args) {
    const float megabytes = ExtensionMethold::floatValue(*args);
    auto& pool = ZRTempRTManager::Instance();
    pool.TempRTMemorySizeLimited(megabytes);
    // Logs the limit read back from the pool, not the number that was sent.
    PlainLog("更新渲染内存控制阈值！" + ZRLogger::Format(pool.TempRTMemorySizeLimited()));
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleSetDefaultEffectResourcesPath(Args args) {
    auto* effects = OrvikEngineServices::EffectFrameworkService();
    if (!effects) throw std::runtime_error("SetDefaultEffectResourcesPath: the effect framework is not available");
    // The separator is added without looking at the text, so the host sends the folder without a
    // trailing slash: "fx" becomes "fx/".
    effects->SetDefaultResourcesPath(*args + "/");
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleSetMdEffectDebug(Args args) {
    // A global shader keyword, so it is not tied to one material or effect. Anything but the exact
    // text "true", an absent argument included, turns it off.
    if (args && *args == "true") orvik::gpu::Shader::EnableKeyword("_DEBUG_ON");
    else orvik::gpu::Shader::DisableKeyword("_DEBUG_ON");
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleSetLogEnable(Args args) {
    ZRLogger::LogEnabled(args && *args == "true");
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleStartCollectEnginePerformanceData(Args /*args*/) {
    _collectData = true;
    co_return std::string();
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleStopCollectEnginePerformanceData(Args /*args*/) {
    co_return std::string();
}

// ---- Text size and curves ----------------------------------------------------------------------------

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleGetTextSizeFunc(Args args) {
    // The installed text service (ZRTextService) logs its own failure and answers "" without
    // throwing; the catch stands for a missing service (or one that throws).
    std::string result;
    // A failure ends as an error log and an empty answer, so the host sees a completed message
    // without an exception and has to treat the empty text as no size.
    try {
        auto* text = OrvikEngineServices::TextService();
        if (!text) throw std::runtime_error("text measuring (ZRTextHelper) is not available");
        result = text->GetZRTextSize(*args);
    } catch (const std::exception& e) {
        ZRLogger::LogError(std::string("GetTextSize 计算发生错误") + e.what());
        result.clear();
    }
    co_return result;
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleCalCurveValueByTimeFunc(Args args) {
    constexpr std::string_view kMessage = "CalCurveValueByTimeFunc";
    // Arguments are read one after the other, so the error names the first one that is missing.
    const auto o = CurveArguments(args, kMessage);
    const std::string curve = CurveArgument(o, "curve", kMessage);
    const std::string valueType = CurveArgument(o, "valueType", kMessage);
    const float time = CurveFloat(o, "time", kMessage);
    co_return ZRAnimationNativeHelper::CalCurveValueByTime(curve, valueType, time);
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleCombineCurveFunc(Args args) {
    constexpr std::string_view kMessage = "CombineCurveFunc";
    const auto o = CurveArguments(args, kMessage);
    co_return ZRAnimationNativeHelper::CombineCurve(CurveArgument(o, "curveListJson", kMessage));
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleConvertPointsToCurveFunc(Args args) {
    constexpr std::string_view kMessage = "ConvertPointsToCurveFunc";
    const auto o = CurveArguments(args, kMessage);
    // Held in a named local because the call takes a view, which must not outlive the text it
    // refers to.
    const std::string points = CurveArgument(o, "curveListJson", kMessage);
    co_return ZRAnimationNativeHelper::ConvertPointsToCurve(std::string_view(points));
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleCreateBounceCurveFunc(Args args) {
    constexpr std::string_view kMessage = "CreateBounceCurveFunc";
    const auto o = CurveArguments(args, kMessage);
    // All nine arguments are required and none has a default; a missing or null one fails before
    // any curve is computed.
    const std::string mode = CurveArgument(o, "mode", kMessage);
    const float startX = CurveFloat(o, "startX", kMessage);
    const float startY = CurveFloat(o, "startY", kMessage);
    const float endX = CurveFloat(o, "endX", kMessage);
    const float endY = CurveFloat(o, "endY", kMessage);
    const float a = CurveFloat(o, "a", kMessage);
    const float b = CurveFloat(o, "b", kMessage);
    const float smooth = CurveFloat(o, "smooth", kMessage);
    const bool clamp = ExtensionMethold::boolValue(CurveArgument(o, "clamp", kMessage));
    co_return ZRAnimationNativeHelper::CreateBounceCurveToString(mode, startX, startY, endX, endY, a, b, smooth, clamp);
}

// ---- Preview -----------------------------------------------------------------------------------------

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleGetScreenColorByOffset(Args args) {
    // Takes the optional text as it is, since this route lets absent arguments through. The point
    // is read before the view is checked, so a text that cannot be converted is reported first.
    const orvik::Vector2 point = ExtensionMethold::vector2Value(args);
    if (!_aeView) throw std::runtime_error("GetScreenColorByOffset: the preview view (ZR_OrvikAE_View) is not available");
    const orvik::Color color = co_await _aeView->ReadScreenColorAtPointAsync(point);
    co_return ExtensionMethold::ColorToHex(color, true);
}

orvik::Task<std::string> ZR_OrvikAE_Engine::HandleSetPreviewBackground(Args args) {
    orvik::GameObject& self = gameObject();
    orvik::GameObject* board = nullptr;
    // The board is found by position, as the first child of the first child, and confirmed by its
    // name. Placing another object in front of either one makes this message fail.
    if (self.childCount() > 0) {
        orvik::GameObject* first = self.GetChild(0);
        if (first->childCount() > 0) board = first->GetChild(0);
    }
    if (!board || board->name() != "Final") throw std::runtime_error("没有找到背景板");
    auto* renderer = board->GetComponent<IOrvikMaterialRenderer>();
    const auto material = renderer ? renderer->material() : nullptr;
    // Property and board checks and the parsing of the setting come before the first change, so a
    // refused message leaves the material as it was.
    if (!material || !material->HasProperty("_UseGrid")) throw std::runtime_error("背景板材质异常");
    if (!args) throw std::invalid_argument("SetPreviewBackground: no BackgroundSetting was given");
    const auto setting = BackgroundSetting::FromJson(*args);
    // Exactly 1 turns the grid on; any other integer turns it off. The setting replaces the
    // previous one as a whole: a key left out is applied as 0, so {"useGrid": 1} also sets the
    // scale and both grays to 0.
    if (setting.useGrid == 1) material->EnableKeyword("USE_GRID");
    else material->DisableKeyword("USE_GRID");
    material->SetFloat(orvik::gpu::Shader::PropertyToID("_Scale"), setting.scale);
    material->SetFloat(orvik::gpu::Shader::PropertyToID("_Gray0"), setting.gray0);
    material->SetFloat(orvik::gpu::Shader::PropertyToID("_Gray1"), setting.gray1);
    PlainLog("背景设置完成 " + *args);
    co_return std::string();
}
