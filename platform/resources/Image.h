#pragma once
// 8-bit images in memory and their PNG / JPEG coding.
//
// Pixels are interleaved 8-bit channels, rows TOP-DOWN and tightly packed
// (row stride = width * channels). Channels: 1 gray, 2 gray + alpha, 3 RGB, 4 RGBA.
// GL readbacks are bottom-up: FlipRows converts between the two.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik {

// An image that could not be decoded, encoded or written; what() names the file (or
// "memory buffer") and the codec's reason.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1..4
    std::vector<uint8_t> pixels;

    Image() = default;
    // A zero-filled image; ImageError for a non-positive size or channels outside 1..4.
    Image(int width, int height, int channels);

    size_t rowBytes() const { return static_cast<size_t>(width) * static_cast<size_t>(channels); }
    bool empty() const { return pixels.empty(); }
    uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * rowBytes(); }
    const uint8_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * rowBytes(); }
    uint8_t* at(int x, int y) { return row(y) + static_cast<size_t>(x) * static_cast<size_t>(channels); }
    const uint8_t* at(int x, int y) const { return row(y) + static_cast<size_t>(x) * static_cast<size_t>(channels); }
};

// Decodes PNG or JPEG, recognised by their signatures. PNG: palette and low-bit gray are
// expanded to 8 bits, 16-bit samples are scaled to 8 bits (rounded), transparency is kept
// as an alpha channel, and gamma chunks are ignored (samples are returned as stored).
// JPEG: gray stays 1 channel, colour becomes RGB; truncated data is an error.
// `source` names the data in error messages.
//
// Before any pixel is decoded, the size in the header is checked against `limits`: a side larger
// than maxSide or more than maxPixels pixels is an ImageError naming the size, so a small file
// whose header claims a huge image costs nothing.
struct DecodeLimits {
    int maxSide = 16384;                         // the GPU's maximum texture size, where known
    std::uint64_t maxPixels = std::uint64_t(64) << 20;  // 8192 x 8192
};
Image DecodeImage(std::span<const uint8_t> bytes, const std::string& source = "memory buffer",
                  const DecodeLimits& limits = DecodeLimits());
Image DecodeImageFile(const std::filesystem::path& path);

// The PNG row filter: Adaptive lets the encoder pick one per row (slowest, usually smallest);
// the others use that one filter for every row.
enum class PngFilter { Adaptive, None, Sub, Up, Average, Paeth };

// Encodes a valid image (1..4 channels, pixels.size() == width * height * channels) at the
// encoder's defaults: zlib level 6 and adaptive row filters.
std::vector<uint8_t> EncodePNG(const Image& image);
// The same at zlib `level` (0 stored .. 9 smallest; ImageError outside 0..9) with `filter`. The
// decoded pixels never depend on the level or the filter. A single filter is written by
// PngEncoder (libdeflate); Adaptive by libpng.
std::vector<uint8_t> EncodePNG(const Image& image, int level, PngFilter filter);
// JPEG at `quality` (clamped to 1..100). JPEG has no alpha: 2-channel images are written
// as gray and 4-channel images as RGB, the alpha channel dropped.
std::vector<uint8_t> EncodeJPG(const Image& image, int quality = 75);
// EncodePNG written with Resources::WriteFileBytes (folders created as needed).
void WritePNG(const std::filesystem::path& path, const Image& image);
void WritePNG(const std::filesystem::path& path, const Image& image, int level, PngFilter filter);

// A PNG encoder for many images at one level and one filter: it keeps its deflate compressor and
// its buffers from image to image, so a run of frames allocates them once. Not safe to share
// between threads; one encoder per thread. The same image at the same level and filter gives the
// same bytes whatever encoder (or thread) writes it.
//
// `level` is the zlib scale 0 (stored, no compression) .. 9 (smallest); ImageError outside 0..9,
// and for PngFilter::Adaptive (the per-row choice is libpng's, reached through EncodePNG).
class PngEncoder {
public:
    PngEncoder(int level, PngFilter filter);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The PNG file of a valid image (ImageError "cannot encode PNG: ..." otherwise). The bytes
    // stay valid until the next call on this encoder.
    std::span<const uint8_t> Encode(const Image& image);
    // Encode written with Resources::WriteFileBytes; ImageError "cannot write PNG '<path>': ...".
    void Write(const std::filesystem::path& path, const Image& image);

private:
    struct State;  // the compressor and the reused buffers
    PngFilter filter_;
    std::unique_ptr<State> state_;
};

// Reverses the order of `rows` rows of `rowBytes` bytes each, in place.
void FlipRows(uint8_t* pixels, size_t rowBytes, size_t rows);
inline void FlipRows(Image& image) { FlipRows(image.pixels.data(), image.rowBytes(), static_cast<size_t>(image.height)); }

}  // namespace orvik
