#pragma once
// VideoFramePlayer: plays a video file into a render target frame by frame.
//
// Prepare opens the file (FFmpeg, through VideoFileDecoder) and reports its frame count, rate and
// size; a failure is reported through the error handler and leaves the player unprepared. Each
// PresentNextFrame while playing decodes the frame at the play position into the target (at the
// target's size) and moves the position on by one frame, wrapping to frame 0 after the last when
// looping and holding the last frame otherwise.
//
// Main thread only (the target is written through the GPU layer).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/Texture.h"

namespace orvik::video {

class VideoFileDecoder;

class VideoFramePlayer {
public:
    using ErrorHandler = std::function<void(const std::string& message)>;

    VideoFramePlayer();
    ~VideoFramePlayer();
    VideoFramePlayer(const VideoFramePlayer&) = delete;
    VideoFramePlayer& operator=(const VideoFramePlayer&) = delete;

    void SetUrl(std::filesystem::path file) { url_ = std::move(file); }
    const std::filesystem::path& url() const noexcept { return url_; }
    void SetTargetTexture(std::shared_ptr<gpu::RenderTexture> target) { target_ = std::move(target); }
    const std::shared_ptr<gpu::RenderTexture>& targetTexture() const noexcept { return target_; }
    void SetLooping(bool loop) noexcept { loop_ = loop; }
    bool isLooping() const noexcept { return loop_; }
    void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    // Opens the file. On failure the error handler receives the message (naming the file).
    void Prepare();
    void Play() noexcept { playing_ = prepared_; }
    void Stop() noexcept { playing_ = false; }
    bool isPrepared() const noexcept { return prepared_; }
    bool isPlaying() const noexcept { return playing_; }

    // 0 until prepared.
    std::int64_t frameCount() const noexcept { return frameCount_; }
    double frameRate() const noexcept { return frameRate_; }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    // The frame the next PresentNextFrame shows.
    std::int64_t frame() const noexcept { return position_; }

    // Draws the frame at the play position into the target and advances; answers the index drawn,
    // or -1 when not playing. Throws VideoError / GpuError when decoding or the upload fails, and
    // std::logic_error without a target.
    std::int64_t PresentNextFrame();

private:
    std::filesystem::path url_;
    std::shared_ptr<gpu::RenderTexture> target_;
    std::unique_ptr<VideoFileDecoder> decoder_;
    ErrorHandler onError_;
    bool loop_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    std::int64_t frameCount_ = 0;
    double frameRate_ = 0.0;
    int width_ = 0, height_ = 0;
    std::int64_t position_ = 0;
};

}  // namespace orvik::video
