#include "host/EngineBoot.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "common/CallNative.h"
#include "host/OrvikEngineSeams.h"
#include "host/ZR_OrvikAE_Engine.h"
#include "host/view/ZR_OrvikAE_View.h"
#include "host/ZREffectFrameworkService.h"
#include "host/ZRTextService.h"
#include "host/orvik_engine_c_api.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Shader.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScreenSurface.h"
#include "platform/tasks/FrameScheduler.h"
#include "platform/tasks/MainThread.h"
#include "particles/ZRParticleRenderLayer.h"
#include "render/ZRLayerResourceRecycler.h"
#include "render/ZRTempRTManager.h"
#include "render/layers/ZRPhotoRenderLayer.h"
#include "shapes/ZRVectorsRenderLayer.h"
#include "text/ZRTextRenderLayer.h"
#include "text/ZR_TextEngineCleanup.h"

namespace orvik {
namespace {

// The engine's scene object; its name is the one the engine's code looks for.
constexpr const char* kEngineObjectName = "OrvikEngine";

std::weak_ptr<GameObject> g_engineObject;
bool g_booted = false;

}  // namespace

void OrvikEngineBoot(const EngineBootOptions& options) {
    if (g_booted) throw std::logic_error("OrvikEngineBoot: the engine is already booted");
    if (options.screenWidth <= 0 || options.screenHeight <= 0)
        throw std::invalid_argument("OrvikEngineBoot: the screen size " + std::to_string(options.screenWidth) + "x" +
                                    std::to_string(options.screenHeight) + " is not positive");
    if (FrameLoop::IsInFrame()) throw std::logic_error("OrvikEngineBoot: cannot boot inside a frame");

    MainThread::Bind();
    if (!options.resourceRoot.empty()) {
        Resources::SetRoot(options.resourceRoot);
        gpu::SetShaderRoot((std::filesystem::path(options.resourceRoot) / "shaders").string());
    }
    if (!options.persistentDataPath.empty()) Resources::SetPersistentDataPath(options.persistentDataPath);
    Screen::SetSize(options.screenWidth, options.screenHeight);

    try {
        gpu::GpuDevice::Instance().Initialize();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("OrvikEngineBoot: the GPU device could not be initialised: ") + e.what());
    }

    // The engine core reaches the effect framework through this seam.
    ZREffectFrameworkService::Install();
    // Text measuring, and the text engine's caches emptied by the layer renderer's clean-up.
    ZRTextService::Install();
    ZR_Text::RegisterTextEngineCleanup();
    // Text entities (type 6) become text layers.
    ZRTextRenderLayer::RegisterLayerClass();
    // Vector-shape entities (type 3) become vector-shape layers.
    ZRVectorsRenderLayer::RegisterLayerClass();
    // Particle-system entities (type 106) become particle layers.
    ZRParticleRenderLayer::RegisterLayerClass();

    GameObject* engineObject = nullptr;
    try {
        engineObject = GameObject::Create(kEngineObjectName);
        engineObject->AddComponent<Camera>();
        // The preview view first: the facade finds it on its awake step.
        ZR_OrvikAE_View::AddTo(*engineObject);
        engineObject->AddComponent<ZR_OrvikAE_Engine>();
    } catch (const std::exception& e) {
        if (engineObject) GameObject::DestroyImmediate(engineObject);
        gpu::GpuDevice::Instance().Shutdown();
        throw std::runtime_error(std::string("OrvikEngineBoot: the engine object could not be created: ") + e.what());
    }
    g_engineObject = engineObject->weak_from_this();
    g_booted = true;
    // Messages entered before the start-up step registers the handler wait for it.
    ZRMessageHandler::OpenEntry();
}

