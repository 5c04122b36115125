#pragma once
// ZR_OrvikAE_Engine: the engine as the runtime sees it, one component on the scene object that
// also carries the camera and the preview view.
//
// It answers every host message through its dispatcher (OnMessageReceived), owns the render
// engine, runs the engine's start-up (awake step, then the initialised step once the message entry
// is registered) and, once per frame, the dynamic frame rate: after 20 frames without a message
// the runtime's frame rate drops to 15 and the texture pool frees its released textures; the next
// message restores the configured rate.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/OrvikRenderEngine.h"
#include "host/ZRMessageHandler.h"
#include "host/ZRMessageRecords.h"
#include "common/ZRLogger.h"

class IOrvikPreviewView;

class ZR_OrvikAE_Engine : public ZRMessageHandler {
public:
    using JSON_LoadEntity = ZRMessageRecords::JSON_LoadEntity;
    using JSON_UpdateEntity = ZRMessageRecords::JSON_UpdateEntity;
    using JSON_InsertEntity = ZRMessageRecords::JSON_InsertEntity;
    using JSON_MoveEntityData = ZRMessageRecords::JSON_MoveEntityData;
    using JSON_BindEntityData = ZRMessageRecords::JSON_BindEntityData;
    using JSON_BindOrMoveEntityDataOut = ZRMessageRecords::JSON_BindOrMoveEntityDataOut;
    using JSON_UpdateProjectSizeAndRenderSize = ZRMessageRecords::JSON_UpdateProjectSizeAndRenderSize;
    using JSON_UpdateProjectSizeAndRenderSizeCallBack = ZRMessageRecords::JSON_UpdateProjectSizeAndRenderSizeCallBack;
    using JSON_RenderFrame = ZRMessageRecords::JSON_RenderFrame;
    using BackgroundSetting = ZRMessageRecords::BackgroundSetting;

    // The message names the dispatcher knows, in its order, and whether each needs arguments.
    struct MessageInfo {
        std::string_view name;
        bool needsArgs;
    };
    static std::span<const MessageInfo> KnownMessages();

    ZR_OrvikAE_Engine();
    ~ZR_OrvikAE_Engine() override;

    // ---- Dynamic frame rate --------------------------------------------------------------------
    // One step of the idle countdown (the per-frame step).
    void DynamicFrameRateTick();
    // Restores the configured rate and restarts the countdown at 20 (every message).
    void ReStartDynamicFrameRateStrategy();
    // 12 forced collections, then unloading of unreferenced assets.
    static void EngineResourceRecycling();

    int dyFrameIndex() const noexcept { return _dyFrameIndex; }
    int currentInterval() const noexcept { return _currentInterval; }
    bool enableDyFrameRate() const noexcept { return _enableDyFrameRate; }
    int targetFrameRate() const noexcept { return _targetFrameRate; }
    bool collectData() const noexcept { return _collectData; }

    // ---- Frames --------------------------------------------------------------------------------
    bool exportStatus() const noexcept { return _exportStatus; }
    // true: resource recycling; false: frees the export buffer. Nothing when unchanged.
    void exportStatus(bool value);
    // The export readback buffer (none outside a read-back export).
    const std::optional<std::vector<std::uint8_t>>& engineOutputBuffer() const noexcept { return _engineOutputBuffer; }
    orvik::Task<std::string> RenderFrame(double time, std::optional<double> previousTime,
                                         std::optional<double> nextTime, bool isExport = false,
                                         bool newExport = false);

    OrvikRenderEngine& renderEngine() noexcept { return *_renderEngine; }
    // Replaces the render engine (the seam of the project and frame subsystems; tests).
    void ReplaceRenderEngine(std::unique_ptr<OrvikRenderEngine> engine);
    IOrvikPreviewView* aeView() const noexcept { return _aeView; }

    // Removes the host's error report from the logger (engine shutdown).
    static void DisconnectHostErrorReport();
    // Whether the logger's errors currently reach the host's error callback.
    static bool IsHostErrorReportConnected() noexcept;

