// The noise pictures of the distortion effects in the resource root (written by
// scripts/make_distort_pictures.py), loaded as the effects load pictures by name.
//
// Row convention of ET_Noise256.png: the decoded picture's rows run top first; uploaded bottom-up
// (as every picture texture is), the texel in column x and row y counted from the bottom holds the
// noise table's bytes (y * 256 + x) * 4 + c, c = 0 .. 3. So ETMath::readRandom11(i), byte i % 65535
// of the table / 255, is channel i % 4 of texel ((i / 4) % 256, i / 1024) of the texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "effects/framework/support/ETMath.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace distort_pictures_test {
namespace {

// The picture as the engine decodes it from the resource root, rows flipped to bottom-up RGBA.
orvik::Image LoadBottomUp(const std::string& name) {
    orvik::Image img = orvik::DecodeImage(orvik::Resources::LoadBytes(name, "png"),
                                          orvik::Resources::ResolvePath(name, "png").string());
    orvik::FlipRows(img);
    return img;
}

TEST(DistortPictures, Noise256HoldsTheNoiseTableByteForByte) {
    const orvik::Image img = LoadBottomUp("ET_Noise256");
    ASSERT_EQ(img.width, 256);
    ASSERT_EQ(img.height, 256);
    ASSERT_EQ(img.channels, 4);
    const auto& table = ET::ETMath::ImageData256x256();
    ASSERT_EQ(img.pixels.size(), table.size());
    size_t mismatches = 0, first = table.size();
    for (size_t i = 0; i < table.size(); ++i)
        if (img.pixels[i] != table[i]) {
            ++mismatches;
            first = std::min(first, i);
        }
    EXPECT_EQ(mismatches, 0u) << "first differing byte " << first;
}

TEST(DistortPictures, ReadRandomEqualsTheTexelSampledOnTheGpu) {
    const orvik::Image img = LoadBottomUp("ET_Noise256");
    ASSERT_EQ(img.pixels.size(), 256u * 256u * 4u);
    auto tex = orvik::gpu::Texture2D::Create(256, 256);
    tex->LoadRawTextureData(img.pixels);
    tex->Apply();
    auto target = orvik::gpu::RenderTexture::Make(256, 256);
    target->Create();
    orvik::gpu::Graphics::Blit(tex, target);
    const std::vector<std::uint8_t> gpu = orvik::gpu::ReadPixelsBlocking(*target);  // rows bottom-up
    ASSERT_EQ(gpu.size(), 256u * 256u * 4u);
    auto texel = [&](int i) {
        const int j = i % 65535;
        const int x = (j / 4) % 256, y = j / 1024, c = j % 4;
        return gpu[static_cast<size_t>((y * 256 + x) * 4 + c)] / 255.0;
    };
    int bad = 0;
    for (int i = 0; i < 65535; ++i)
        if (ET::ETMath::readRandom11(i) != texel(i)) ++bad;
    EXPECT_EQ(bad, 0);
    // The index wraps at 65535.
    for (const int i : {65535, 65536, 70001, 262143}) EXPECT_EQ(ET::ETMath::readRandom11(i), texel(i)) << i;
    // A few texels by hand: the alpha byte is 255, the colour bytes are the table's.
    EXPECT_EQ(ET::ETMath::readRandom11(3), 1.0);
    EXPECT_EQ(ET::ETMath::readRandom11(1024 * 7 + 4 * 9 + 3), 1.0);
}

// Largest step between horizontally or vertically adjacent texels, the wrap-around included.
int LargestStepWrapped(const orvik::Image& img, int c) {
    int worst = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const int v = img.pixels[static_cast<size_t>((y * img.width + x) * 4 + c)];
            const int right = img.pixels[static_cast<size_t>((y * img.width + (x + 1) % img.width) * 4 + c)];
            const int up = img.pixels[static_cast<size_t>((((y + 1) % img.height) * img.width + x) * 4 + c)];
            worst = std::max({worst, std::abs(v - right), std::abs(v - up)});
        }
    return worst;
}

TEST(DistortPictures, SmoothNoisesLoadAtTheirSizeAndTile) {
    struct Case {
        const char* name;
        bool grey;
    };
    for (const Case c : {Case{"ET_Noise_S4d", true}, Case{"ET_OpticCompesation", false}}) {
        SCOPED_TRACE(c.name);
        const orvik::Image img = LoadBottomUp(c.name);
        ASSERT_EQ(img.width, 256);
        ASSERT_EQ(img.height, 256);
        ASSERT_EQ(img.channels, 4);
        int lo = 255, hi = 0, opaqueMisses = 0, greyMisses = 0;
        for (size_t i = 0; i < img.pixels.size(); i += 4) {
            if (img.pixels[i + 3] != 255) ++opaqueMisses;
            if (c.grey && (img.pixels[i] != img.pixels[i + 1] || img.pixels[i] != img.pixels[i + 2])) ++greyMisses;
            lo = std::min<int>(lo, img.pixels[i]);
            hi = std::max<int>(hi, img.pixels[i]);
        }
        EXPECT_EQ(opaqueMisses, 0);
        EXPECT_EQ(greyMisses, 0);
        // A noise, not a flat picture; smooth: neighbours, across the seams as well, differ little
        // (the finest octave has 8-pixel cells, so one step is a small fraction of the range).
        EXPECT_GT(hi - lo, 64);
        for (int ch = 0; ch < (c.grey ? 1 : 3); ++ch) EXPECT_LE(LargestStepWrapped(img, ch), 24) << ch;
    }
}

}  // namespace
}  // namespace distort_pictures_test
