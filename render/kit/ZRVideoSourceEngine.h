#pragma once
// ZRVideoSourceEngine: a frame source on the platform's video player. The player renders into a
// render target and plays on by itself, one frame per request, looping; SeekFrame brings the
// target to the requested size and hands out the next played frame (the index is not used).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/video/VideoFramePlayer.h"
#include "render/kit/ZRVideoSource.h"

namespace ZRCoreRender {

class ZRVideoSourceEngine : public ZRVideoSource {
public:
    // Longest wait for the player to report its frames.
    static constexpr std::chrono::seconds kPrepareTimeout{10};

    ZRVideoSourceEngine();
    ~ZRVideoSourceEngine() override;

    // The player's description of the file; the empty description after an error or the timeout.
    orvik::Task<ZRVideoSourceDescription> Prepare(std::string path) override;
    orvik::Task<TexturePtr> SeekFrame(std::int64_t targetFrameIndex, std::int32_t requestFrameWidth,
                                     std::int32_t requestFrameHeight) override;
    void FrameReady(const orvik::video::VideoFramePlayer* source, std::int64_t frameIdx) { frameReadyIdx = frameIdx; }
    void Cleanup() override;

    const std::shared_ptr<orvik::gpu::RenderTexture>& videoRenderTargetTexture() const { return videoRenderTargetTexture_; }
    const orvik::video::VideoFramePlayer* videoPlayer() const { return videoPlayer_.get(); }
    // The message of the player's last error ("" when none).
    const std::string& lastError() const { return lastError_; }
    std::int64_t frameReadyIdx = -1;

private:
    std::shared_ptr<orvik::gpu::RenderTexture> videoRenderTargetTexture_;
    std::unique_ptr<orvik::video::VideoFramePlayer> videoPlayer_;
    std::string lastError_;
};

}  // namespace ZRCoreRender
