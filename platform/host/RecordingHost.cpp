#include "platform/host/RecordingHost.h"

#include <cmath>

#include "platform/gpu/Texture.h"
#include "platform/video/VideoFileDecoder.h"

#include <atomic>

namespace orvik::host {
namespace {

// Keeps a null text apart from an empty one in the recorded arguments: std::nullopt becomes JSON
// null, an empty string becomes "".
nlohmann::ordered_json text(const HostString& s) { return s ? nlohmann::ordered_json(*s) : nlohmann::ordered_json(nullptr); }

// The host whose render-event function the engine asked for last (a C function pointer has no context).
std::atomic<RecordingHost*> g_renderEventHost{nullptr};

}  // namespace

// Numbers and booleans give std::nullopt as well, not their printed form: Text("type") on a
// getRenderLayerJsonData event finds an integer and returns nothing. Read such arguments from args
// directly.
HostString HostEvent::Text(std::string_view name) const {
    auto it = args.find(std::string(name));
    if (it == args.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

RecordingHost::RecordingHost() : frameAnalysis_(std::make_unique<StandInFrameAnalysis>()) {}

RecordingHost::~RecordingHost() {
    RecordingHost* self = this;
    // Clears the global only while it still points at this host. If another host asked for the
    // render-event function later, the exchange fails and that host keeps receiving the events.
    g_renderEventHost.compare_exchange_strong(self, nullptr);
    {
        std::lock_guard lock(hostMutex_);
        hostStop_ = true;
    }
    hostCv_.notify_all();
    // The host thread leaves its loop only once the queue is empty, so this join also waits until
    // the texts still queued have been handed to the engine. The thread does not exist if nothing
    // was ever sent through it.
    if (hostThread_.joinable()) hostThread_.join();
}

// ---- configuration ----

void RecordingHost::SetLayerJson(const std::string& guid, HostString json) {
    std::lock_guard lock(mutex_);
    layerJson_[guid] = std::move(json);
}
// An empty provider switches back to the map filled by SetLayerJson(), whose entries are kept
// while a provider is set.
void RecordingHost::SetLayerJsonProvider(LayerJsonProvider provider) {
    std::lock_guard lock(mutex_);
    layerJsonProvider_ = std::move(provider);
}
void RecordingHost::SetGLExtensionString(HostString text) {
    std::lock_guard lock(mutex_);
    glExtensions_ = std::move(text);
}
void RecordingHost::SetGLExtensionProvider(TextProvider provider) {
    std::lock_guard lock(mutex_);
    glExtensionProvider_ = std::move(provider);
}
void RecordingHost::SetVideoSeekAnswer(bool answer) {
    std::lock_guard lock(mutex_);
    videoSeekAnswer_ = answer;
}
void RecordingHost::SetVideoSourceDescription(HostString text) {
    std::lock_guard lock(mutex_);
    videoSourceDescription_ = std::move(text);
}
// Calling this again replaces the pool, which drops the previous one together with its decoders.
void RecordingHost::EnableVideoDecoding(const std::filesystem::path& rootFolder) {
    std::lock_guard lock(videoMutex_);
    videoDecoders_ = std::make_unique<orvik::video::VideoDecoderPool>(orvik::video::VideoDecoderPool::FolderResolver(rootFolder));
}
void RecordingHost::DisableVideoDecoding() {
    std::lock_guard lock(videoMutex_);
    videoDecoders_.reset();
}
// The flag is read when a parked request is answered, not when the engine issues it, so switching
// it on also affects requests that are already pending.
void RecordingHost::SetNativeVideoDecoding(bool enabled) {
    std::lock_guard lock(videoMutex_);
    nativeVideoDecoding_ = enabled;
}

// Builds the answer for a parked init request. A result with frameCount 0 stands for every
// failure: decoding switched off, an empty path, a file that does not decode, or a stream without
// a positive rate and duration. videoMutex_ stays held during the decode, so other video calls
// wait.
RecordingHost::NativeInitAnswer RecordingHost::answerNativeInit(const std::string& path) {
    NativeInitAnswer answer;
    std::lock_guard video(videoMutex_);
    if (!nativeVideoDecoding_ || !videoDecoders_ || path.empty()) return answer;
    try {
        // The picture itself is not used; decoding a tiny 2 x 2 frame at time 0 makes the pool
        // hold an open decoder, which Find() can then return.
        videoDecoders_->Decode(path, 0.0, 2, 2);  // opens the file
        const orvik::video::VideoFileDecoder* decoder = videoDecoders_->Find(path);
        if (!decoder) return answer;
        const orvik::video::VideoStreamInfo& info = decoder->info();
        if (info.frameRate <= 0.0 || info.duration <= 0.0) return answer;
        // Rounds instead of truncating because the product often lands just below a whole number:
        // 2.002 s at 29.97 frames per second is 59.99994, which gives 60 frames and not 59.
        answer.frameCount = std::llround(info.duration * info.frameRate);
        answer.frameRate = info.frameRate;
        answer.width = info.width;
        answer.height = info.height;
    } catch (const std::exception&) {
        answer = NativeInitAnswer{};  // reported as a video that did not open
    }
    return answer;
}

// Decodes one frame into a texture owned by this host and describes it. Failures return an
// all-zero description instead of throwing, since the caller passes the result straight to the
// engine's callback. It creates and fills GPU textures, so it has to run where the GL context is
// current.
ZRBridgeTextureDescription RecordingHost::answerNativeSeek(const std::string& path, int64_t index, int32_t width,
                                                           int32_t height) {
    std::lock_guard video(videoMutex_);
    if (!nativeVideoDecoding_ || !videoDecoders_ || path.empty() || index < 0) return ZRBridgeTextureDescription{};
    try {
        videoDecoders_->Decode(path, 0.0, 2, 2);  // opens the file when needed
        const orvik::video::VideoFileDecoder* decoder = videoDecoders_->Find(path);
        if (!decoder || decoder->info().frameRate <= 0.0) return ZRBridgeTextureDescription{};
        const orvik::video::VideoStreamInfo info = decoder->info();
        // One side below 1 replaces both sides: a request for 640 x 0 on a 1920 x 1080 video
        // yields 1920 x 1080, not a mix of the two.
        if (width < 1 || height < 1) {
            width = info.width;
            height = info.height;
        }
        // There is one texture per path. A seek of the same size draws over the earlier picture,
        // and a seek of another size replaces the texture object, so a handle from an earlier
        // answer must not be used after the next seek on that path.
        auto& frame = nativeVideoFrames_[path];
        if (!frame || frame->width() != width || frame->height() != height) {
            frame = orvik::gpu::RenderTexture::Make(width, height, 0, orvik::gpu::RenderTextureFormat::ARGB32, 1,
                                                    "RecordingHostVideoFrame");
            frame->Create();
        }
        // Aims at the middle of the frame, so that a small rounding error cannot select its
        // neighbour. At 25 frames per second, index 10 covers 0.40 to 0.44 s and the time asked
        // for is 0.42 s.
        const double time = (static_cast<double>(index) + 0.5) / info.frameRate;
        if (!videoDecoders_->DecodeInto(path, time, frame->GetNativeTexturePtr(), width, height)) {
            return ZRBridgeTextureDescription{};
        }
        ZRBridgeTextureDescription d{};
        d.texture = static_cast<uint64_t>(frame->GetNativeTexturePtr());
        d.width = width;
        d.height = height;
        return d;
    } catch (const std::exception&) {
        return ZRBridgeTextureDescription{};
    }
}

// The lock covers only the reading of the pointer, not the use of the pool. The pointer dangles
// once decoding is disabled or enabled again.
orvik::video::VideoDecoderPool* RecordingHost::videoDecoders() const {
    std::lock_guard lock(videoMutex_);
    return videoDecoders_.get();
}
void RecordingHost::SetKeepFrameBytes(bool keep) {
    std::lock_guard lock(mutex_);
    keepFrameBytes_ = keep;
}
// Waits for a listener call that is in progress, so once this returns the old listener is no
// longer running. For the same reason a listener must not call it: it would wait for itself.
void RecordingHost::SetListener(Listener listener) {
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
}

// ---- recording ----

void RecordingHost::record(std::string kind, nlohmann::ordered_json args, const uint8_t* data, std::size_t length) {
    // Held until the listener has returned. Without it, two threads could append events 4 and 5 in
    // order and still reach the listener as 5, 4. The mutex is not recursive, so a listener that
    // records another event would deadlock here.
    std::lock_guard order(listenerMutex_);
    HostEvent copy;
    {
        std::lock_guard lock(mutex_);
        HostEvent e;
        e.index = nextIndex_++;
        e.kind = std::move(kind);
        e.args = std::move(args);
        e.thread = std::this_thread::get_id();
        // The list and the listener's copy of the event share this one buffer through the pointer,
        // so a frame is copied once. Events without data, or recorded while keeping is off, have a
        // null pointer here, not an empty vector.
        if (data && keepFrameBytes_) e.bytes = std::make_shared<const std::vector<uint8_t>>(data, data + length);
        events_.push_back(e);
        if (listener_) copy = std::move(e);
    }
    // Waiters are woken before the listener runs, so WaitFor() can return while the listener is
    // still handling the same event.
    changed_.notify_all();
    if (listener_) listener_(copy, data, length);
}

std::vector<HostEvent> RecordingHost::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<HostEvent> RecordingHost::EventsOf(std::string_view kind) const {
    std::lock_guard lock(mutex_);
    std::vector<HostEvent> out;
    for (const HostEvent& e : events_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::size_t RecordingHost::CountOf(std::string_view kind) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const HostEvent& e : events_) n += e.kind == kind ? 1 : 0;
    return n;
}

// The predicate is tested before the first wait, so a condition that already holds returns at
// once. It runs with mutex_ held: it must look only at the list it is given, because calling
// Events() or CountOf() from inside it would deadlock.
bool RecordingHost::WaitFor(const std::function<bool(const std::vector<HostEvent>&)>& pred,
                            std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return pred(events_); });
}

// Numbering goes on after a clear: if events 0 to 4 are removed, the next one has index 5 and sits
// at position 0 of the list. Do not use an index to address the vector after a clear.
void RecordingHost::ClearEvents() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

// ---- message entry ----

ZRMessageEntry RecordingHost::MessageEntry() const {
    std::lock_guard lock(mutex_);
    return entry_;
}

// Relies on the notification sent by record(), since registering the entry is followed by an
// event. It returns at once if the entry is already there.
bool RecordingHost::WaitForMessageEntry(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return entry_ != nullptr; });
}

