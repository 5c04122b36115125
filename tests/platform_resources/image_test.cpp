/*
 * Exercises encoding and decoding of PNG and JPEG images through byte-exact round trips, fixtures
 * with known pixels, hand-computed filter output and damaged or oversized input. Synthetic images
 * from a few generators feed the encoders, and the results are decoded again or taken apart at
 * chunk and scanline level by small parsers kept here. A second decoder cross-checks the PNG
 * encoder, so an error shared by the encoder and its own decoder would still show. Failures are
 * checked by their message text as well as their type, through a helper that turns the expected
 * exception into a string. Tests that write files use the temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/StbImageDecoder.h"

#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace orvik::image_test {
namespace {
namespace fs = std::filesystem;

// The build supplies the data folder as a macro; the fixtures with known pixels are read from
// below it.
const fs::path kImages = fs::path(ORVIK_TEST_DATA_DIR) / "images";

// A deterministic pattern with every byte value appearing, so codec mistakes show.
Image Pattern(int w, int h, int c) {
    Image img(w, h, c);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < c; ++k) img.at(x, y)[k] = static_cast<uint8_t>(x * 37 + y * 91 + k * 53 + x * y);
    return img;
}

// Smooth content, which JPEG reproduces closely.
Image Gradient(int w, int h, int c) {
    // Width and height must be at least 2, because the ramps divide by w - 1 and h - 1. The
    // weights k + 1 and 1 add up to the divisor k + 2, so the result stays within 255: channel 1
    // at the right end of the top row is 510 / 3 = 170.
    Image img(w, h, c);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < c; ++k)
                img.at(x, y)[k] = static_cast<uint8_t>(k == 3 ? 200 : (x * 255 / (w - 1) * (k + 1) + y * 255 / (h - 1)) / (k + 2));
    return img;
}

// A failing ASSERT leaves this helper but not the calling test. The buffers are compared inside
// EXPECT_TRUE, so a mismatch does not print every byte.
void ExpectSameImage(const Image& got, const Image& want) {
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    ASSERT_EQ(got.channels, want.channels);
    ASSERT_EQ(got.pixels.size(), want.pixels.size());
    EXPECT_TRUE(got.pixels == want.pixels);
}

// Returns the message of the ImageError that fn throws. Without one it returns a marker text that
// the searched phrases do not occur in, so a call that wrongly succeeds fails the check; other
// exception types pass through.
template <typename Fn>
std::string ErrorOf(Fn&& fn) {
    try {
        fn();
    } catch (const ImageError& e) {
        return e.what();
    }
    return "<no ImageError>";
}

TEST(ImageCodec, PngRoundTripIsBitExactForEveryChannelCount) {
    // The shapes cover one to four channels, a single pixel, and odd widths whose rows do not end
    // on a convenient boundary.
    const struct { int w, h, c; } cases[] = {{7, 5, 1}, {3, 9, 2}, {16, 16, 3}, {13, 4, 4}, {1, 1, 4}, {300, 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << "x" << c.c);
        const Image src = Pattern(c.w, c.h, c.c);
        const std::vector<uint8_t> png = EncodePNG(src);
        ASSERT_GE(png.size(), 8u);
        EXPECT_EQ(png[1], 'P');
        ExpectSameImage(DecodeImage(png), src);
    }
}

// The zlib stream of a PNG (its IDAT chunks joined) written at level 0 is a row of stored blocks
// (1 header byte, LEN and its complement, LEN raw bytes) after the 2-byte zlib header: the filtered
// scanlines can be read straight out of it.
std::vector<uint8_t> StoredScanlines(const std::vector<uint8_t>& png) {
    std::vector<uint8_t> z;
    // Starts after the 8-byte signature. Each chunk has 12 bytes around its data: length, type and
    // CRC, four bytes each.
    for (size_t pos = 8; pos + 12 <= png.size();) {
        const size_t len = size_t(png[pos]) << 24 | size_t(png[pos + 1]) << 16 | size_t(png[pos + 2]) << 8 | png[pos + 3];
        if (std::string(png.begin() + pos + 4, png.begin() + pos + 8) == "IDAT")
            z.insert(z.end(), png.begin() + pos + 8, png.begin() + pos + 8 + len);
        pos += 12 + len;
    }
    std::vector<uint8_t> raw;
    // The zlib stream ends with a 4-byte checksum after the last block. The final-block bit ends
    // the walk before those bytes could be taken for another block header.
    for (size_t pos = 2; pos + 5 <= z.size();) {
        const bool last = z[pos] & 1;
        EXPECT_EQ(z[pos] & 6, 0) << "not a stored block";
        // LEN is little-endian, unlike the big-endian chunk lengths above. The complement in the
        // next two bytes is skipped unchecked.
        const size_t len = z[pos + 1] | size_t(z[pos + 2]) << 8;
        raw.insert(raw.end(), z.begin() + pos + 5, z.begin() + pos + 5 + len);
        pos += 5 + len;
        if (last) break;
    }
    return raw;
}

TEST(ImageCodec, PngLevelAndFilterChangeTheFileNotThePixels) {
    const Image src = Pattern(13, 4, 4);
    // A single repeated value compresses very well under any of the filters, which makes the size
    // comparison between levels 0 and 9 clear-cut.
    Image flat(64, 64, 4);
    std::fill(flat.pixels.begin(), flat.pixels.end(), uint8_t(77));
    const struct { PngFilter filter; int type; } filters[] = {
        {PngFilter::None, 0}, {PngFilter::Sub, 1}, {PngFilter::Up, 2}, {PngFilter::Average, 3}, {PngFilter::Paeth, 4}};
    for (const auto& f : filters) {
        SCOPED_TRACE(f.type);
        for (int level = 0; level <= 9; ++level) ExpectSameImage(DecodeImage(EncodePNG(src, level, f.filter)), src);
        // Stored: each of the 4 scanlines is its filter byte and 13*4 filtered bytes.
        const std::vector<uint8_t> raw = StoredScanlines(EncodePNG(src, 0, f.filter));
        ASSERT_EQ(raw.size(), 4u * (1 + 13 * 4));
        // A row is 1 + 13 * 4 = 53 bytes, so every multiple of 53 is a filter byte. It has to name
        // the requested filter on each row, including the first.
        for (size_t row = 0; row < 4; ++row) EXPECT_EQ(raw[row * 53], f.type) << "row " << row;
        if (f.filter == PngFilter::None) {  // unfiltered rows are the pixels themselves
            for (int y = 0; y < 4; ++y) EXPECT_TRUE(std::equal(src.row(y), src.row(y) + 52, raw.begin() + y * 53 + 1));
        }
        // Level 0 stores the 64*64*4 bytes plus a filter byte per row; level 9 deflates a flat image
        // to a small fraction of that.
        EXPECT_GE(EncodePNG(flat, 0, f.filter).size(), 64u * (1 + 64 * 4));
        // The bound is 64 * 257 / 10 = 1644 bytes, against at least 16448 when stored.
        EXPECT_LT(EncodePNG(flat, 9, f.filter).size(), 64u * (1 + 64 * 4) / 10);
    }
    // Adaptive leaves the filter choice to the encoder, so there is no fixed filter byte to expect
    // and only the pixels are compared.
    ExpectSameImage(DecodeImage(EncodePNG(src, 1, PngFilter::Adaptive)), src);
    for (int bad : {-1, 10}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(ErrorOf([&] { EncodePNG(src, bad, PngFilter::Sub); }).find("level " + std::to_string(bad) + " is outside 0..9"),
                  std::string::npos);
        EXPECT_NE(ErrorOf([&] { WritePNG(fs::temp_directory_path() / "orvik-never-written.png", src, bad, PngFilter::Sub); })
                      .find("outside 0..9"),
                  std::string::npos);
    }
    // The bad level has to be refused before the output file is opened, or an empty file would be
    // left behind.
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "orvik-never-written.png"));
}

TEST(ImageCodec, PngFixturesExpandPaletteGraySixteenBitAndInterlace) {
    {
        const Image img = DecodeImageFile(kImages / "palette_trns_4x2.png");
        const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 128}, blue[4] = {0, 0, 255, 0},
                      other[4] = {10, 20, 30, 255};
        // The second row mirrors the first, so swapped rows or reversed columns would be noticed.
        // The green and blue entries also carry partial and zero alpha.
        const uint8_t* order[8] = {red, green, blue, other, other, blue, green, red};
        Image want(4, 2, 4);
        for (int i = 0; i < 8; ++i) std::copy(order[i], order[i] + 4, want.pixels.data() + i * 4);
        ExpectSameImage(img, want);
    }
    {
        const Image img = DecodeImageFile(kImages / "gray1_8x2.png");
        // The leftmost pixel is the highest bit of the byte. The first row begins 1, 0, 1, 1 and
        // so expands to 255, 0, 255, 255.
        const int bits[2] = {0b10110010, 0b01001101};
        Image want(8, 2, 1);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 8; ++x) want.at(x, y)[0] = (bits[y] >> (7 - x)) & 1 ? 255 : 0;
        ExpectSameImage(img, want);
    }
    {
        const Image img = DecodeImageFile(kImages / "rgba16_2x2.png");
        // Sixteen-bit samples are scaled by 1/257 and rounded to nearest, not cut to their high
        // byte. 0x0080 gives 0.498 and becomes 0, while 0x0081 gives 0.502 and becomes 1.
        const int px16[4][4] = {{65535, 0, 0x8080, 65535}, {0x1234, 0xFEDC, 0x00FF, 0x7FFF},
                                {0x0080, 0x0081, 0xFF7F, 0x0000}, {0xABCD, 0x5555, 0xAAAA, 0xC000}};
        Image want(2, 2, 4);
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) want.pixels[i * 4 + k] = static_cast<uint8_t>(std::lround(px16[i][k] / 257.0));
        ExpectSameImage(img, want);
    }
    {
        const Image img = DecodeImageFile(kImages / "interlaced_rgb_5x5.png");
        // Each channel depends on x and y in its own way, so a pixel put in the wrong place by an
        // interlace pass changes at least one of them.
        Image want(5, 5, 3);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                want.at(x, y)[0] = static_cast<uint8_t>(50 * x);
                want.at(x, y)[1] = static_cast<uint8_t>(50 * y);
                want.at(x, y)[2] = static_cast<uint8_t>(20 * (x + y));
            }
        ExpectSameImage(img, want);
    }
    {
        const Image img = DecodeImageFile(kImages / "gamma_rgb_2x1.png");
        Image want(2, 1, 3);
        want.pixels = {100, 150, 200, 1, 2, 3};
        ExpectSameImage(img, want);
    }
}

TEST(ImageCodec, JpegRoundTripStaysWithinTolerance) {
    // JPEG is lossy, so each case has a limit for the worst single error and one for the mean. The
    // lower quality gets wider limits.
    const struct { int channels; int decodedChannels; int quality; int maxError; double meanError; } cases[] = {
        {3, 3, 95, 12, 1.5},
        {1, 1, 90, 8, 1.5},
        {4, 3, 95, 12, 1.5},  // alpha dropped
        {2, 1, 95, 8, 1.5},   // gray kept, alpha dropped
        {3, 3, 40, 40, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.channels << " channels, quality " << c.quality);
        const Image src = Gradient(32, 24, c.channels);
        const std::vector<uint8_t> jpg = EncodeJPG(src, c.quality);
        const Image img = DecodeImage(jpg);
        ASSERT_EQ(img.width, 32);
        ASSERT_EQ(img.height, 24);
        ASSERT_EQ(img.channels, c.decodedChannels);
        int maxError = 0;
        double sum = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x)
                for (int k = 0; k < c.decodedChannels; ++k) {
                    const int e = std::abs(int(img.at(x, y)[k]) - int(src.at(x, y)[k]));
                    maxError = std::max(maxError, e);
                    sum += e;
                }
        EXPECT_LE(maxError, c.maxError);
        EXPECT_LE(sum / (32 * 24 * c.decodedChannels), c.meanError);
    }
    // The quality reaches the encoder (and is clamped rather than rejected).
    const Image noisy = Pattern(64, 64, 3);
    // The busy pattern makes the quality setting show clearly in the file size. Values below 1 and
    // above 100 must give the same bytes as the nearest end of the range.
    EXPECT_LT(EncodeJPG(noisy, 10).size(), EncodeJPG(noisy, 95).size());
    EXPECT_EQ(EncodeJPG(noisy, 0), EncodeJPG(noisy, 1));
    EXPECT_EQ(EncodeJPG(noisy, 1000), EncodeJPG(noisy, 100));
}

TEST(ImageCodec, CorruptInputThrowsImageErrorWithTheReason) {
    const std::vector<uint8_t> png = EncodePNG(Pattern(32, 32, 4));
    const std::vector<uint8_t> jpg = EncodeJPG(Pattern(32, 32, 3), 90);
    std::vector<uint8_t> badCrc = png;
    // XOR with a nonzero mask is certain to change the byte, whatever the encoder wrote there.
    badCrc[png.size() / 2] ^= 0x5A;  // inside IDAT
    std::vector<uint8_t> badIhdr = png;
    // The width occupies bytes 16 to 19, big-endian. Setting byte 17 turns 32 into 0x00FF0020,
    // which is 16711712.
    badIhdr[17] = 0xFF;  // width becomes enormous, IHDR CRC no longer matches
    const struct { const char* what; std::vector<uint8_t> bytes; const char* reason; } cases[] = {
        {"empty", {}, "no data"},
        {"not an image", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, "not a PNG or JPEG"},
        {"truncated PNG", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), "PNG"},
        {"PNG signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8), "PNG"},
        {"damaged PNG data", badCrc, "PNG"},
        {"damaged PNG header", badIhdr, "PNG"},
        {"truncated JPEG", std::vector<uint8_t>(jpg.begin(), jpg.begin() + jpg.size() / 2), "JPEG"},
        {"JPEG marker only", {0xFF, 0xD8, 0xFF}, "JPEG"},
    };
    for (const auto& c : cases) {
        const std::string msg = ErrorOf([&] { DecodeImage(c.bytes); });
        // No source name is passed, so the message has to fall back to "memory buffer".
        EXPECT_NE(msg.find("memory buffer"), std::string::npos) << c.what << ": " << msg;
        EXPECT_NE(msg.find(c.reason), std::string::npos) << c.what << ": " << msg;
        EXPECT_GT(msg.size(), std::string("cannot decode PNG from memory buffer: ").size()) << c.what << ": " << msg;
    }
}

// The PNG chunk CRC (CRC-32, polynomial 0xEDB88320, reflected), bit by bit.
uint32_t Crc32(const uint8_t* p, size_t n) {
    // The register starts as all ones and is inverted at the end. In the inner loop 0 - (c & 1) is
    // all ones when the low bit is set and zero otherwise, so the polynomial is applied without a
    // branch.
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

// A small valid PNG or JPEG whose header is rewritten to claim width x height.
std::vector<uint8_t> ClaimingSize(bool png, uint32_t width, uint32_t height) {
    orvik::Image tiny(1, 1, png ? 4 : 3);
    std::vector<uint8_t> bytes = png ? orvik::EncodePNG(tiny) : orvik::EncodeJPG(tiny);
    // Writes the low n bytes of v with the highest first, the order both formats use. For 16000 =
    // 0x3E80 and n = 2 it stores 0x3E, then 0x80.
    const auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * (n - 1 - i)));
    };
    if (png) {
        // Signature (8), IHDR length (4), "IHDR" (4), width, height, ... and its CRC over type + data.
        put(16, width, 4);
        put(20, height, 4);
        // Has to follow both size writes, since the CRC covers the 4 type bytes and 13 data bytes
        // from offset 12. With a matching CRC the decoder reaches the size check instead of
        // stopping at a damaged header.
        put(29, Crc32(bytes.data() + 12, 17), 4);
    } else {
        // The baseline frame header FF C0: length (2), precision (1), height (2), width (2).
        for (size_t i = 2; i + 8 < bytes.size(); ++i)
            if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
                // A JPEG frame header stores the height before the width, the reverse of a PNG.
                // Offset 5 skips the marker, the length and the precision.
                put(i + 5, height, 2);
                put(i + 7, width, 2);
                break;
            }
    }
    return bytes;
}

TEST(ImageCodec, HeaderSizeIsCheckedBeforeDecoding) {
    struct Case {
        bool png;
        uint32_t width, height;
        orvik::DecodeLimits limits;
        std::string message;
    };
    const orvik::DecodeLimits defaults;
    // The two limits are tried separately. A side of exactly 16384 is allowed, so the first case
    // fails on its pixel count, while 20000x1 has few pixels and fails on its side alone. The
    // cases with limits of their own show that the passed values are used.
    const std::vector<Case> cases = {
        // 16384 * 16384 = 268435456 pixels; the default budget is 64 Mi = 67108864 pixels.
        {true, 16384, 16384, defaults, "the image is 16384x16384 (268435456 pixels), more than the budget of 67108864 pixels"},
        {true, 20000, 1, defaults, "the image is 20000x1, larger than the maximum texture size 16384"},
        {true, 100, 10, {64, 1u << 20}, "the image is 100x10, larger than the maximum texture size 64"},
        {true, 50, 50, {64, 2000}, "the image is 50x50 (2500 pixels), more than the budget of 2000 pixels"},
        {false, 16000, 16000, defaults, "the image is 16000x16000 (256000000 pixels), more than the budget of 67108864 pixels"},
        {false, 65000, 2, defaults, "the image is 65000x2, larger than the maximum texture size 16384"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::vector<uint8_t> bytes = ClaimingSize(c.png, c.width, c.height);
        if (c.png) { EXPECT_LT(bytes.size(), 100u); }  // a tiny file claiming a huge picture
        // The whole message is compared. The source name goes in just as the caller wrote it,
        // including the quotes, and the format name has to match the file.
        try {
            orvik::DecodeImage(bytes, "'bomb'", c.limits);
            ADD_FAILURE() << "decoded";
        } catch (const orvik::ImageError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("cannot decode ") + (c.png ? "PNG" : "JPEG") + " from 'bomb': " + c.message);
        }
    }
    // Within the limits the same rewriting is only a truncated image.
    EXPECT_THROW(orvik::DecodeImage(ClaimingSize(true, 64, 64), "'x'", {64, 4096}), orvik::ImageError);
}

TEST(ImageCodec, FilesAreNamedInErrorsAndWritePngCreatesFolders) {
    const fs::path dir = fs::temp_directory_path() / ("orvik-image-test-" + std::to_string(::getpid()));
    const fs::path missing = dir / "missing.png";
    EXPECT_NE(ErrorOf([&] { DecodeImageFile(missing); }).find(missing.string()), std::string::npos);

    const fs::path corrupt = dir / "corrupt.png";
    std::vector<uint8_t> bytes = EncodePNG(Pattern(8, 8, 3));
    // The closing IEND chunk is 12 bytes, so removing 30 also cuts into the chunk before it.
    bytes.resize(bytes.size() - 30);
    // Nothing above creates dir, so this relies on WriteFileBytes making the parent folder.
    Resources::WriteFileBytes(corrupt, bytes);
    EXPECT_NE(ErrorOf([&] { DecodeImageFile(corrupt); }).find(corrupt.string()), std::string::npos);

    const Image src = Pattern(9, 7, 4);
    const fs::path out = dir / "nested" / "deeper" / "out.png";
    WritePNG(out, src);
    ExpectSameImage(DecodeImageFile(out), src);

    // The overload taking an error code does not throw, so a failed cleanup does not fail the
    // test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(ImageCodec, InvalidImagesAreRefusedForEncoding) {
    Image wrongSize = Pattern(4, 4, 3);
    wrongSize.pixels.pop_back();
    // The buffer holds 2 * 2 * 5 = 20 bytes and agrees with the dimensions, so the channel count
    // alone is what has to be refused.
    Image fiveChannels;
    fiveChannels.width = fiveChannels.height = 2;
    fiveChannels.channels = 5;
    fiveChannels.pixels.resize(20);
    const Image empty;
    // The casts give the braced list one element type, since the first two addresses are otherwise
    // pointers to non-const.
    for (const Image* img : {static_cast<const Image*>(&wrongSize), static_cast<const Image*>(&fiveChannels), &empty}) {
        EXPECT_NE(ErrorOf([&] { EncodePNG(*img); }).find("cannot encode PNG"), std::string::npos);
        EXPECT_NE(ErrorOf([&] { EncodeJPG(*img); }).find("cannot encode JPEG"), std::string::npos);
    }
    EXPECT_THROW(Image(0, 4, 3), ImageError);
    EXPECT_THROW(Image(4, 4, 0), ImageError);
}

TEST(ImageCodec, FlipRowsReversesRowOrder) {
    // Odd heights have a middle row that has to stay in place, even ones do not, and a height of 1
    // must come through unchanged. Flipping a second time has to restore the image.
    for (int h : {1, 2, 3, 6}) {
        Image img = Pattern(5, h, 2);
        const Image original = img;
        FlipRows(img);
        for (int y = 0; y < h; ++y)
            EXPECT_TRUE(std::equal(img.row(y), img.row(y) + img.rowBytes(), original.row(h - 1 - y))) << "h=" << h << " y=" << y;
        FlipRows(img);
        EXPECT_TRUE(img.pixels == original.pixels);
    }
}

// Byte noise from a linear congruential generator: deflate finds next to nothing to shorten.
Image Noise(int w, int h, int c) {
    Image img(w, h, c);
    // The fixed seed makes every run produce the same bytes. Unsigned arithmetic wraps, and the
    // top byte is taken because the low bits of such a generator repeat after short periods.
    uint32_t seed = 2024u;
    for (uint8_t& b : img.pixels) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return img;
}

// The chunk types of a PNG file in order, with the length of each.
std::vector<std::pair<std::string, size_t>> Chunks(std::span<const uint8_t> png) {
    std::vector<std::pair<std::string, size_t>> chunks;
    // Steps from chunk to chunk by the stored length, without checking any CRC. A length that
    // reaches past the end moves pos out of range and ends the loop.
    for (size_t pos = 8; pos + 12 <= png.size();) {
        const size_t len = size_t(png[pos]) << 24 | size_t(png[pos + 1]) << 16 | size_t(png[pos + 2]) << 8 | png[pos + 3];
        chunks.emplace_back(std::string(png.begin() + pos + 4, png.begin() + pos + 8), len);
        pos += 12 + len;
    }
    return chunks;
}

// stb_image, a decoder of its own, reads the file to exactly the image's bytes.
void ExpectStbDecodes(std::span<const uint8_t> png, const Image& want) {
    int w = 0, h = 0, c = 0;
    // The final 0 asks for the channel count of the file, so a wrong colour type in the header is
    // not hidden by a conversion.
    unsigned char* px = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &c, 0);
    ASSERT_NE(px, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, want.width);
    EXPECT_EQ(h, want.height);
    EXPECT_EQ(c, want.channels);
    // The decoded buffer holds w * h * c bytes, so the comparison runs only when the shapes agree;
    // otherwise it could read past the end.
    if (w == want.width && h == want.height && c == want.channels) {
        EXPECT_TRUE(std::equal(want.pixels.begin(), want.pixels.end(), px));
    }
    stbi_image_free(px);
}

TEST(PngEncoder, FilesDecodeToTheInputPixelsAtEveryFilterAndLevel) {
    const struct { int w, h, c; } shapes[] = {{1, 1, 4}, {1, 1, 1}, {7, 5, 1}, {3, 9, 2}, {13, 4, 3}, {301, 3, 4}, {17, 6, 4}};
    const PngFilter filters[] = {PngFilter::None, PngFilter::Sub, PngFilter::Up, PngFilter::Average, PngFilter::Paeth};
    for (const auto& shape : shapes)
        for (const PngFilter filter : filters)
            for (const int level : {0, 1, 6, 9}) {
                SCOPED_TRACE(::testing::Message() << shape.w << "x" << shape.h << "x" << shape.c << " filter "
                                                  << static_cast<int>(filter) << " level " << level);
                const Image src = Pattern(shape.w, shape.h, shape.c);
                PngEncoder encoder(level, filter);
                // The span does not own its bytes. It is read while the encoder is alive and
                // before another Encode call.
                const std::span<const uint8_t> png = encoder.Encode(src);
                ExpectSameImage(DecodeImage(png), src);  // libpng, which checks every chunk's CRC
                ExpectStbDecodes(png, src);
                const auto chunks = Chunks(png);
                // A valid file needs at least a header, one data chunk and an end chunk. The
                // header comes first with 13 bytes of data and the end chunk comes last with none.
                ASSERT_GE(chunks.size(), 3u);
                EXPECT_EQ(chunks.front(), std::make_pair(std::string("IHDR"), size_t(13)));
                EXPECT_EQ(chunks.back(), std::make_pair(std::string("IEND"), size_t(0)));
            }
}

// A 2x4 gray image worked by hand through each filter: rows {10, 200}, {30, 10}, {40, 99}, {0, 255}.
// Paeth picks the left byte at (1, 0), the byte above at (1, 2) (a tie with the upper-left one,
// which goes to the byte above) and the upper-left byte at (1, 3).
TEST(PngEncoder, StoredScanlinesHoldTheFilteredBytes) {
    Image src(2, 4, 1);
    src.pixels = {10, 200, 30, 10, 40, 99, 0, 255};
    // The row above the first one, and the byte left of each row, count as zero. Up therefore
    // leaves 10 and 200 as they are, and Average turns the 200 into 200 - (10 + 0) / 2 = 195.
    const struct { PngFilter filter; std::vector<uint8_t> raw; } cases[] = {
        {PngFilter::None, {0, 10, 200, 0, 30, 10, 0, 40, 99, 0, 0, 255}},
        {PngFilter::Sub, {1, 10, 190, 1, 30, 236, 1, 40, 59, 1, 0, 255}},    // 10-30 wraps to 236
        {PngFilter::Up, {2, 10, 200, 2, 20, 66, 2, 10, 89, 2, 216, 156}},    // 10-200 wraps to 66
        {PngFilter::Average, {3, 10, 195, 3, 25, 151, 3, 25, 74, 3, 236, 206}},  // 10-(30+200)/2; 0-(0+40)/2
        {PngFilter::Paeth, {4, 10, 190, 4, 20, 66, 4, 10, 89, 4, 216, 215}},     // 255-40 at (1, 3)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.filter));
        PngEncoder encoder(0, c.filter);
        const std::span<const uint8_t> png = encoder.Encode(src);
        EXPECT_EQ(StoredScanlines({png.begin(), png.end()}), c.raw);
        ExpectSameImage(DecodeImage(png), src);
    }
}

// Streams longer than one IDAT chunk are spread over several, stored and deflated alike.
TEST(PngEncoder, LongStreamsSpanSeveralIdatChunks) {
    const Image src = Noise(641, 450, 4);  // 1.15 MB of scanlines
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        PngEncoder encoder(level, PngFilter::Sub);
        const std::span<const uint8_t> png = encoder.Encode(src);
        const auto chunks = Chunks(png);
        size_t idats = 0, idatBytes = 0;
        // Skips the first and last chunk, the header and the end. Everything between them has to
        // be image data, with no other chunk type in between.
        for (size_t i = 1; i + 1 < chunks.size(); ++i) {
            EXPECT_EQ(chunks[i].first, "IDAT");
            idats += chunks[i].first == "IDAT";
            idatBytes += chunks[i].second;
        }
        EXPECT_GE(idats, 2u);
        // Every byte of the file is in a chunk: signature, chunks of 12 + length bytes.
        EXPECT_EQ(png.size(), 8 + (12 + 13) + idats * 12 + idatBytes + 12);
        ExpectSameImage(DecodeImage(png), src);
        ExpectStbDecodes(png, src);
    }
}

TEST(PngEncoder, TheSameImageGivesTheSameBytesWhateverEncoderOrThreadWritesIt) {
    const Image a = Pattern(301, 40, 4), b = Noise(64, 7, 3);
    for (const int level : {0, 1, 9}) {
        SCOPED_TRACE(level);
        // The reference bytes come from the free function, so this also ties its output to that of
        // a PngEncoder with the same level and filter.
        const std::vector<uint8_t> fresh = EncodePNG(a, level, PngFilter::Sub);
        PngEncoder reused(level, PngFilter::Sub);
        reused.Encode(a);
        reused.Encode(b);  // another shape in between: the kept buffers must not leak into the next file
        const std::span<const uint8_t> again = reused.Encode(a);
        // Passing both end iterators makes the comparison cover the lengths too, so a file with
        // leftover bytes at its end is not accepted.
        EXPECT_TRUE(std::equal(again.begin(), again.end(), fresh.begin(), fresh.end()));

        // All four results exist before the first thread starts and the vector is not resized
        // afterwards, so the reference each thread holds stays valid.
        std::vector<std::vector<uint8_t>> byThread(4);
        std::vector<std::thread> threads;
        for (auto& out : byThread)
            threads.emplace_back([&a, &b, &out, level] {
                // Each thread has its own encoder and shares just the two constant images. It
                // writes b before a, so its buffers have held another shape when a is encoded.
                PngEncoder own(level, PngFilter::Sub);
                for (int i = 0; i < 3; ++i) {
                    own.Encode(b);
                    const std::span<const uint8_t> png = own.Encode(a);
                    // The bytes are copied out because the encoder ends with the lambda.
                    out.assign(png.begin(), png.end());
                }
            });
        // Joining comes before the comparison, so every result is complete when it is read.
        for (std::thread& t : threads) t.join();
        for (const auto& out : byThread) EXPECT_TRUE(out == fresh);
    }
}

TEST(PngEncoder, RefusesWrongBuffersLevelsAndAdaptiveFilters) {
    // The shape needs 4 * 3 * 1 = 12 bytes and one is removed, which gives the 11 and 12 quoted in
    // the messages.
    Image wrongSize = Pattern(4, 3, 1);
    wrongSize.pixels.pop_back();
    PngEncoder encoder(1, PngFilter::Sub);
    EXPECT_NE(ErrorOf([&] { encoder.Encode(wrongSize); }).find("cannot encode PNG: pixel buffer holds 11 bytes, expected 12"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { EncodePNG(wrongSize, 1, PngFilter::Sub); }).find("pixel buffer holds 11 bytes, expected 12"),
              std::string::npos);
    const fs::path never = fs::temp_directory_path() / ("orvik-never-encoded-" + std::to_string(::getpid()) + ".png");
    // Write adds the path to the encoding error and keeps the underlying reason. The image is
    // refused before any file appears at that path.
    const std::string writeError = ErrorOf([&] { encoder.Write(never, wrongSize); });
    EXPECT_NE(writeError.find("cannot write PNG '" + never.string() + "'"), std::string::npos) << writeError;
    EXPECT_NE(writeError.find("expected 12"), std::string::npos) << writeError;
    EXPECT_FALSE(fs::exists(never));
    // The encoder stays usable after a refused image.
    const Image good = Pattern(4, 3, 1);
    ExpectSameImage(DecodeImage(encoder.Encode(good)), good);

    // The constructor checks its arguments, so a bad level is reported before any image is passed
    // in. It also refuses Adaptive, which EncodePNG accepts.
    for (const int bad : {-1, 10})
        EXPECT_NE(ErrorOf([&] { PngEncoder(bad, PngFilter::Sub); }).find("outside 0..9"), std::string::npos) << bad;
    EXPECT_THROW(PngEncoder(1, PngFilter::Adaptive), ImageError);
}

}  // namespace
}  // namespace orvik::image_test
