// The "%ZR_RAW" raw texture container, including truncated and corrupt inputs.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "common/assets/CustomRawImageData.h"
#include "platform/gpu/Readback.h"

namespace custom_raw_image_data_test {

using namespace orvik::gpu;

namespace {

// Writes the 19-byte header by hand, independently of the encoder: 7 marker bytes, then width at
// offset 7, height at 11 and format code at 15.
std::vector<uint8_t> Header(int32_t w, int32_t h, int32_t format) {
    std::vector<uint8_t> out = {'%', 'Z', 'R', '_', 'R', 'A', 'W'};
    // Each value is stored lowest byte first. The cast to unsigned keeps the shifts well defined
    // for negative input: -1 becomes four FF bytes.
    for (int32_t v : {w, h, format})
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return out;
}

// All 16 bytes differ, so a swapped, shifted or lost byte shows up in a comparison. Each call
// makes a new texture.
std::shared_ptr<Texture2D> TwoByTwo() {
    auto t = Texture2D::Create(2, 2, TextureFormat::RGBA32, "src");
    t->LoadRawTextureData(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    t->Apply();
    return t;
}

TEST(CustomRawImageData, EncodesHeaderAndPixels) {
    const std::vector<uint8_t> bytes = CustomRawImageData::EncodeToCustomRawImageData(*TwoByTwo());
    // 19 header bytes plus 2 x 2 pixels of 4 bytes: 19 + 16 = 35.
    ASSERT_EQ(bytes.size(), 35u);
    std::vector<uint8_t> expected = Header(2, 2, 4);
    for (uint8_t i = 1; i <= 16; ++i) expected.push_back(i);
    EXPECT_EQ(bytes, expected);
}

TEST(CustomRawImageData, RoundTripIntoATextureOfAnotherSizeAndFormat) {
    const std::vector<uint8_t> bytes = CustomRawImageData::EncodeToCustomRawImageData(*TwoByTwo());
    // The target differs in both size and format, and the loader takes the shared pointer itself
    // so that it can put a new texture in it. Name and wrap mode must carry over; raw pointers to
    // the old texture do not follow.
    std::shared_ptr<Texture2D> target = Texture2D::Create(5, 3, TextureFormat::RGBAFloat, "dst");
    target->setWrapMode(TextureWrapMode::Repeat);
    const Texture2D* before = target.get();
    ASSERT_TRUE(CustomRawImageData::LoadCustomRawImageData(target, bytes));
    EXPECT_NE(target.get(), before) << "another format replaces the texture";
    EXPECT_EQ(target->width(), 2);
    EXPECT_EQ(target->height(), 2);
    EXPECT_EQ(target->format(), TextureFormat::RGBA32);
    EXPECT_EQ(target->name(), "dst");
    EXPECT_EQ(target->wrapMode(), TextureWrapMode::Repeat);
    EXPECT_EQ(target->GetRawTextureData(), TwoByTwo()->GetRawTextureData());
    // The upload happened: the GPU copy holds the same pixels.
    EXPECT_EQ(ReadPixelsBlocking(*target), TwoByTwo()->GetRawTextureData());
}

// When size and format already match, the pixels are written into the existing object, so pointers
// to it held elsewhere stay valid. The last byte, 16, shows that the data arrived.
TEST(CustomRawImageData, SameSizeAndFormatKeepsTheTextureObject) {
    std::shared_ptr<Texture2D> target = Texture2D::Create(2, 2, TextureFormat::RGBA32, "dst");
    const Texture2D* before = target.get();
    ASSERT_TRUE(CustomRawImageData::LoadCustomRawImageData(target, CustomRawImageData::EncodeToCustomRawImageData(*TwoByTwo())));
    EXPECT_EQ(target.get(), before);
    EXPECT_EQ(target->GetRawTextureData()[15], 16);
}

TEST(CustomRawImageData, EveryFormatRoundTrips) {
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::R8, TextureFormat::RGBAHalf, TextureFormat::RGBAFloat}) {
        auto src = Texture2D::Create(3, 2, format, "src");
        // The length is taken from the texture, so the same loop fits every format: for 3 x 2
        // pixels, 6 bytes in R8 and 96 in RGBAFloat.
        std::vector<uint8_t> raw(src->GetRawTextureData().size());
        // Bytes stay below 60 (i = 9 gives 63 % 60 = 3), so no half or float gets the all-ones
        // exponent of a NaN or infinity.
        for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i * 7 % 60);  // small values: valid halves and floats
        src->LoadRawTextureData(raw);
        const auto bytes = CustomRawImageData::EncodeToCustomRawImageData(*src);
        int32_t code = 0;
        // The format code follows the 7 marker bytes and two 4-byte sizes, at 7 + 8 = 15. That
        // offset is unaligned, hence memcpy.
        std::memcpy(&code, bytes.data() + 15, 4);
        EXPECT_EQ(code, CustomRawImageData::FormatCode(format));
        // Starts as null: the loader has to create the texture itself.
        std::shared_ptr<Texture2D> dst;
        ASSERT_TRUE(CustomRawImageData::LoadCustomRawImageData(dst, bytes));
        EXPECT_EQ(dst->format(), format);
        EXPECT_EQ(dst->GetRawTextureData(), raw);
    }
}