// The entry is copied out and called without a lock, because the engine may call back into this
// host during the message and record events. A null text is passed on as a null pointer, not as
// "".
void RecordingHost::SendFromCurrentThread(const HostString& text) {
    ZRMessageEntry entry = MessageEntry();
    if (!entry) throw HostError("cannot send a message: the engine has not registered its message entry");
    entry(text ? text->c_str() : nullptr);
}

void RecordingHost::SendFromHostThread(HostString text) {
    // Checked here so that the error reaches the caller. The host thread reads the entry again
    // when it sends, and drops the text if the entry has become null by then.
    if (!MessageEntry()) throw HostError("cannot send a message: the engine has not registered its message entry");
    {
        std::lock_guard lock(hostMutex_);
        startHostThreadLocked();
        hostQueue_.push_back(std::move(text));
    }
    hostCv_.notify_all();
}

// An empty queue is not enough, since the last text leaves the queue before it is entered;
// hostBusy_ covers that gap. Calling this from within a message on the host thread would never
// return, as that message itself keeps the count at 1.
void RecordingHost::WaitForHostThreadIdle() {
    std::unique_lock lock(hostMutex_);
    hostCv_.wait(lock, [&] { return hostQueue_.empty() && hostBusy_ == 0; });
}

std::thread::id RecordingHost::HostThreadId() {
    std::lock_guard lock(hostMutex_);
    startHostThreadLocked();
    return hostThread_.get_id();
}

