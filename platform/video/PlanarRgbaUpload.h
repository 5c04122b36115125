#pragma once
// PlanarRgbaUploader: a 4:2:0 picture (VideoFileDecoder::PlanarPictureAt) converted to RGBA on the
// CPU and written into an RGBA8 texture known by its native handle, the conversion overlapped
// with the upload: worker threads convert bands of rows, bottom band first, while the calling
// thread uploads each band as soon as it is converted. The texture receives the very bytes of
// VideoFileDecoder::FrameAt (the same conversion, cut where no 2x2 chroma block is cut). The
// workers live as long as the uploader and wait between pictures.
//
// It can also convert a picture ahead, in the background (ConvertAhead): the workers convert it
// into a picture of their own while the caller goes on (uploading the one before, typically), and
// UploadConverted writes it whole later. The uploader keeps the last two pictures it converted,
// each known by the caller's key; a key names one picture's content at one size.
//
// The calling thread must hold the GPU device's context (the engine's main thread). Not
// thread-safe: one caller at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/video/VideoFileDecoder.h"

namespace orvik::video {

// What a caller calls a converted picture: a source (0 for none), the picture's time in it and
// its size.
struct ConvertedPictureKey {
    std::uint64_t source = 0;
    double time = 0.0;
    int width = 0, height = 0;
    bool operator==(const ConvertedPictureKey&) const = default;
};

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
    // With a key, the converted picture is kept under it (for UploadConverted).
    void Upload(std::intptr_t nativeTexture, const PlanarPicture& picture, const ConvertedPictureKey& key = {});

    // Starts converting `picture` in the background into a kept picture under `key`, in place of
    // the kept picture other than the one of `keep` (without it: other than the one used last,
    // uploaded or converted by Upload); returns at once. The picture's planes must stay valid and
    // unchanged until FinishConversion returns (Upload, ConvertAhead, ForgetSource and
    // UploadConverted of `key` wait for the conversion too). True, doing nothing, when a picture
    // of that key is kept already; false when no conversion was started (no key, or a picture
    // that is not 4:2:0 with an even row count). Never throws.
    bool ConvertAhead(const PlanarPicture& picture, const ConvertedPictureKey& key,
                      const ConvertedPictureKey& keep = {}) noexcept;
    // Waits for a background conversion, if any. After it, the uploader reads no planes.
    void FinishConversion() noexcept;
    // Writes the kept picture of `key` (waiting for its conversion) into the texture, which must
    // be RGBA8 of its size. False, writing nothing, when no picture of that key is kept (or its
    // conversion failed). Throws gpu::GpuError like Upload.
    bool UploadConverted(std::intptr_t nativeTexture, const ConvertedPictureKey& key);
    // Whether a picture of `key` is kept (its conversion may still run).
    bool HasConverted(const ConvertedPictureKey& key) const noexcept;
    // Forgets every kept picture of one source.
    void ForgetSource(std::uint64_t source) noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::video
