/*
 * Forwards engine events and requests to the host application and returns the host's answers,
 * largely as direct calls on the parts HostEnvironment supplies. The two texture setters instead
 * use a find, call, delete sequence that keeps its target in jc_ and methodId_. Engine start and
 * the end of a texture render call the host first, then issue a render event through
 * DoEditGLRender. The render-event function and the map of GL extension names are filled on first
 * use and kept until ResetForShutdown drops them.
 */
#include "common/CallNative.h"

#include <atomic>
#include <limits>
#include <stdexcept>

#include "common/NumberText.h"
#include "common/ZRLogger.h"
#include "common/ZRPlainLog.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Texture.h"
#include "platform/host/HostEnvironment.h"

using orvik::host::HostEnvironment;

namespace {

// Holds null until GetRenderEventFunc has obtained the function from the host. It is atomic so
// that a thread which sees the pointer also sees what was written before it was stored.
std::atomic<orvik::host::RenderEventFunc> g_renderEventFunc{nullptr};

// Raw method ids of the native-call class (0 is "not found").
constexpr std::intptr_t kSetInputTexId = 1;
constexpr std::intptr_t kSetOutputTexId = 2;

// Changes only the 26 ASCII capitals and ignores the locale, so bytes of multi-byte text pass
// through as they are. 'G' (71) becomes 71 - 65 + 97 = 103, 'g'.
char AsciiLower(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

}  // namespace

// ---- Status- and method-callback classes --------------------------------------------------------

void CallNative::OnEngineInitialized() {
    // The host hears of the start first. If its callback throws, InitSharedContext is not reached
    // and no render event is issued.
    HostEnvironment::StatusCallback().onEngineInitialized();
    InitSharedContext();
}

// May run on any thread, so it must stay clear of jc_, methodId_ and the extension map, which have
// no lock.
void CallNative::OnEngineError(const std::string& errorMsg) { HostEnvironment::MethodCallback().onEngineError(errorMsg); }

void CallNative::OnMethodCompleted(const HostString& completed, const HostString& result, bool hasException) {
    HostEnvironment::MethodCallback().onMethodCompleted(completed, result, hasException);
}

void CallNative::OnTextureRenderEnd(orvik::gpu::Texture& texture) {
    // The handle goes to the host before the final-texture event. An exception from this callback
    // leaves that event unissued.
    HostEnvironment::MethodCallback().onTextureRenderEnd(static_cast<std::int64_t>(texture.GetNativeTexturePtr()));
    ReportFinalRenderedTexture();
}

bool CallNative::NativeVideoDecoderSeek(const std::string& videoPath, double time, std::int64_t targetTexture,
                                        std::int32_t width, std::int32_t height) {
    // The host's decoder takes a Java int: keep the lower 32 bits, as a narrowing cast does.
    const auto narrowed = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(targetTexture)));
    // The handle sent here can differ from the one passed in: 4294967301 (2^32 + 5) arrives as 5,
    // and 2147483648 arrives as -2147483648. Handles from 0 to 2147483647 arrive unchanged.
    const bool answer = HostEnvironment::MethodCallback().reportVideoDecoderSeek(videoPath, time, narrowed, width, height);
    ZRPlainLog::Log("ReportVideoDecoderSeek return: " + ZRLogger::Format(answer));
    return answer;
}

// Does the whole seek on the calling thread before it returns, so the task is already finished
// when the caller gets it. A failure, including one while reading the texture's handle or size, is
// stored in the task and not thrown from this call.
orvik::Task<bool> CallNative::NativeVideoDecoderSeek(const std::string& videoPath, double time,
                                                     orvik::gpu::Texture& targetTexture) {
    try {
        const bool answer = NativeVideoDecoderSeek(videoPath, time,
                                                   static_cast<std::int64_t>(targetTexture.GetNativeTexturePtr()),
                                                   targetTexture.width(), targetTexture.height());
        return orvik::Task<bool>::FromResult(answer);
    } catch (...) {
        return orvik::Task<bool>::FromException(std::current_exception());
    }
}

CallNative::HostString CallNative::GetRenderLayerJsonData(const std::string& guid, std::int32_t layerType) {
    return HostEnvironment::MethodCallback().getRenderLayerJsonData(guid, layerType);
}

CallNative::HostString CallNative::GetGLExtensionString() { return HostEnvironment::MethodCallback().getGLExtensionString(); }

CallNative::HostString CallNative::GetVideoSourceDescription(const std::string& effectID, const std::string& param,
                                                             const std::string& fileValue) {
    return HostEnvironment::MethodCallback().getVideoSourceDescription(effectID, param, fileValue);
}

void CallNative::OnParameterObserverCallback(const std::string& parasJson) {
    HostEnvironment::MethodCallback().onParameterObserverCallback(parasJson);
}