// The caller must hold hostMutex_, which keeps two callers from both starting a thread. The new
// thread blocks on the same mutex until the caller lets go.
void RecordingHost::startHostThreadLocked() {
    if (!hostThread_.joinable()) hostThread_ = std::thread([this] { hostThreadMain(); });
}

// Takes one text at a time, which preserves their order, and calls the engine with hostMutex_
// released so that further texts can be queued meanwhile, even from inside the message.
void RecordingHost::hostThreadMain() {
    std::unique_lock lock(hostMutex_);
    for (;;) {
        hostCv_.wait(lock, [&] { return hostStop_ || !hostQueue_.empty(); });
        if (hostQueue_.empty()) return;  // stopping with nothing left to send
        HostString text = std::move(hostQueue_.front());
        hostQueue_.pop_front();
        ++hostBusy_;
        lock.unlock();
        if (ZRMessageEntry entry = MessageEntry()) entry(text ? text->c_str() : nullptr);
        lock.lock();
        --hostBusy_;
        // The same condition variable serves this loop and WaitForHostThreadIdle(); notify_all
        // makes sure the idle waiters are reached too.
        hostCv_.notify_all();
    }
}

RegisteredNativeHelpers RecordingHost::NativeHelpers() const {
    std::lock_guard lock(mutex_);
    return helpers_;
}