void OrvikEngineShutdown() {
    if (!g_booted) return;
    if (FrameLoop::IsInFrame()) throw std::logic_error("OrvikEngineShutdown: cannot shut down inside a frame");
    // No new message reaches the engine from here on: later ones are answered as failed, and so
    // are those that were waiting for the start-up step.
    const auto handler = ZRMessageHandler::sharedMessageHandler();
    ZRMessageHandler::CloseEntry();
    if (const auto object = g_engineObject.lock()) GameObject::DestroyImmediate(object.get());
    g_engineObject.reset();
    // Let the engine's waiting tasks end: frame waits are canceled, posted drain loops find the
    // engine destroyed and return.
    FrameScheduler::CancelAllWaiters();
    MainThread::RunPending();
    // The messages still queued will never run: each gets its failure completion.
    if (handler) handler->FailQueuedMessages();
    ZR_OrvikAE_Engine::DisconnectHostErrorReport();

    // The layer lists the recycler keeps of the last frame hold layers (and their effects): they
    // go with this engine, while the GPU device still runs, not at the process's exit.
    ZRLayerResourceRecycler::Reset();
    ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    ZRRawARCCLoader::ResetForShutdown();
    CallNative::ResetForShutdown();
    ScreenSurface::Release();
    OrvikEngineServices::Reset();
    gpu::Shader::DisableKeyword("PLAYER_GRAPHICS_API_GLES");
    gpu::Shader::DisableKeyword("_DEBUG_ON");
    gpu::GpuDevice::Instance().Shutdown();
    gpu::SetShaderRoot(std::string());
    Resources::ResetToDefaults();
    Runtime::SetDebugLogEnabled(true);
    g_booted = false;
}

bool OrvikEngineIsBooted() { return g_booted; }

ZR_OrvikAE_Engine* OrvikEngineFacade() {
    const auto object = g_engineObject.lock();
    return object ? object->GetComponent<ZR_OrvikAE_Engine>() : nullptr;
}

}  // namespace orvik

// ---- C interface ---------------------------------------------------------------------------------

namespace {

void WriteError(char* buffer, int32_t size, const char* text) {
    if (!buffer || size <= 0) return;
    const std::size_t n = std::min<std::size_t>(std::strlen(text), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

}  // namespace

extern "C" {

ORVIK_HOST_EXPORT void OnOrvikEngineMessageReceived(const char* message) {
    ZRMessageHandler::OnOrvikEngineMessageReceived(message);
}

ORVIK_HOST_EXPORT int32_t OrvikEngineBootC(const OrvikEngineBootOptionsC* options, char* errorBuffer,
                                           int32_t errorBufferSize) {
    try {
        orvik::EngineBootOptions boot;
        if (options) {
            if (options->resourceRoot) boot.resourceRoot = options->resourceRoot;
            if (options->persistentDataPath) boot.persistentDataPath = options->persistentDataPath;
            if (options->screenWidth != 0) boot.screenWidth = options->screenWidth;
            if (options->screenHeight != 0) boot.screenHeight = options->screenHeight;
        }
        orvik::OrvikEngineBoot(boot);
        WriteError(errorBuffer, errorBufferSize, "");
        return 0;
    } catch (const std::exception& e) {
        WriteError(errorBuffer, errorBufferSize, e.what());
    } catch (...) {
        WriteError(errorBuffer, errorBufferSize, "OrvikEngineBootC: unknown failure");
    }
    return -1;
}

ORVIK_HOST_EXPORT int32_t OrvikEngineRunFrame(void) {
    if (!orvik::OrvikEngineIsBooted() || !orvik::MainThread::IsMainThread()) return -1;
    try {
        orvik::FrameLoop::RunOneFrame();
        return 0;
    } catch (...) {
        return -1;
    }
}

ORVIK_HOST_EXPORT int32_t OrvikEngineShutdownC(void) {
    try {
        orvik::OrvikEngineShutdown();
        return 0;
    } catch (...) {
        return -1;  // inside a frame: nothing was changed
    }
}

ORVIK_HOST_EXPORT int32_t OrvikEngineIsBootedC(void) { return orvik::OrvikEngineIsBooted() ? 1 : 0; }

}  // extern "C"
