#pragma once
// PlanarRgbaUploader: a 4:2:0 picture (VideoFileDecoder::PlanarPictureAt) converted to RGBA on the
// CPU and written into an RGBA8 texture known by its native handle, the conversion overlapped
// with the upload: worker threads convert bands of rows, bottom band first, while the calling
// thread uploads each band as soon as it is converted. The texture receives the very bytes of
// VideoFileDecoder::FrameAt (the same conversion, cut where no 2x2 chroma block is cut). The
// workers live as long as the uploader and wait between pictures.
//
// The calling thread must hold the GPU device's context (the engine's main thread). Not
// thread-safe: one caller at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/video/VideoFileDecoder.h"

namespace orvik::video {

class PlanarRgbaUploader {
public:
    // Bands a picture is cut into (fewer for pictures of fewer than 2 * kBands rows).
    static constexpr int kBands = 16;

    // `threads` workers convert (at least 1).
    explicit PlanarRgbaUploader(int threads = VideoFileDecoder::ConversionThreadCount());
    ~PlanarRgbaUploader();
    PlanarRgbaUploader(const PlanarRgbaUploader&) = delete;
    PlanarRgbaUploader& operator=(const PlanarRgbaUploader&) = delete;

    // Converts `picture` (its planes stay valid during the call) and writes it into the texture,
    // which must be RGBA8 of the picture's size. Throws gpu::GpuError naming the handle when the
    // texture is refused (it is unchanged then) or an upload fails (it may hold some of the
    // picture's bands then), VideoError when the picture cannot be converted.
    void Upload(std::intptr_t nativeTexture, const PlanarPicture& picture);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::video