// ---- pending native requests ----

void RecordingHost::addPending(std::function<void(int32_t)> answer) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(answer));
}

StandInFrameAnalysis& RecordingHost::frameAnalysis() const { return *frameAnalysis_; }

std::size_t RecordingHost::AnswerPendingNativeRequests(int32_t statusCode) {
    const std::size_t analyses =
        statusCode == 2 ? frameAnalysis_->CancelAll() : frameAnalysis_->DeliverAll(statusCode);
    std::vector<std::function<void(int32_t)>> answers;
    {
        std::lock_guard lock(mutex_);
        // Emptying the list before calling anything lets callbacks add requests without
        // deadlocking or disturbing the loop. Those new requests stay pending for the next call
        // and are not in the returned count.
        answers.swap(pending_);
    }
    for (auto& answer : answers) answer(statusCode);  // callbacks may issue new requests
    return analyses + answers.size();
}

// The two counts are read one after the other under different locks, so the sum is exact only
// while no other thread issues or answers requests.
std::size_t RecordingHost::PendingNativeRequestCount() const {
    const std::size_t analyses = frameAnalysis_->PendingCount();
    std::lock_guard lock(mutex_);
    return analyses + pending_.size();
}

// ---- status and method callbacks ----

void RecordingHost::onEngineInitialized() { record("onEngineInitialized", nlohmann::ordered_json::object()); }

void RecordingHost::onEngineError(const HostString& errorMsg) { record("onEngineError", {{"text", text(errorMsg)}}); }

void RecordingHost::onMethodCompleted(const HostString& completed, const HostString& result, bool hasException) {
    record("onMethodCompleted",
           {{"completed", text(completed)}, {"result", text(result)}, {"hasException", hasException}});
}

void RecordingHost::onTextureRenderEnd(int64_t texture) { record("onTextureRenderEnd", {{"texture", texture}}); }

// Decodes into the engine's own texture when a pool exists, otherwise returns the canned answer.
// The event is recorded last because it carries the error text, so whoever sees the event knows
// that the decode has finished.
bool RecordingHost::reportVideoDecoderSeek(const HostString& videoPath, double time, int32_t texture, int32_t width,
                                           int32_t height) {
    bool answer;
    bool decoded = false;
    std::string error;
    {
        std::lock_guard video(videoMutex_);
        if (videoDecoders_) {
            decoded = true;
            // The engine's texture names travel as 32-bit integers; GL names are unsigned.
            const auto handle = static_cast<std::intptr_t>(static_cast<std::uint32_t>(texture));
            answer = videoPath && videoDecoders_->DecodeInto(*videoPath, time, handle, width, height);
            if (!answer) error = videoPath ? videoDecoders_->lastError() : std::string("no video path");
        }
    }
    // The canned answer applies only without a pool. A failed real decode keeps its false,
    // whatever SetVideoSeekAnswer() was given.
    if (!decoded) {
        std::lock_guard lock(mutex_);
        answer = videoSeekAnswer_;
    }
    nlohmann::ordered_json args = {{"videoPath", text(videoPath)},
                                   {"time", time},
                                   {"texture", texture},
                                   {"width", width},
                                   {"height", height}};
    if (!error.empty()) args["error"] = error;
    record("reportVideoDecoderSeek", std::move(args));
    return answer;
}

