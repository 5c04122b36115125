/*
 * Turns seek and release requests into host decoder calls keyed by the video id, with a valid
 * description as the condition for both. Cleanup resets the description, so a second Cleanup makes
 * no host call.
 */
#include "render/video/ZRVideoSource.h"

#include <exception>
#include <string>

#include "common/ZRLogger.h"
#include "common/CallNative.h"
#include "platform/gpu/Texture.h"

orvik::Task<bool> ZRVideoSource::SeekIgnoreDuration(double time, std::shared_ptr<orvik::gpu::RenderTexture> targetTexture,
                                                    std::string type) {
    if (!targetTexture || !VideoDescription.IsValid()) co_return false;
    const std::string path = type.empty() ? VideoDescription.videoID : VideoDescription.videoID + ":" + type;
    // Awaiting here, rather than returning the task, keeps the path and the target texture alive
    // in the coroutine frame until the host has answered.
    co_return co_await CallNative::NativeVideoDecoderSeek(path, time, *targetTexture);
}

orvik::Task<bool> ZRVideoSource::Seek(double time, std::shared_ptr<orvik::gpu::RenderTexture> targetTexture) {
    return SeekIgnoreDuration(time, std::move(targetTexture), std::string());
}

void ZRVideoSource::Cleanup() {
    if (VideoDescription.IsValid()) {
        ZRLogger::LogWarning("---ZRVideoRenderLayer 视频资源释放------ ");
        try {
            CallNative::NativeVideoDecoderCleanup(VideoDescription.videoID);
        } catch (const std::exception& e) {
            // The host may already be gone (engine teardown): the release is best effort.
            ZRLogger::LogWarning(std::string("ZRVideoSource::Cleanup: ") + e.what());
        }
    }
    // Reached after a caught release failure too, so the release is not tried again.
    VideoDescription = ZRVideoDescription{};
}
