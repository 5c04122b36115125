#pragma once
// VideoFileDecoder: the pictures of one video file, by time, as 8-bit RGBA at a requested size.
//
// This is the decoding a host does behind "reportVideoDecoderSeek" (FFmpeg's libavformat,
// libavcodec and libswscale). One decoder keeps one file open and remembers where it is:
//
//  * the picture for a time t is the last frame whose presentation time is at or before t (the
//    first frame for a time before it, the last frame for a time after the end);
//  * a request at or a little after the frame returned last (up to kForwardDecodeWindow seconds)
//    decodes forward from where the decoder is; a request for the same frame decodes nothing;
//  * a jump backwards or further ahead seeks to the key frame before t and decodes forward.
//
// Playing forward, a caller can have the decoder decode on in the background while it uses the
// picture it was handed (DecodeAheadInBackground): a worker thread of the decoder's own decodes
// the following frame, at most one, and the next call takes it, waits for it or discards it.
// Every picture stays the one decoding without the worker would give.
//
// Every failure throws VideoError with a message that names the file. Not thread-safe: one
// decoder is used by one thread at a time (its worker only runs between two calls).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gpu/NativeTextureWrite.h"

struct AVFrame;
struct SwsContext;

namespace orvik::video {

class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct VideoStreamInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0.0;  // average frames per second (0 when the file does not say)
    double duration = 0.0;   // seconds (0 when the file does not say)
    std::string codecName;
};

// A decoded picture as planes for a conversion on the GPU, with the integer conversion that gives
// the bytes of the decoder's own RGBA conversion (FrameAt).
struct PlanarPicture {
    gpu::YuvPlanes420 planes;
    gpu::YuvToRgbInteger conversion;
    int pixelFormat = -1;  // libavutil's number of the planes' format (yuv420p or yuvj420p)
};

// The integer form of what a libswscale context converting an 8-bit planar Y'CbCr 4:2:0 picture
// to RGBA at the picture's own size computes for each pixel (its fixed-point formula, with the
// context's colour matrix and range; each chroma sample covers 2x2 pixels). libswscale's x86 code
// computes exactly this; its portable code rounds differently, by up to 2 in 255. False when the
// context's colour details are ones the form does not cover (brightness, contrast or saturation
// changed from neutral).
bool IntegerYuvToRgbOf(SwsContext* sws, gpu::YuvToRgbInteger& out);

class VideoFileDecoder {
public:
    // Forward distance in seconds up to which a later time is reached by decoding on rather
    // than by seeking.
    static constexpr double kForwardDecodeWindow = 1.0;

    // Opens the file and its best video stream. Throws VideoError naming the file when it cannot
    // be opened, holds no video stream or has no decoder.
    explicit VideoFileDecoder(const std::filesystem::path& file);
    ~VideoFileDecoder();
    VideoFileDecoder(const VideoFileDecoder&) = delete;
    VideoFileDecoder& operator=(const VideoFileDecoder&) = delete;

    const std::filesystem::path& file() const noexcept { return file_; }
    const VideoStreamInfo& info() const noexcept { return info_; }

    // Threads the RGBA conversion of one picture runs on (libswscale's slice threads).
    static int ConversionThreadCount() noexcept;

    // The picture shown at `time` seconds, scaled to width x height, 4 bytes per pixel, rows
    // bottom-up (row 0 is the bottom of the picture). The buffer stays valid until the next call.
    // Throws VideoError naming the file when no picture can be decoded.
    const std::vector<std::uint8_t>& FrameAt(double time, int width, int height);

    // The picture shown at `time` as planes, for pictures whose conversion on the GPU gives what
    // FrameAt gives: 8-bit planar Y'CbCr 4:2:0 (limited or full range), exactly width x height,
    // with an even number of rows (an odd count is converted with interpolated chroma). Null for
    // any other picture; FrameAt converts those. The planes stay valid until the next call.
    // Throws VideoError naming the file when no picture can be decoded.
    const PlanarPicture* PlanarPictureAt(double time, int width, int height);

    // Starts decoding the frame that follows the ones the decoder holds on its worker thread, so
    // that a request for the next frame finds it decoded. Returns at once; the picture returned
    // last (FrameAt's buffer, PlanarPictureAt's planes) stays valid and unchanged meanwhile. The
    // next FrameAt or PlanarPictureAt waits for the worker: it uses the frame when it plays on,
    // and drops it when it seeks. A failure of that decoding is reported by the call that needs
    // the frame. Does nothing when a frame is decoded ahead already or the stream has ended;
    // false when it decodes nothing (and when the worker thread cannot be started). Never throws.
    bool DecodeAheadInBackground() noexcept;
    // The frame after the one returned last, when the decoder holds it already (it decodes one
    // frame ahead to know where the current one ends), as planes like PlanarPictureAt's, with
    // its presentation time in `time`: what a request for that time would return, if it plays
    // on. Null when no such frame is held or PlanarPictureAt would not hand it over as planes
    // at that size. The planes stay valid until the next FrameAt or PlanarPictureAt call. Does
    // not wait for the worker (it reads only frames the worker does not touch). Never throws.
    const PlanarPicture* FollowingPlanarPicture(int width, int height, double& time) noexcept;

    // Whether a frame decoded ahead (or its decoding) is held for the next call.
    bool hasDecodedAhead() const noexcept;

    // The presentation time (seconds from the first frame) of the picture returned last.
    double lastFrameTime() const noexcept { return currentTime_; }
    // Its frame index, the time times the frame rate, rounded.
    std::int64_t lastFrameIndex() const noexcept;

    // Diagnostics: seeks performed and frames decoded since the file was opened.
    std::uint64_t seekCount() const noexcept { return seekCount_; }
    std::uint64_t decodedFrameCount() const noexcept { return decodedFrameCount_; }

private:
    struct Impl;
    struct Worker;
    void Seek(double time);
    void DecodeUpTo(double time);              // makes the picture shown at `time` the current one
    void PrepareConversion(int width, int height);  // the RGBA conversion of the current frame's kind
    bool ReceiveFrame();                // the following frame into `next`; false at the end
    bool DecodeFrame(AVFrame* frame);   // the codec's next frame; false at the end
    void WaitForWorker() noexcept;      // the worker is idle after this
    void DropDecodedAhead() noexcept;
    void ConvertCurrent(int width, int height);  // the current frame into rgba_
    [[noreturn]] void Fail(const std::string& what, int averror = 0) const;

    std::filesystem::path file_;
    VideoStreamInfo info_;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Worker> worker_;   // made by the first DecodeAheadInBackground
    bool hasCurrent_ = false;
    bool hasNext_ = false;
    bool atStart_ = true;      // nothing decoded since opening: decoding starts at the first frame
    bool endOfStream_ = false; // the decoder has given its last frame
    bool inputDrained_ = false;
    double currentTime_ = 0.0;
    double nextTime_ = 0.0;
    bool converted_ = false;
    int convertedWidth_ = 0, convertedHeight_ = 0;
    std::vector<std::uint8_t> rgba_;
    PlanarPicture planar_;
    PlanarPicture following_;
    std::uint64_t seekCount_ = 0;
    std::uint64_t decodedFrameCount_ = 0;
};

}  // namespace orvik::video
