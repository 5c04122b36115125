#pragma once
// The size an image file's header gives, read without decoding a pixel: the check a caller makes
// before it lets a small file claim a huge decode.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace orvik {

struct ImageHeaderSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageHeaderSize&) const = default;
};

// The width and height that the header of a PNG, a JPEG (baseline or progressive; the segments
// before the frame header are skipped) or another format stb_image reads gives; none when the
// bytes are no image it knows or the header is cut short.
std::optional<ImageHeaderSize> ReadImageHeaderSize(std::span<const std::uint8_t> bytes);
// The same for the file at `path`, reading only as far as its header; none when the path is not a
// regular file (a FIFO or a device would block or never end) or cannot be read.
std::optional<ImageHeaderSize> ReadImageHeaderSize(const std::filesystem::path& path);

}  // namespace orvik