// The query is recorded before it is answered, so the event is there even if the provider throws.
HostString RecordingHost::getRenderLayerJsonData(const HostString& guid, int32_t type) {
    record("getRenderLayerJsonData", {{"guid", text(guid)}, {"type", type}});
    LayerJsonProvider provider;
    {
        std::lock_guard lock(mutex_);
        if (!layerJsonProvider_) {
            auto it = guid ? layerJson_.find(*guid) : layerJson_.end();
            // A guid that is null or unknown gives the empty text, while a guid stored with a null
            // text gives null.
            return it != layerJson_.end() ? it->second : HostString(std::string());
        }
        provider = layerJsonProvider_;
    }
    return provider(guid, type);  // outside the lock: providers may read files
}

// Works on a copy of the provider called without the lock, so the provider may use this host's
// getters and can be replaced while it runs.
HostString RecordingHost::getGLExtensionString() {
    record("getGLExtensionString", nlohmann::ordered_json::object());
    TextProvider provider;
    {
        std::lock_guard lock(mutex_);
        if (!glExtensionProvider_) return glExtensions_;
        provider = glExtensionProvider_;
    }
    return provider();
}

HostString RecordingHost::getVideoSourceDescription(const HostString& effectID, const HostString& param,
                                                    const HostString& fileValue) {
    record("getVideoSourceDescription",
           {{"effectID", text(effectID)}, {"param", text(param)}, {"fileValue", text(fileValue)}});
    std::lock_guard lock(mutex_);
    return videoSourceDescription_;
}

void RecordingHost::onParameterObserverCallback(const HostString& parasJson) {
    record("onParameterObserverCallback", {{"parasJson", text(parasJson)}});
}

void RecordingHost::onLayerBoundingObserverCallback(const HostString& parasJson) {
    record("onLayerBoundingObserverCallback", {{"parasJson", text(parasJson)}});
}

// ---- native-call class ----

void RecordingHost::SetInputTex(const HostString& textureHandle) {
    record("SetInputTex", {{"texture", text(textureHandle)}});
}

void RecordingHost::SetOutputTex(int64_t textureHandle) { record("SetOutputTex", {{"texture", textureHandle}}); }

// ---- engine-interface ----

void RecordingHost::OnZRMessageHandlerInitialized(ZRMessageEntry entry) {
    {
        std::lock_guard lock(mutex_);
        entry_ = entry;
    }
    record("OnZRMessageHandlerInitialized", {{"entry", entry != nullptr}});
}

// Static because the engine receives a plain function pointer. The event goes to the host that
// asked for the function last, and is ignored when there is none.
void RecordingHost::renderEventTrampoline(int32_t eventId) {
    if (RecordingHost* host = g_renderEventHost.load()) host->record("renderEvent", {{"eventId", eventId}});
}

RenderEventFunc RecordingHost::GetRenderEventFunc() {
    // Set before the pointer is handed out, so the first render event already finds its host. With
    // two hosts, the later caller also receives events raised through the pointer the earlier one
    // obtained, as both pointers are the same.
    g_renderEventHost.store(this);
    record("GetRenderEventFunc", nlohmann::ordered_json::object());
    return &RecordingHost::renderEventTrampoline;
}

// ---- EngineNativeBridge ----

