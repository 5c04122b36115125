/*
 * Turns the host's callback-based video decoder into awaitable tasks. Prepare and SeekFrame each
 * put a completion source into a static table, hand its number to the host as the context, and
 * suspend until the matching static callback completes it. Prepare has to come first, because it
 * makes the output texture and stores the path that SeekFrame needs. After the wait, both test the
 * alive token before they touch a member. Frames are drawn into one reused output texture, so a
 * later seek overwrites the picture returned by an earlier one.
 */
#include "native/video/ZRVideoSourceiOS.h"

#include <map>
#include <stdexcept>

#include "common/CallNative.h"
#include "common/TextureExtension.h"
#include "native/bridge/ZRBridgeTextureManager.h"
#include "native/records/NativeRecords.h"
#include "platform/gpu/Graphics.h"
#include "platform/host/HostEnvironment.h"
#include "platform/tasks/CompletionSource.h"

namespace ZRCoreRender {

namespace video_source_ios_detail {

// Waiting requests by context number. Numbers are never reused, so a stale context finds nothing.
template <class T>
class PendingTable {
public:
    // The first number is 1, so a null context names no request. The result is a number in pointer
    // form and must never be dereferenced.
    void* Add(orvik::CompletionSource<T> source) {
        const std::uintptr_t id = ++next_;
        waiting_.emplace(id, std::move(source));
        return reinterpret_cast<void*>(id);
    }
    // Finishes and forgets the request the context names; false when it names none.
    bool Complete(void* context, T value) {
        auto it = waiting_.find(reinterpret_cast<std::uintptr_t>(context));
        if (it == waiting_.end()) return false;
        // The entry is taken out before the result is set: if that resumes the waiting coroutine
        // at once, it may add a new request to this same table.
        orvik::CompletionSource<T> source = std::move(it->second);
        waiting_.erase(it);
        source.TrySetResult(std::move(value));
        return true;
    }
    std::size_t size() const { return waiting_.size(); }

private:
    std::uintptr_t next_ = 0;
    std::map<std::uintptr_t, orvik::CompletionSource<T>> waiting_;
};

// One table serves all sources in the process, which lets the host callbacks be static and find a
// request without its source object.
PendingTable<ZRVideoSourceDescription>& InitTable() {
    static PendingTable<ZRVideoSourceDescription> table;
    return table;
}

PendingTable<orvik::host::ZRBridgeTextureDescription>& SeekTable() {
    static PendingTable<orvik::host::ZRBridgeTextureDescription> table;
    return table;
}

}  // namespace video_source_ios_detail

ZRVideoSourceiOS::ZRVideoSourceiOS() = default;

// Only drops the two references. Destroying the bridge texture explicitly and telling the host to
// clean up its decoder is done in Cleanup.
ZRVideoSourceiOS::~ZRVideoSourceiOS() {
    outputVideoTexture_.reset();
    lastBridgeTexture_.reset();
}

void ZRVideoSourceiOS::OnNativeVideoDecoderInitCompleted(void* context, orvik::host::NativeVideoSourceDescription r) {
    ZRVideoSourceDescription d;
    d.frameCount = r.frameCount;
    d.frameRate = r.frameRate;
    d.frameWidth = r.frameWidth;
    d.frameHeight = r.frameHeight;
    d.frameRotate = r.frameRotate;
    // A null path becomes an empty string, which Cleanup takes as the sign to use path_ instead.
    d.videoPath = r.videoPath ? r.videoPath : "";
    video_source_ios_detail::InitTable().Complete(context, std::move(d));
}

void ZRVideoSourceiOS::OnNativeVideoDecoderSeekFrameCompleted(void* context,
                                                              orvik::host::ZRBridgeTextureDescription texture) {
    video_source_ios_detail::SeekTable().Complete(context, texture);
}

std::size_t ZRVideoSourceiOS::PendingRequestCount() {
    return video_source_ios_detail::InitTable().size() + video_source_ios_detail::SeekTable().size();
}

orvik::Task<ZRVideoSourceDescription> ZRVideoSourceiOS::Prepare(std::string path) {
    outputVideoTexture_ = orvik::gpu::RenderTexture::Make(2, 2, 0, orvik::gpu::RenderTextureFormat::ARGB32);
    path_ = path;
    orvik::CompletionSource<ZRVideoSourceDescription> source;
    orvik::Task<ZRVideoSourceDescription> task = source.GetTask();
    // The request is registered before the host is called, so a host that answers from inside the
    // call already finds it.
    void* context = video_source_ios_detail::InitTable().Add(source);
    CallNative::NativeVideoDecoderInit(path, context, &OnNativeVideoDecoderInitCompleted);
    // Fetched before the wait, because afterwards this object may be gone and only the coroutine's
    // locals can be read.
    const auto alive = AliveToken();
    ZRVideoSourceDescription d = co_await task;
    if (!*alive) co_return d;  // the source went away while the host decoded
    SetVideoDescription(d);
    co_return d;
}

orvik::Task<ZRVideoSource::TexturePtr> ZRVideoSourceiOS::SeekFrame(std::int64_t targetFrameIndex,
                                                                   std::int32_t requestFrameWidth,
                                                                   std::int32_t requestFrameHeight) {
    if (!outputVideoTexture_) throw std::logic_error("ZRVideoSourceiOS::SeekFrame: the source is not prepared");
    std::int64_t index = targetFrameIndex;
    const std::int64_t n = VideoDescription().frameCount;
    if (Loop && n > 0) {
        // With 100 frames, target 250 becomes 50. For target -1 the remainder is -1, and adding
        // 100 gives 99. Without Loop, or with no known frame count, the index goes to the host
        // unchanged.
        index %= n;
        if (index < 0) index += n;
    }
    orvik::CompletionSource<orvik::host::ZRBridgeTextureDescription> source;
    auto task = source.GetTask();
    void* context = video_source_ios_detail::SeekTable().Add(source);
    CallNative::NativeVideoDecoderSeekFrame(path_, index, requestFrameWidth, requestFrameHeight, context,
                                            &OnNativeVideoDecoderSeekFrameCompleted);
    const auto alive = AliveToken();
    const orvik::host::ZRBridgeTextureDescription record = co_await task;
    if (!*alive || !outputVideoTexture_) co_return nullptr;  // destroyed or cleaned up while waiting
    // An invalid record skips the drawing, so the caller gets the output texture with whatever it
    // held before.
    if (isValid(record)) {
        std::shared_ptr<ZRBridgeTexture> bridge = ZRBridgeTextureDescriptionExtension::ToBridgeTexture(record, true);
        // The comparison matters when the same bridge texture comes back: destroying it here would
        // remove the source of the blit below.
        if (lastBridgeTexture_ && lastBridgeTexture_ != bridge) lastBridgeTexture_->DestroyImmediate(true);
        lastBridgeTexture_ = bridge;
        TextureExtension::ResizeIfNeeded(*outputVideoTexture_, record.width, record.height);
        if (transformMaterial) {
            orvik::gpu::Graphics::Blit(bridge, outputVideoTexture_, transformMaterial, 0);
        } else {
            orvik::gpu::Graphics::Blit(bridge, outputVideoTexture_);
        }
    }
    co_return outputVideoTexture_;
}

// Dropping the output texture also makes a seek that is still waiting return null, and a new
// SeekFrame throws until Prepare has run again.
void ZRVideoSourceiOS::Cleanup() {
    if (lastBridgeTexture_) lastBridgeTexture_->DestroyImmediate(true);
    lastBridgeTexture_.reset();
    if (outputVideoTexture_) outputVideoTexture_->Release();
    outputVideoTexture_.reset();
    // path_ stands in when the host has not reported a path, for example because Prepare is still
    // waiting.
    const std::string path = VideoDescription().videoPath.empty() ? path_ : VideoDescription().videoPath;
    if (CallNative::IsInstalled(orvik::host::HostPart::FrameAnalysis)) CallNative::NativeVideoDecoderCleanup(path);
    ZRVideoSource::Cleanup();
}

}  // namespace ZRCoreRender