void CallNative::OnLayerBoundingObserverCallback(const std::string& parasJson) {
    HostEnvironment::MethodCallback().onLayerBoundingObserverCallback(parasJson);
}

void CallNative::NativeVideoDecoderCleanup(const std::string& videoPath) {
    HostEnvironment::FrameAnalysis().NativeVideoDecoderCleanup(videoPath);
}

// The context pointer is handed on untouched and comes back with the callback, so it has to stay
// valid until the decoder has answered.
void CallNative::NativeVideoDecoderInit(const HostString& videoPath, void* context,
                                        orvik::host::NativeVideoInitCallback callback) {
    HostEnvironment::FrameAnalysis().NativeVideoDecoderInit(videoPath, context, callback);
}

void CallNative::NativeVideoDecoderSeekFrame(const HostString& videoPath, std::int64_t targetFrameIndex,
                                             std::int32_t requestFrameWidth, std::int32_t requestFrameHeight,
                                             void* context, orvik::host::NativeVideoSeekCallback callback) {
    HostEnvironment::FrameAnalysis().NativeVideoDecoderSeekFrame(videoPath, targetFrameIndex, requestFrameWidth,
                                                                 requestFrameHeight, context, callback);
}

bool CallNative::IsInstalled(orvik::host::HostPart part) { return HostEnvironment::IsInstalled(part); }

void CallNative::OnCameraFrameObserverCallback(const std::string& parasJson) {
    ZRPlainLog::Log("OnCameraFrameObserverCallback: " + parasJson);
}

// ---- Raw calls --------------------------------------------------------------------------------------

void CallNative::AndroidJNI_Find(std::string_view methodName, std::string_view javaClass, std::string_view /*signature*/) {
    // Both fields are cleared first, so a lookup that fails or throws cannot leave the previous
    // method callable. A known class with an unknown method sets jc_ but keeps methodId_ at 0,
    // which AndroidJNI_Call treats as nothing to do.
    jc_ = nullptr;
    methodId_ = 0;
    if (javaClass != kEngineNativeCallClass) return;
    jc_ = &HostEnvironment::NativeCall();
    if (methodName == "SetInputTex") methodId_ = kSetInputTexId;
    else if (methodName == "SetOutputTex") methodId_ = kSetOutputTexId;
}

void CallNative::AndroidJNI_Call(const JniArgument& arg) {
    if (methodId_ == 0 || jc_ == nullptr) return;
    // With two ids, anything that is neither 0 nor kSetInputTexId is taken as SetOutputTex. A
    // third id would need its own branch here.
    if (methodId_ == kSetInputTexId) {
        // get_if checks which alternative the variant holds, not its content: a null HostString
        // still counts as a string argument, while a 64-bit integer gives a null pointer and
        // throws.
        const auto* text = std::get_if<HostString>(&arg);
        if (!text) throw std::invalid_argument("CallNative::AndroidJNI_Call: SetInputTex takes a string argument");
        jc_->SetInputTex(*text);
    } else {
        const auto* handle = std::get_if<std::int64_t>(&arg);
        if (!handle) throw std::invalid_argument("CallNative::AndroidJNI_Call: SetOutputTex takes a long argument");
        jc_->SetOutputTex(*handle);
    }
}

// Leaves methodId_ as it was. The null jc_ alone is enough to turn a later AndroidJNI_Call into a
// no-op until the next find.
void CallNative::AndroidJNI_DeleteRef() { jc_ = nullptr; }

void CallNative::SetInputTex(orvik::gpu::Texture& texture) {
    AndroidJNI_Find("SetInputTex", kEngineNativeCallClass, "");
    const HostString handleText =
        orvik::NumberText::FormatInteger(static_cast<std::int64_t>(texture.GetNativeTexturePtr()));
    try {
        AndroidJNI_Call(JniArgument(handleText));
    } catch (...) {
        // The class reference is dropped on the failure path as well, so jc_ does not outlive the
        // call, and the host's exception then goes on to the caller.
        AndroidJNI_DeleteRef();
        throw;
    }
    AndroidJNI_DeleteRef();
}

void CallNative::SetOutputTex(orvik::gpu::RenderTexture& texture) {
    AndroidJNI_Find("SetOutputTex", kEngineNativeCallClass, "");
    try {
        AndroidJNI_Call(JniArgument(static_cast<std::int64_t>(texture.GetNativeTexturePtr())));
    } catch (...) {
        AndroidJNI_DeleteRef();
        throw;
    }
    AndroidJNI_DeleteRef();
}

// ---- Native libraries -----------------------------------------------------------------------------

void CallNative::OnZRMessageHandlerInitialized(orvik::host::ZRMessageEntry entry) {
    HostEnvironment::EngineInterface().OnZRMessageHandlerInitialized(entry);
}