void RecordingHost::OnFrameBufferAvailable(const uint8_t* data, int32_t length) {
    // A negative length must not reach the size_t conversion, where -1 would become a huge count.
    // The event keeps the length as received, so a null buffer with length 100 is recorded as 100
    // but without bytes.
    const std::size_t n = (data && length > 0) ? static_cast<std::size_t>(length) : 0;
    record("OnFrameBufferAvailable", {{"length", length}}, n ? data : nullptr, n);
}

// The four pointers change together under one lock, so NativeHelpers() never returns a mix of two
// registrations. A later call overwrites them, also with null. The event notes only which ones
// were present.
void RecordingHost::ZRAnimationNativeHelperFunc(CalCurveValueByTimeFunc calCurveValueByTime,
                                                CombineCurveFunc combineCurve,
                                                ConvertPointsToCurveFunc convertPointsToCurve,
                                                CreateBounceCurveFunc createBounceCurve) {
    {
        std::lock_guard lock(mutex_);
        helpers_.calCurveValueByTime = calCurveValueByTime;
        helpers_.combineCurve = combineCurve;
        helpers_.convertPointsToCurve = convertPointsToCurve;
        helpers_.createBounceCurve = createBounceCurve;
    }
    record("ZRAnimationNativeHelperFunc",
           {{"calCurveValueByTime", calCurveValueByTime != nullptr},
            {"combineCurve", combineCurve != nullptr},
            {"convertPointsToCurve", convertPointsToCurve != nullptr},
            {"createBounceCurve", createBounceCurve != nullptr}});
}

void RecordingHost::ZRCubeFileHelperFunc(ConvertCubeToLocalLut64Func callBack1) {
    {
        std::lock_guard lock(mutex_);
        helpers_.convertCubeToLocalLut64 = callBack1;
    }
    record("ZRCubeFileHelperFunc", {{"callBack1", callBack1 != nullptr}});
}

// ---- xxxxxSO ----

namespace {
nlohmann::ordered_json textureArgs(uint64_t texture, int32_t width, int32_t height) {
    return {{"texture", texture}, {"width", width}, {"height", height}};
}
}  // namespace

void RecordingHost::NativeFaceDetect(uint64_t texture, int32_t width, int32_t height, void* context,
                                     NativeFacesCallback callback) {
    record("NativeFaceDetect", textureArgs(texture, width, height));
    frameAnalysis_->NativeFaceDetect(texture, width, height, context, callback);
}

void RecordingHost::NativeBodyPosture(uint64_t texture, int32_t width, int32_t height, void* context,
                                      NativeArrayDataCallback callback) {
    record("NativeBodyPosture", textureArgs(texture, width, height));
    frameAnalysis_->NativeBodyPosture(texture, width, height, context, callback);
}

void RecordingHost::NativeCornerDetect(uint64_t texture, int32_t width, int32_t height, int32_t maxCount,
                                       double quality, double mindistance, double blockSize, void* context,
                                       NativeArrayDataCallback callback) {
    // The arguments are kept in insertion order, so the shared texture fields come first and the
    // detection settings follow.
    nlohmann::ordered_json args = textureArgs(texture, width, height);
    args["maxCount"] = maxCount;
    args["quality"] = quality;
    args["mindistance"] = mindistance;
    args["blockSize"] = blockSize;
    record("NativeCornerDetect", std::move(args));
    frameAnalysis_->NativeCornerDetect(texture, width, height, maxCount, quality, mindistance, blockSize, context,
                                       callback);
}

void RecordingHost::NativeEntityRecognize(uint64_t texture, int32_t width, int32_t height, void* context,
                                          NativeTextureArrayCallback callback) {
    record("NativeEntityRecognize", textureArgs(texture, width, height));
    frameAnalysis_->NativeEntityRecognize(texture, width, height, context, callback);
}

void RecordingHost::NativePersonMasking(uint64_t texture, int32_t width, int32_t height, void* context,
                                        NativeTextureCallback callback) {
    record("NativePersonMasking", textureArgs(texture, width, height));
    frameAnalysis_->NativePersonMasking(texture, width, height, context, callback);
}

