#pragma once
// VideoDecoderPool: a host's answer to "reportVideoDecoderSeek" (path, time, native texture,
// width, height -> bool) over FFmpeg.
//
// One VideoFileDecoder is kept open per video path, so that playing forward decodes on from the
// last picture instead of re-opening or re-seeking the file for every frame. The path the engine
// sends is the video's id, with ":mask" appended for a matting-mask video; the pool decodes the
// file the id names (the suffix only tells the two requests apart) through its path resolver.
//
// DecodeInto never throws: a failure answers false and leaves a message naming the video in
// lastError(); a decoder that failed is closed, so the next request opens the file again.
// Writing into the texture needs the GPU device's context on the calling thread (the engine's
// main thread calls the host).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/video/PlanarRgbaUpload.h"
#include "platform/video/VideoFileDecoder.h"

namespace orvik::video {

class VideoDecoderPool {
public:
    // Turns a video path (without the ":mask" suffix) into the file to open; throws VideoError
    // when the path is refused.
    using PathResolver = std::function<std::filesystem::path(const std::string& videoPath)>;

    // Without a resolver the path is opened as it is.
    explicit VideoDecoderPool(PathResolver resolver = {});
    ~VideoDecoderPool();
    VideoDecoderPool(const VideoDecoderPool&) = delete;
    VideoDecoderPool& operator=(const VideoDecoderPool&) = delete;

    // A resolver for the files of one folder: a relative path is taken relative to `root`, an
    // absolute one as it is; a path that leads outside `root` (through "..", or a symbolic link)
    // is refused, and so is anything but a regular file of at most kMaxVideoFileBytes.
    static constexpr std::uintmax_t kMaxVideoFileBytes = std::uintmax_t(4) << 30;
    static PathResolver FolderResolver(const std::filesystem::path& root);
    // The video path without its ":mask" suffix.
    static std::string FilePathOf(const std::string& videoPath);

    // Decodes the picture of the video at `time` into the RGBA8 2D texture `nativeTexture` of
    // width x height. True when the picture was written. A picture the decoder can hand over as
    // planes (VideoFileDecoder::PlanarPictureAt: 4:2:0 at its own size) is converted on the GPU
    // when the GPU conversion is on (below), else on the CPU in bands uploaded while the next
    // bands convert (PlanarRgbaUploader); any other picture is converted by FrameAt and uploaded
    // whole. Every way gives the same pixels.
    //
    // Playing forward, the next picture is got ready while this one is written: the decoder
    // decodes the frame after the one it holds next in the background
    // (VideoFileDecoder::DecodeAheadInBackground), and on the CPU conversion the uploader converts
    // that held next frame in the background (PlanarRgbaUploader::ConvertAhead) when the requests
    // follow one video, so that the next request of its time only uploads it. One frame ahead per
    // video at most; any other request waits for that work and drops what it does not use.
    bool DecodeInto(const std::string& videoPath, double time, std::intptr_t nativeTexture, int width, int height);

    // The decoded picture as RGBA8 rows bottom-up, without a texture. Throws VideoError.
    const std::vector<std::uint8_t>& Decode(const std::string& videoPath, double time, int width, int height);

    // Closes the decoder of one video path (with or without the suffix), or of all.
    void Close(const std::string& videoPath);
    void CloseAll();

    // The open decoder of a video path, or null (no background conversion reads it then).
    VideoFileDecoder* Find(const std::string& videoPath) const;
    std::size_t openCount() const noexcept { return decoders_.size(); }
    // The message of the last failure ("" after a success).
    const std::string& lastError() const noexcept { return lastError_; }
    // Where DecodeInto converts the pictures that can be converted on the GPU: on the GPU when
    // the device rasterises on a GPU (Auto, the default), always on the GPU, or always on the CPU.
    // On a software rasteriser the CPU conversion and an RGBA upload cost less than the planes'
    // upload and the conversion pass (the pass is CPU work the upload of the next picture waits for).
    enum class GpuConversion { Auto, Always, Never };
    void SetGpuConversion(GpuConversion mode) noexcept { gpuConversion_ = mode; }
    GpuConversion gpuConversion() const noexcept { return gpuConversion_; }

    // Diagnostics: pictures DecodeInto converted on the GPU since the pool was made.
    std::uint64_t gpuConversionCount() const noexcept { return gpuConversions_; }
    // Diagnostics: pictures DecodeInto wrote from a conversion done ahead, in the background.
    std::uint64_t convertedAheadCount() const noexcept { return convertedAhead_; }

private:
    struct Entry {
        std::unique_ptr<VideoFileDecoder> decoder;
        std::uint64_t id = 0;  // names its pictures for the uploader; never reused
    };
    Entry& Open(const std::string& videoPath);
    void FinishBackgroundConversion() const noexcept;  // before a decoder is used or closed

    PathResolver resolver_;
    std::map<std::string, Entry> decoders_;  // by file path
    std::uint64_t lastId_ = 0;
    std::uint64_t lastDecodedId_ = 0;  // the decoder of the last picture DecodeInto wrote
    std::string lastError_;
    std::unique_ptr<gpu::NativeTextureYuvWriter> yuvWriter_;  // made on the first planar picture
    std::unique_ptr<PlanarRgbaUploader> uploader_;           // the same, converted on the CPU
    std::uint64_t gpuConversions_ = 0;
    std::uint64_t convertedAhead_ = 0;
    GpuConversion gpuConversion_ = GpuConversion::Auto;
};

}  // namespace orvik::video