    orvik::Task<std::string> OnMessageReceived(std::optional<std::string> method,
                                               std::optional<std::string> args) override;

protected:
    void Awake() override;
    void Update() override { DynamicFrameRateTick(); }
    void OnEngineInitialized() override;

private:
    using Args = std::optional<std::string>;
    using Handler = orvik::Task<std::string> (ZR_OrvikAE_Engine::*)(Args);
    struct Route {
        MessageInfo info;
        Handler handler;
    };
    static const Route* FindRoute(std::string_view method);
    static const std::vector<Route>& Routes();

    // Handlers, one per message.
    orvik::Task<std::string> HandleInsertEntity(Args args);
    orvik::Task<std::string> HandleMoveEntity(Args args);
    orvik::Task<std::string> HandleCleanup(Args args);
    orvik::Task<std::string> HandleCaptureEffectsTemp(Args args);
    orvik::Task<std::string> HandleBindEntity(Args args);
    orvik::Task<std::string> HandleSetMdEffectDebug(Args args);
    orvik::Task<std::string> HandleStartCollectEnginePerformanceData(Args args);
    orvik::Task<std::string> HandlePreloadFrame(Args args);
    orvik::Task<std::string> HandleGetEngineCachedEntityData(Args args);
    orvik::Task<std::string> HandleRenderFrame(Args args);
    orvik::Task<std::string> HandleGetTextSizeFunc(Args args);
    orvik::Task<std::string> HandleUpdateProjectSizeAndRenderSize(Args args);
    orvik::Task<std::string> HandlePreCleanup(Args args);
    orvik::Task<std::string> HandleCreateBounceCurveFunc(Args args);
    orvik::Task<std::string> HandleUpdateEffectVersion(Args args);
    orvik::Task<std::string> HandleConvertPointsToCurveFunc(Args args);
    orvik::Task<std::string> HandleUpdateProjectFrameRate(Args args);
    orvik::Task<std::string> HandleLoadEntity(Args args);
    orvik::Task<std::string> HandleFetchProjectAuxiliaryData(Args args);
    orvik::Task<std::string> HandleUpdateProjectBackgroundColor(Args args);
    orvik::Task<std::string> HandleUpdateEntityRecursively(Args args);
    orvik::Task<std::string> HandleUpdateEngineTargetFrameRate(Args args);
    orvik::Task<std::string> HandleSetLayerTempRTMemorySizeLimited(Args args);
    orvik::Task<std::string> HandleSetDefaultEffectResourcesPath(Args args);
    orvik::Task<std::string> HandleCalCurveValueByTimeFunc(Args args);
    orvik::Task<std::string> HandleUpdateEntity(Args args);
    orvik::Task<std::string> HandleSetLogEnable(Args args);
    orvik::Task<std::string> HandleSetDynamicsFrameRateEnable(Args args);
    orvik::Task<std::string> HandleDeleteEntity(Args args);
    orvik::Task<std::string> HandleUpdateRootEntityForWork(Args args);
    orvik::Task<std::string> HandleCombineCurveFunc(Args args);
    orvik::Task<std::string> HandleGetScreenColorByOffset(Args args);
    orvik::Task<std::string> HandleStopCollectEnginePerformanceData(Args args);
    orvik::Task<std::string> HandleSetPreviewBackground(Args args);

    orvik::Task<void> UpdateEntities(bool recursively, std::vector<JSON_UpdateEntity> entities);

    // Fields, in declaration order.
    int _dyFrameIndex = 10;
    int _currentInterval = 1;
    bool _enableDyFrameRate = true;
    std::unique_ptr<OrvikRenderEngine> _renderEngine;
    int _targetFrameRate = 30;
    std::optional<std::vector<std::uint8_t>> _engineOutputBuffer;
    bool _collectData = false;
    bool _exportStatus = false;
    IOrvikPreviewView* _aeView = nullptr;
};

namespace orvik {
// The facade of the booted engine (OrvikEngineBoot); nullptr when the engine is not booted.
ZR_OrvikAE_Engine* OrvikEngineFacade();
}  // namespace orvik
