#pragma once
// CallNative: the single place through which the engine calls the host application.
//
// The host's three classes (status callback, method callback, native call) and its native
// libraries (engine-interface, EngineNativeBridge, "xxxxxSO") are reached through
// orvik::host::HostEnvironment. A host method that fails (or a part the host did not install)
// raises an exception in the calling operation; nothing here catches it.
//
// Threads: everything is used from the main thread except OnEngineError, which runs on whichever
// thread logs an error.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/gpu/GpuTypes.h"
#include "platform/host/HostInterfaces.h"
#include "platform/tasks/Task.h"

namespace orvik::host {
enum class HostPart;
}  // namespace orvik::host

namespace orvik::gpu {
class Texture;
class RenderTexture;
class Texture2D;
}  // namespace orvik::gpu

class CallNative {
public:
    CallNative() = delete;

    using HostString = orvik::host::HostString;
    using NativeEvent = orvik::host::NativeEvent;

    // Fully qualified (slash-separated) names of the host's classes.
    static constexpr std::string_view kEngineStatusCallbackClass = "com/orvik/engine/EngineStatusCallback";
    static constexpr std::string_view kEngineMethodCallbackClass = "com/orvik/engine/EngineMethodCallback";
    static constexpr std::string_view kEngineNativeCallClass = "com/orvik/engine/EngineNativeCall";

    // ---- Status- and method-callback classes -------------------------------------------------

    // "onEngineInitialized", then render event 10002 (shared graphics context).
    static void OnEngineInitialized();
    // "onEngineError"; any thread.
    static void OnEngineError(const std::string& errorMsg);
    static void OnMethodCompleted(const HostString& completed, const HostString& result, bool hasException);
    // "onTextureRenderEnd" with the texture's native handle, then render event 10001.
    static void OnTextureRenderEnd(orvik::gpu::Texture& texture);
    // "reportVideoDecoderSeek": the handle travels narrowed to its lower 32 bits.
    static bool NativeVideoDecoderSeek(const std::string& videoPath, double time, std::int64_t targetTexture,
                                       std::int32_t width, std::int32_t height);
    // Awaitable form over a texture: its native handle, width and height.
    static orvik::Task<bool> NativeVideoDecoderSeek(const std::string& videoPath, double time,
                                                    orvik::gpu::Texture& targetTexture);
    static HostString GetRenderLayerJsonData(const std::string& guid, std::int32_t layerType);
    static HostString GetGLExtensionString();
    static HostString GetVideoSourceDescription(const std::string& effectID, const std::string& param,
                                                const std::string& fileValue);
    static void OnParameterObserverCallback(const std::string& parasJson);
    static void OnLayerBoundingObserverCallback(const std::string& parasJson);
    // The video source's clean-up: reaches the host decoder's NativeVideoDecoderCleanup so that
    // it can free the decoder of that path.
    static void NativeVideoDecoderCleanup(const std::string& videoPath);
    // The host decoder's NativeVideoDecoderInit and NativeVideoDecoderSeekFrame: each request
    // returns at once, the decoder answers through the callback with the context.
    static void NativeVideoDecoderInit(const HostString& videoPath, void* context,
                                       orvik::host::NativeVideoInitCallback callback);
    static void NativeVideoDecoderSeekFrame(const HostString& videoPath, std::int64_t targetFrameIndex,
                                            std::int32_t requestFrameWidth, std::int32_t requestFrameHeight,
                                            void* context, orvik::host::NativeVideoSeekCallback callback);
    // Whether the host installed the part (its calls would fail otherwise).
    static bool IsInstalled(orvik::host::HostPart part);
    // No host counterpart: forms a plain log only.
    static void OnCameraFrameObserverCallback(const std::string& parasJson);

    // ---- Raw calls to the native-call class ---------------------------------------------------

    // "SetInputTex" with the texture's native handle written as decimal text.
    static void SetInputTex(orvik::gpu::Texture& texture);
    // "SetOutputTex" with the render texture's native handle.
    static void SetOutputTex(orvik::gpu::RenderTexture& texture);

    using JniArgument = std::variant<HostString, std::int64_t>;
    // Finds a static method of a host class: `jc` becomes the class, `methodId` the method
    // (0 when the class or the method is unknown).
    static void AndroidJNI_Find(std::string_view methodName, std::string_view javaClass = kEngineNativeCallClass,
                                std::string_view signature = "");
    // Calls the method found last with one argument value; nothing when methodId is 0.
    static void AndroidJNI_Call(const JniArgument& arg);
    // Forgets the class found last.
    static void AndroidJNI_DeleteRef();
    static std::intptr_t methodId() noexcept { return methodId_; }

    // ---- Native libraries --------------------------------------------------------------------

    // engine-interface "OnZRMessageHandlerInitialized".
    static void OnZRMessageHandlerInitialized(orvik::host::ZRMessageEntry entry);
    // engine-interface "GetRenderEventFunc": bound on first use and kept.
    static orvik::host::RenderEventFunc GetRenderEventFunc();
    // EngineNativeBridge "OnFrameBufferAvailable" with the buffer's data and exact length in
    // bytes; size, format and time are not passed on. Throws std::length_error for a buffer of
    // 2 GiB or more (the length travels as a 32-bit integer).
    // EngineNativeBridge "ZRAnimationNativeHelperFunc": registers the engine's four curve services.
    static void ZRAnimationNativeHelperFunc(orvik::host::CalCurveValueByTimeFunc calCurveValueByTime,
                                            orvik::host::CombineCurveFunc combineCurve,
                                            orvik::host::ConvertPointsToCurveFunc convertPointsToCurve,
                                            orvik::host::CreateBounceCurveFunc createBounceCurve);
    // EngineNativeBridge "ZRCubeFileHelperFunc": registers the engine's cube-file conversion.
    static void ZRCubeFileHelperFunc(orvik::host::ConvertCubeToLocalLut64Func callBack1);
    static void OnTextureExported(std::span<const std::uint8_t> buffer, int texWidth, int texHeight,
                                  orvik::gpu::RenderTextureFormat textureFormat, double timestamp);

    // ---- Render events -----------------------------------------------------------------------

    // Invalidates the cached GL state, runs the host's render-event function with the id, and
    // invalidates again.
    static void DoEditGLRender(std::int32_t eventId);
    static void InitSharedContext() { DoEditGLRender(static_cast<std::int32_t>(NativeEvent::INIT_SHARED_CONTEXT)); }
    static void ReportFinalRenderedTexture() {
        DoEditGLRender(static_cast<std::int32_t>(NativeEvent::REPORT_FINAL_TEXTURE));
    }

    // ---- OpenGL extensions -------------------------------------------------------------------

    // Whether the host's context reports the extension (any letter case). The host is asked once;
    // an empty (or null) answer leaves a single empty name, so later tests answer false.
    static bool CheckIfSupportGLExtension(std::string_view extension);

    // Forgets every cached binding, the extension map and the last raw lookup (engine shutdown).
    static void ResetForShutdown();

private:
    static inline orvik::host::EngineNativeCall* jc_ = nullptr;
    static inline std::intptr_t methodId_ = 0;
    static std::unordered_map<std::string, bool>& glExtensionDict();
};
