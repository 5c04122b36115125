#pragma once
// A host that records every call the engine makes, for tests and the command-line host.
//
// Every host method appends one HostEvent (the method name, its arguments by name, the calling
// thread) to a thread-safe list; WaitFor() blocks until a predicate over the list holds. The queries
// answer from configurable values. The message entry received through OnZRMessageHandlerInitialized
// is kept, and SendFromHostThread() enters texts through it from a dedicated host thread (in order).
// Bytes of OnFrameBufferAvailable are copied during the call, since the engine reuses its buffer.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/host/HostInterfaces.h"
#include "platform/host/StandInFrameAnalysis.h"
#include "platform/video/VideoDecoderPool.h"

namespace orvik::gpu {
class RenderTexture;
}

namespace orvik::host {

struct HostEvent {
    std::size_t index = 0;  // position in the recording, from 0
    std::string kind;       // the host method ("onMethodCompleted", "OnFrameBufferAvailable", "renderEvent", ...)
    nlohmann::ordered_json args = nlohmann::ordered_json::object();  // arguments by name; null texts are JSON null
    std::thread::id thread;                          // the thread the engine called on
    std::shared_ptr<const std::vector<uint8_t>> bytes;  // OnFrameBufferAvailable: a copy of the frame (if kept)

    // The named argument as a text; std::nullopt when it is null or absent.
    HostString Text(std::string_view name) const;
};

// The four curve services and the cube conversion the engine registered, if any.
struct RegisteredNativeHelpers {
    CalCurveValueByTimeFunc calCurveValueByTime = nullptr;
    CombineCurveFunc combineCurve = nullptr;
    ConvertPointsToCurveFunc convertPointsToCurve = nullptr;
    CreateBounceCurveFunc createBounceCurve = nullptr;
    ConvertCubeToLocalLut64Func convertCubeToLocalLut64 = nullptr;
    CreateBridgeTextureFunc createBridgeTexture = nullptr;
};

class RecordingHost : public EngineStatusCallback,
                      public EngineMethodCallback,
                      public EngineNativeCall,
                      public EngineInterface,
                      public EngineNativeBridge,
                      public FrameAnalysisLibrary {
public:
    using LayerJsonProvider = std::function<HostString(const HostString& guid, int32_t type)>;
    using TextProvider = std::function<HostString()>;
    // Called after each event is recorded, in recording order, serialised. `data`/`length` are the
    // engine's frame bytes for OnFrameBufferAvailable (valid during the call), else null/0.
    // A listener must not call host methods that record events.
    using Listener = std::function<void(const HostEvent& event, const uint8_t* data, std::size_t length)>;

    RecordingHost();
    ~RecordingHost() override;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // ---- answers ----
    // Layer JSON: the provider when set, else the map by guid, else "" (empty text).
    void SetLayerJson(const std::string& guid, HostString json);
    void SetLayerJsonProvider(LayerJsonProvider provider);
    void SetGLExtensionString(HostString text);      // default ""
    void SetGLExtensionProvider(TextProvider provider);  // overrides the fixed text when set
    void SetVideoSeekAnswer(bool answer);            // default false
    void SetVideoSourceDescription(HostString text); // default ""
    // Answers "reportVideoDecoderSeek" by decoding for real (FFmpeg, one open decoder per video):
    // video paths relative to `rootFolder` (or absolute ones inside it) are decoded into the
    // engine's texture; a path leading outside the folder is refused. The recorded event then
    // carries "error" with the failure's message when the answer is false. The clean-up of a
    // video path closes its decoder. Without this call the canned SetVideoSeekAnswer applies.
    void EnableVideoDecoding(const std::filesystem::path& rootFolder);
    void DisableVideoDecoding();
    // The decoders (null unless decoding is enabled), for inspection on the engine's thread.
    orvik::video::VideoDecoderPool* videoDecoders() const;
    // Opt-in: with video decoding enabled, the kept NativeVideoDecoderInit and
    // NativeVideoDecoderSeekFrame requests are answered by decoding for real when answered
    // (AnswerPendingNativeRequests, on the engine's main thread with its GL context): the init
    // callback gets the video's frame count, rate and size (frameCount 0 when it cannot be
    // opened), the seek callback a host-owned texture holding the frame at the requested size
    // (the video's size for a side below 1), which stays valid until the next seek or clean-up of
    // that path. Off by default: the requests are answered with empty records.
    void SetNativeVideoDecoding(bool enabled);
    void SetKeepFrameBytes(bool keep);               // default true
    void SetListener(Listener listener);

    // ---- recording ----
    std::vector<HostEvent> Events() const;
    std::vector<HostEvent> EventsOf(std::string_view kind) const;
    std::size_t CountOf(std::string_view kind) const;
    // Waits until pred(events) holds; false on timeout.
    bool WaitFor(const std::function<bool(const std::vector<HostEvent>&)>& pred,
                 std::chrono::milliseconds timeout) const;
    void ClearEvents();

    // ---- message entry ----
    ZRMessageEntry MessageEntry() const;
    bool WaitForMessageEntry(std::chrono::milliseconds timeout) const;
    // Calls the entry on the calling thread. Throws HostError when the engine has not registered it.
    void SendFromCurrentThread(const HostString& text);
    // Queues the text for the host thread, which calls the entry with it (texts keep their order).
    // Throws HostError when the engine has not registered the entry.
    void SendFromHostThread(HostString text);
    // Blocks until the host thread has entered every queued text.
    void WaitForHostThreadIdle();
    // The host thread's id (starts the thread when it is not running yet).
    std::thread::id HostThreadId();

    RegisteredNativeHelpers NativeHelpers() const;

    // The frame analyses of library "xxxxxSO" go to this stand-in (each call is also recorded
    // here as an event); tests set its fixtures and complete its requests one by one.
    StandInFrameAnalysis& frameAnalysis() const;

    // Answers every pending request of the library "xxxxxSO": the frame analyses through the
    // stand-in (status 2 cancels them, any other status delivers its fixtures, empty unless set),
    // then the video-decoder requests (their callbacks have no status). Call on the engine's main
    // thread. Returns how many were answered.
    std::size_t AnswerPendingNativeRequests(int32_t statusCode = 0);
    std::size_t PendingNativeRequestCount() const;

    // ---- host interfaces ----
    void onEngineInitialized() override;

    void onEngineError(const HostString& errorMsg) override;
    void onMethodCompleted(const HostString& completed, const HostString& result, bool hasException) override;
    void onTextureRenderEnd(int64_t texture) override;
    bool reportVideoDecoderSeek(const HostString& videoPath, double time, int32_t texture, int32_t width,
                                int32_t height) override;
    HostString getRenderLayerJsonData(const HostString& guid, int32_t type) override;
    HostString getGLExtensionString() override;
    HostString getVideoSourceDescription(const HostString& effectID, const HostString& param,
                                         const HostString& fileValue) override;
    void onParameterObserverCallback(const HostString& parasJson) override;
    void onLayerBoundingObserverCallback(const HostString& parasJson) override;

    void SetInputTex(const HostString& textureHandle) override;
    void SetOutputTex(int64_t textureHandle) override;

    void OnZRMessageHandlerInitialized(ZRMessageEntry entry) override;
    RenderEventFunc GetRenderEventFunc() override;

    void OnFrameBufferAvailable(const uint8_t* data, int32_t length) override;
    void ZRAnimationNativeHelperFunc(CalCurveValueByTimeFunc calCurveValueByTime, CombineCurveFunc combineCurve,
                                     ConvertPointsToCurveFunc convertPointsToCurve,
                                     CreateBounceCurveFunc createBounceCurve) override;
    void ZRCubeFileHelperFunc(ConvertCubeToLocalLut64Func callBack1) override;

    void NativeFaceDetect(uint64_t texture, int32_t width, int32_t height, void* context,
                          NativeFacesCallback callback) override;
    void NativeBodyPosture(uint64_t texture, int32_t width, int32_t height, void* context,
                           NativeArrayDataCallback callback) override;
    void NativeCornerDetect(uint64_t texture, int32_t width, int32_t height, int32_t maxCount, double quality,
                            double mindistance, double blockSize, void* context,
                            NativeArrayDataCallback callback) override;
    void NativeEntityRecognize(uint64_t texture, int32_t width, int32_t height, void* context,
                               NativeTextureArrayCallback callback) override;
    void NativePersonMasking(uint64_t texture, int32_t width, int32_t height, void* context,
                             NativeTextureCallback callback) override;
    void NativeSegmentCommon(uint64_t texture, int32_t width, int32_t height, void* context,
                             NativeTextureCallback callback) override;
    void NativeSegmentHair(uint64_t texture, int32_t width, int32_t height, void* context,
                           NativeSegmentHairCallback callback) override;
    void NativeSegmentSimilar(uint64_t texture, uint64_t mask, void* context, NativeTextureCallback callback) override;
    void ZRBridgeTextureManagerInit(CreateBridgeTextureFunc createTextureHandle) override;

    void NativeVideoDecoderInit(const HostString& videoPath, void* context, NativeVideoInitCallback callback) override;
    void NativeVideoDecoderSeekFrame(const HostString& videoPath, int64_t targetFrameIndex, int32_t requestFrameWidth,
                                     int32_t requestFrameHeight, void* context,
                                     NativeVideoSeekCallback callback) override;
    void NativeVideoDecoderCleanup(const HostString& videoPath) override;

private:
    void record(std::string kind, nlohmann::ordered_json args, const uint8_t* data = nullptr, std::size_t length = 0);
    void addPending(std::function<void(int32_t)> answer);
    void startHostThreadLocked();
    void hostThreadMain();
    static void renderEventTrampoline(int32_t eventId);

    // recording
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<HostEvent> events_;
    std::size_t nextIndex_ = 0;
    std::mutex listenerMutex_;  // serialises record + listener so listeners see recording order
    Listener listener_;

    // answers (guarded by mutex_)
    std::map<std::string, HostString> layerJson_;
    LayerJsonProvider layerJsonProvider_;
    HostString glExtensions_ = std::string();
    TextProvider glExtensionProvider_;
    bool videoSeekAnswer_ = false;
    HostString videoSourceDescription_ = std::string();
    bool keepFrameBytes_ = true;

    // real video decoding (guarded by videoMutex_; decoding runs outside mutex_)
    mutable std::mutex videoMutex_;
    std::unique_ptr<orvik::video::VideoDecoderPool> videoDecoders_;
    bool nativeVideoDecoding_ = false;
    std::map<std::string, std::shared_ptr<orvik::gpu::RenderTexture>> nativeVideoFrames_;  // host-owned frames by path
    struct NativeInitAnswer {
        int64_t frameCount = 0;
        double frameRate = 0.0;
        int32_t width = 0;
        int32_t height = 0;
    };
    NativeInitAnswer answerNativeInit(const std::string& path);
    ZRBridgeTextureDescription answerNativeSeek(const std::string& path, int64_t index, int32_t width, int32_t height);

    // registrations (guarded by mutex_)
    ZRMessageEntry entry_ = nullptr;
    RegisteredNativeHelpers helpers_;
    std::vector<std::function<void(int32_t)>> pending_;  // video-decoder requests
    std::unique_ptr<StandInFrameAnalysis> frameAnalysis_;

    // host thread
    std::mutex hostMutex_;
    std::condition_variable hostCv_;
    std::deque<HostString> hostQueue_;
    std::size_t hostBusy_ = 0;
    bool hostStop_ = false;
    std::thread hostThread_;
};

}  // namespace orvik::host