void RecordingHost::NativeSegmentCommon(uint64_t texture, int32_t width, int32_t height, void* context,
                                        NativeTextureCallback callback) {
    record("NativeSegmentCommon", textureArgs(texture, width, height));
    frameAnalysis_->NativeSegmentCommon(texture, width, height, context, callback);
}

void RecordingHost::NativeSegmentHair(uint64_t texture, int32_t width, int32_t height, void* context,
                                      NativeSegmentHairCallback callback) {
    record("NativeSegmentHair", textureArgs(texture, width, height));
    frameAnalysis_->NativeSegmentHair(texture, width, height, context, callback);
}

void RecordingHost::NativeSegmentSimilar(uint64_t texture, uint64_t mask, void* context,
                                         NativeTextureCallback callback) {
    record("NativeSegmentSimilar", {{"texture", texture}, {"mask", mask}});
    frameAnalysis_->NativeSegmentSimilar(texture, mask, context, callback);
}

void RecordingHost::ZRBridgeTextureManagerInit(CreateBridgeTextureFunc createTextureHandle) {
    {
        std::lock_guard lock(mutex_);
        helpers_.createBridgeTexture = createTextureHandle;
    }
    record("ZRBridgeTextureManagerInit", {{"createTextureHandle", createTextureHandle != nullptr}});
    frameAnalysis_->ZRBridgeTextureManagerInit(createTextureHandle);
}

void RecordingHost::NativeVideoDecoderInit(const HostString& videoPath, void* context,
                                           NativeVideoInitCallback callback) {
    record("NativeVideoDecoderInit", {{"videoPath", text(videoPath)}});
    // Without a callback the request is only recorded; it does not become pending and is not
    // counted.
    if (callback) {
        // The description hands out a raw pointer into this string. Shared ownership in the stored
        // function keeps it alive during the callback, but the receiver must copy the path if it
        // needs it later.
        auto path = std::make_shared<std::string>(videoPath.value_or(std::string()));
        // The status is ignored, so even a call with status 2, which cancels the analyses, gives
        // video requests their normal answer.
        addPending([=, this](int32_t) {
            NativeVideoSourceDescription d{};  // frameCount 0: the video did not open
            const NativeInitAnswer answer = answerNativeInit(*path);
            d.frameCount = answer.frameCount;
            d.frameRate = answer.frameRate;
            d.frameWidth = answer.width;
            d.frameHeight = answer.height;
            d.videoPath = path->c_str();
            callback(context, d);
        });
    }
}

void RecordingHost::NativeVideoDecoderSeekFrame(const HostString& videoPath, int64_t targetFrameIndex,
                                                int32_t requestFrameWidth, int32_t requestFrameHeight, void* context,
                                                NativeVideoSeekCallback callback) {
    record("NativeVideoDecoderSeekFrame", {{"videoPath", text(videoPath)},
                                           {"targetFrameIndex", targetFrameIndex},
                                           {"requestFrameWidth", requestFrameWidth},
                                           {"requestFrameHeight", requestFrameHeight}});
    if (callback) {
        auto path = std::make_shared<std::string>(videoPath.value_or(std::string()));
        // The decode happens when the request is answered, on the thread that answers it, and uses
        // whatever decoding settings apply then.
        addPending([=, this](int32_t) {
            callback(context, answerNativeSeek(*path, targetFrameIndex, requestFrameWidth, requestFrameHeight));
        });
    }
}

void RecordingHost::NativeVideoDecoderCleanup(const HostString& videoPath) {
    {
        std::lock_guard video(videoMutex_);
        if (videoDecoders_ && videoPath) videoDecoders_->Close(*videoPath);
        // Drops the host's texture for this path even if decoding has been disabled since, which
        // ends the validity of the handle from the last seek. Requests still pending for the path
        // are not removed and go through the normal decode when answered.
        if (videoPath) nativeVideoFrames_.erase(*videoPath);
    }
    record("NativeVideoDecoderCleanup", {{"videoPath", text(videoPath)}});
}

}  // namespace orvik::host