orvik::host::RenderEventFunc CallNative::GetRenderEventFunc() {
    // The acquire load pairs with the release store below. There is no lock, so two first callers
    // may both ask the host, and the later store is the one kept.
    if (auto fn = g_renderEventFunc.load(std::memory_order_acquire)) return fn;
    auto fn = HostEnvironment::EngineInterface().GetRenderEventFunc();
    // Thrown before the store, so a null answer is not remembered and the next call asks the host
    // again.
    if (!fn) throw orvik::host::HostError("engine-interface GetRenderEventFunc returned no render-event function");
    g_renderEventFunc.store(fn, std::memory_order_release);
    return fn;
}

void CallNative::ZRAnimationNativeHelperFunc(orvik::host::CalCurveValueByTimeFunc calCurveValueByTime,
                                             orvik::host::CombineCurveFunc combineCurve,
                                             orvik::host::ConvertPointsToCurveFunc convertPointsToCurve,
                                             orvik::host::CreateBounceCurveFunc createBounceCurve) {
    HostEnvironment::NativeBridge().ZRAnimationNativeHelperFunc(calCurveValueByTime, combineCurve, convertPointsToCurve,
                                                                createBounceCurve);
}

void CallNative::ZRCubeFileHelperFunc(orvik::host::ConvertCubeToLocalLut64Func callBack1) {
    HostEnvironment::NativeBridge().ZRCubeFileHelperFunc(callBack1);
}

void CallNative::OnTextureExported(std::span<const std::uint8_t> buffer, int /*texWidth*/, int /*texHeight*/,
                                   orvik::gpu::RenderTextureFormat /*textureFormat*/, double /*timestamp*/) {
    // The check must come before the cast to 32 bits: 2147483647 bytes still pass, while one byte
    // more would turn into a negative length.
    if (buffer.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("CallNative::OnTextureExported: a frame of " + std::to_string(buffer.size()) +
                                " bytes does not fit the 32-bit length of OnFrameBufferAvailable");
    }
    HostEnvironment::NativeBridge().OnFrameBufferAvailable(buffer.data(), static_cast<std::int32_t>(buffer.size()));
}

// ---- Render events ----------------------------------------------------------------------------------

void CallNative::DoEditGLRender(std::int32_t eventId) {
    if (eventId == static_cast<std::int32_t>(NativeEvent::REPORT_FINAL_TEXTURE))
        ZRPlainLog::Log("DoEditGLRender eventId: " + ZRLogger::Format(eventId));
    // Fetched before any GL call, so a missing function throws while the cached state is still
    // untouched.
    const auto fn = GetRenderEventFunc();
    // The host's function can change GL state without the engine's cache knowing. Dropping the
    // cache on both sides keeps the engine from skipping a state change because of an outdated
    // value.
    orvik::gpu::GL::InvalidateState();
    orvik::gpu::GL::IssuePluginEvent(fn, eventId);
    orvik::gpu::GL::InvalidateState();
}

// ---- OpenGL extensions ------------------------------------------------------------------------------

std::unordered_map<std::string, bool>& CallNative::glExtensionDict() {
    static std::unordered_map<std::string, bool> dict;
    return dict;
}

bool CallNative::CheckIfSupportGLExtension(std::string_view extension) {
    // Has to come before the lookup: an empty host answer, or two spaces in a row, puts an empty
    // name in the map, and an empty query would then match it.
    if (extension.empty()) return false;
    auto& dict = glExtensionDict();
    // An empty map means the host has not been asked yet. One pass stores at least one name, even
    // for an empty text, so the loop body runs once and later calls go straight to the lookup.
    while (dict.empty()) {
        const HostString answer = GetGLExtensionString();
        const std::string text = answer.value_or(std::string());
        ZRPlainLog::Log("获取到GLExtension:" + text);
        std::size_t begin = 0;
        while (true) {
            const std::size_t space = text.find(' ', begin);
            const std::string_view piece =
                std::string_view(text).substr(begin, space == std::string::npos ? std::string::npos : space - begin);
            // Names are stored in lower case because the query is lowered too: "GL_A GL_B" gives
            // "gl_a" and "gl_b". Only the presence of a key counts, and try_emplace ignores
            // repeated names.
            dict.try_emplace(ToLowerInvariant(piece), true);
            if (space == std::string::npos) break;
            begin = space + 1;
        }
    }
    return dict.find(ToLowerInvariant(extension)) != dict.end();
}

void CallNative::ResetForShutdown() {
    // After this the next use starts afresh: GetRenderEventFunc asks the host for its function
    // again and CheckIfSupportGLExtension refills the map.
    g_renderEventFunc.store(nullptr, std::memory_order_release);
    glExtensionDict().clear();
    jc_ = nullptr;
    methodId_ = 0;
}
