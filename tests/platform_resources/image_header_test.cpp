// The header size of an image, read from bytes and from a file without decoding a pixel.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources/Image.h"
#include "platform/resources/ImageHeader.h"

namespace orvik::image_header_test {
namespace {

namespace fs = std::filesystem;

// A PNG header alone, claiming 16384 x 8192 (no pixel data follows).
const std::vector<uint8_t> kPngHeader{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                      0, 0, 0x40, 0, 0, 0, 0x20, 0, 8, 6, 0, 0, 0};

// The what text labels a failing case. An empty size means that no header size can be read from
// the bytes.
struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::optional<ImageHeaderSize> size;
};

std::vector<Case> Cases() {
    const std::vector<uint8_t> jpeg = EncodeJPG(Image(9, 3, 3));
    // An application segment of 60,000 bytes (as EXIF with a thumbnail) before the frame header.
    std::vector<uint8_t> padded(jpeg.begin(), jpeg.begin() + 2);
    // The two length bytes are big-endian, 60000 = 0xEA60, and count themselves, which is why the
    // filler is 59,998 bytes.
    const int appLength = 60000;
    padded.insert(padded.end(), {0xff, 0xe1, static_cast<uint8_t>(appLength >> 8), static_cast<uint8_t>(appLength & 0xff)});
    // The filler is 0xff, the byte that starts a JPEG marker, so the segment has to be skipped by
    // its length and not searched for markers.
    padded.insert(padded.end(), appLength - 2, 0xff);
    padded.insert(padded.end(), jpeg.begin() + 2, jpeg.end());
    // The PNG cut at 20 bytes ends right after the width (8 signature, 4 length, 4 type, 4 width).
    // The height is missing, so no partial size may be returned.
    return {
        {"png", EncodePNG(Image(7, 5, 4)), ImageHeaderSize{7, 5}},
        {"png header only", kPngHeader, ImageHeaderSize{16384, 8192}},
        {"png cut inside the header", {kPngHeader.begin(), kPngHeader.begin() + 20}, std::nullopt},
        {"jpeg", jpeg, ImageHeaderSize{9, 3}},
        {"jpeg with a large segment first", padded, ImageHeaderSize{9, 3}},
        // The scan starts before any frame header.
        {"jpeg without a frame header", {0xff, 0xd8, 0xff, 0xda, 0, 2, 1, 2, 3}, std::nullopt},
        {"text", {'h', 'e', 'l', 'l', 'o'}, std::nullopt},
        {"empty", {}, std::nullopt},
    };
}

TEST(ImageHeader, TheSizeComesFromTheHeaderOfBytesAndOfFilesAlike) {
    const fs::path dir = fs::temp_directory_path() / ("orvik_image_header_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int n = 0;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadImageHeaderSize(std::span<const uint8_t>(c.bytes)), c.size);
        // JPEG and text bytes also go into files ending in .png, so the format has to be
        // recognised from the content and not from the extension.
        const fs::path file = dir / ("image-" + std::to_string(n++) + ".png");
        // The stream is a temporary, closed and flushed at the end of this statement, so the read
        // that follows sees the complete file.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        EXPECT_EQ(ReadImageHeaderSize(file), c.size);
    }
    fs::remove_all(dir);
}

TEST(ImageHeader, OnlyRegularFilesAreRead) {
    const fs::path dir = fs::temp_directory_path() / ("orvik_image_header_files_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path fifo = dir / "pipe.png";
    // Opening a FIFO for reading normally waits for a writer, and none exists here. The file type
    // therefore has to be checked before a blocking open.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadImageHeaderSize(fifo), std::nullopt);  // must not block
    // A directory, a missing file and an empty path give an empty result, the same as unreadable
    // content, and do not throw.
    EXPECT_EQ(ReadImageHeaderSize(dir), std::nullopt);
    EXPECT_EQ(ReadImageHeaderSize(dir / "missing.png"), std::nullopt);
    EXPECT_EQ(ReadImageHeaderSize(fs::path()), std::nullopt);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace orvik::image_header_test
