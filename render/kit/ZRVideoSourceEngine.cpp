/*
 * Feeds video frames from the platform player into one render target. Prepare starts the player
 * and polls it once per frame until it reports frames, fails or times out; SeekFrame then presents
 * the next frame into the target. Cleanup drops player and target, and can happen while Prepare is
 * suspended.
 */
#include "render/kit/ZRVideoSourceEngine.h"

#include <memory>

#include "common/TextureExtension.h"
#include "common/ZRLogger.h"
#include "platform/tasks/Awaitables.h"

namespace ZRCoreRender {

ZRVideoSourceEngine::ZRVideoSourceEngine() = default;

// The qualified name states that exactly this class's Cleanup runs, as virtual calls in a
// destructor do not reach further subclasses.
ZRVideoSourceEngine::~ZRVideoSourceEngine() { ZRVideoSourceEngine::Cleanup(); }

orvik::Task<ZRVideoSourceDescription> ZRVideoSourceEngine::Prepare(std::string path) {
    try {
        // The 2 x 2 size is a placeholder, since the video's size is not known yet; SeekFrame
        // resizes the target.
        videoRenderTargetTexture_ = orvik::gpu::RenderTexture::Make(2, 2, 0, orvik::gpu::RenderTextureFormat::ARGB32);
        videoPlayer_ = std::make_unique<orvik::video::VideoFramePlayer>();
        auto error = std::make_shared<bool>(false);
        lastError_.clear();
        videoPlayer_->SetTargetTexture(videoRenderTargetTexture_);
        videoPlayer_->SetUrl(path);
        videoPlayer_->SetLooping(true);
        // Installed before Prepare and Play so that an error raised during either is seen. The
        // flag is shared because the handler and this coroutine may end at different times.
        videoPlayer_->SetErrorHandler([error, this](const std::string& message) {
            *error = true;
            lastError_ = message;
        });
        videoPlayer_->Prepare();
        videoPlayer_->Play();

        // Copied before the first suspension, because asking the source for it afterwards would
        // touch an object that may be destroyed.
        const auto alive = AliveToken();
        const auto deadline = std::chrono::steady_clock::now() + kPrepareTimeout;
        while (!*error && videoPlayer_->frameCount() == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ZRLogger::LogError("ZRVideoSourceEngine: timed out preparing " + path);
                co_return ZRVideoSourceDescription{};
            }
            co_await orvik::NextFrame();
            // The token must be tested first: videoPlayer_ is a member and may be read only while
            // the source exists. The null test covers a Cleanup during the wait.
            if (!*alive || !videoPlayer_) co_return ZRVideoSourceDescription{};  // gone or cleaned up meanwhile
        }
        if (*error) {
            ZRLogger::LogError("ZRVideoSourceEngine: " + lastError_);
            co_return ZRVideoSourceDescription{};
        }
        ZRVideoSourceDescription d;
        d.frameCount = videoPlayer_->frameCount();
        d.frameRate = videoPlayer_->frameRate();
        d.frameWidth = videoPlayer_->width();
        d.frameHeight = videoPlayer_->height();
        d.frameRotate = 0.0f;
        d.videoPath = path;
        co_return d;
    } catch (const std::exception& e) {
        lastError_ = e.what();
        ZRLogger::LogError("ZRVideoSourceEngine: preparing " + path + " failed: " + lastError_);
        co_return ZRVideoSourceDescription{};
    }
}

orvik::Task<ZRVideoSource::TexturePtr> ZRVideoSourceEngine::SeekFrame(std::int64_t /*targetFrameIndex*/,
                                                                      std::int32_t requestFrameWidth,
                                                                      std::int32_t requestFrameHeight) {
    if (!videoRenderTargetTexture_ || !videoPlayer_) {
        throw std::logic_error("ZRVideoSourceEngine::SeekFrame: the source is not prepared");
    }
    // Resizing comes before presenting so that the frame is drawn at the requested size. Calls
    // return the same target, so a later frame overwrites an earlier one unless the caller copies
    // it.
    TextureExtension::ResizeIfNeeded(*videoRenderTargetTexture_, requestFrameWidth, requestFrameHeight);
    videoPlayer_->PresentNextFrame();
    co_return videoRenderTargetTexture_;
}

void ZRVideoSourceEngine::Cleanup() {
    ZRVideoSource::Cleanup();
    // The player goes before the target it draws into. The null check lets Cleanup run twice, as
    // it does when LoadFromFile rejects a source and the destructor follows.
    videoPlayer_.reset();
    if (videoRenderTargetTexture_) videoRenderTargetTexture_->Release();
    videoRenderTargetTexture_.reset();
}

}  // namespace ZRCoreRender
