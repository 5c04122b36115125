/*
 * Steps through a video one frame per call, decoding the picture at the render target's size and
 * uploading it to the target's native texture. Play takes effect only after a successful Prepare.
 * PresentNextFrame moves position_ on after decoding and upload are done, so a throw leaves the
 * same frame due.
 */
#include "platform/video/VideoFramePlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/gpu/NativeTextureWrite.h"
#include "platform/video/VideoFileDecoder.h"

namespace orvik::video {

VideoFramePlayer::VideoFramePlayer() = default;
VideoFramePlayer::~VideoFramePlayer() = default;

void VideoFramePlayer::Prepare() {
    prepared_ = false;
    playing_ = false;
    frameCount_ = 0;
    position_ = 0;
    decoder_.reset();
    try {
        auto decoder = std::make_unique<VideoFileDecoder>(url_);
        const VideoStreamInfo& info = decoder->info();
        if (info.frameRate <= 0.0 || info.duration <= 0.0) {
            throw VideoError("video " + url_.string() + " reports no frame rate or duration");
        }
        frameRate_ = info.frameRate;
        // Rounded because the product need not be whole: 2.0 s at 29.97 gives 59.94, so 60 frames.
        // The minimum of 1 keeps index 0 valid.
        frameCount_ = std::max<std::int64_t>(1, std::llround(info.duration * info.frameRate));
        width_ = info.width;
        height_ = info.height;
        decoder_ = std::move(decoder);
        prepared_ = true;
    } catch (const std::exception& e) {
        frameCount_ = 0;
        if (onError_) onError_(e.what());
    }
}

std::int64_t VideoFramePlayer::PresentNextFrame() {
    if (!playing_ || !decoder_) return -1;
    if (!target_) throw std::logic_error("VideoFramePlayer::PresentNextFrame(" + url_.string() + "): no target texture");
    const std::int64_t index = position_;
    // The middle of the frame's display interval: robust against rounding of time stamps.
    const double time = (static_cast<double>(index) + 0.5) / frameRate_;
    const auto& pixels = decoder_->FrameAt(time, target_->width(), target_->height());
    gpu::WriteNativeTextureRgba8(target_->GetNativeTexturePtr(), target_->width(), target_->height(), pixels.data(),
                                 pixels.size());
    if (index + 1 < frameCount_) {
        // Without looping the last index stays and playing_ remains true, so further calls redraw
        // that frame.
        position_ = index + 1;
    } else if (loop_) {
        position_ = 0;
    }
    return index;
}

}  // namespace orvik::video