// These inputs are refused with false, not an exception. Width and height must be checked one by
// one, as -5 x -5 gives a positive 25. The headers carry no pixels either, so the sizes are judged
// before the data length.
TEST(CustomRawImageData, ShortDataAndNonPositiveSizesLeaveTheTexture) {
    std::shared_ptr<Texture2D> target = TwoByTwo();
    const Texture2D* before = target.get();
    const std::vector<uint8_t> original = target->GetRawTextureData();
    const std::vector<std::vector<uint8_t>> refused = {std::vector<uint8_t>(10, 0), Header(0, 2, 4), Header(2, -1, 4),
                                                       Header(-5, -5, 4), {}};
    for (const auto& data : refused) {
        EXPECT_FALSE(CustomRawImageData::LoadCustomRawImageData(target, data));
        EXPECT_EQ(target.get(), before);
        EXPECT_EQ(target->GetRawTextureData(), original);
    }
}

TEST(CustomRawImageData, WrongLengthsAndUnknownFormatsThrowBeforeTouchingTheTexture) {
    std::shared_ptr<Texture2D> target = TwoByTwo();
    const Texture2D* before = target.get();
    // 4 x 4 pixels of 4 bytes need 64 bytes, and 63 are supplied: one byte short must be enough to
    // throw.
    std::vector<uint8_t> shortPixels = Header(4, 4, 4);
    shortPixels.resize(shortPixels.size() + 63);
    std::vector<uint8_t> unknown = Header(2, 2, 12345);
    unknown.resize(unknown.size() + 16);
    // The third case is a valid header with no pixels at all. Unlike a short header or a size of
    // zero, it throws.
    for (const auto& data : {shortPixels, unknown, Header(2, 2, 4)}) {
        EXPECT_THROW(CustomRawImageData::LoadCustomRawImageData(target, data), std::invalid_argument);
        EXPECT_EQ(target.get(), before);
        EXPECT_EQ(target->width(), 2);
    }
    // A huge declared size with a few bytes of data is a length mismatch, not an allocation.
    std::vector<uint8_t> huge = Header(0x7fffffff, 0x7fffffff, 20);
    // The declared width times height is about 4.6e18. In 32 bits the product would wrap round to
    // 1, making the image look tiny, so the length check has to hold beyond that range.
    huge.resize(huge.size() + 4);
    EXPECT_THROW(CustomRawImageData::LoadCustomRawImageData(target, huge), std::invalid_argument);
}

// Truncations and random corruptions of a valid container: each loads, refuses or throws
// std::invalid_argument; none crashes or reads out of bounds (AddressSanitizer in CI).
TEST(CustomRawImageData, FuzzedContainersFailCleanly) {
    auto src = Texture2D::Create(4, 3, TextureFormat::RGBA32, "src");
    const std::vector<uint8_t> good = CustomRawImageData::EncodeToCustomRawImageData(*src);
    std::vector<std::vector<uint8_t>> variants;
    // The container is 19 + 48 = 67 bytes long. Prefixes of 0 to 67 bytes give 68 variants, the
    // last being the whole container.
    for (size_t n = 0; n <= good.size(); ++n) variants.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    // A fixed seed gives the same corruptions on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> v = good;
        const int flips = 1 + round % 5;
        for (int k = 0; k < flips; ++k) v[rng() % 19] = static_cast<uint8_t>(rng());  // corrupt the header
        // Every third round also changes the length, to between 0 and 74 bytes, so containers with
        // surplus data occur too.
        if (round % 3 == 0) v.resize(rng() % (v.size() + 8));
        variants.push_back(std::move(v));
    }
    int loaded = 0, refused = 0, thrown = 0;
    for (const auto& data : variants) {
        // A new 1 x 1 target for each variant: a width still at 1 after a refusal or an exception
        // shows that the texture was left alone.
        std::shared_ptr<Texture2D> target = Texture2D::Create(1, 1, TextureFormat::RGBA32, "t");
        try {
            if (CustomRawImageData::LoadCustomRawImageData(target, data)) {
                ++loaded;
                // Whatever is accepted must use exactly the bytes after the header, none missing
                // and none left over.
                ASSERT_EQ(target->GetRawTextureData().size(), data.size() - CustomRawImageData::HeaderSize);
            } else {
                ++refused;
                EXPECT_EQ(target->width(), 1);
            }
        } catch (const std::invalid_argument&) {
            ++thrown;
            EXPECT_EQ(target->width(), 1);
        }
    }
    EXPECT_GE(loaded, 1) << "the untouched container loads";
    // Prefixes of 0 to 18 bytes are the 19 guaranteed refusals; those of 19 to 66 bytes have a
    // full header but too few pixels.
    EXPECT_GE(refused, 19) << "every prefix shorter than the header is refused";
    EXPECT_GT(thrown, 0);
}

}  // namespace
}  // namespace custom_raw_image_data_test
