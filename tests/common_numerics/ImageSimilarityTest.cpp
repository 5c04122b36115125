/*
 * Checks three ways of scoring how alike two images are, and the CPU image they read from. SSIMior
 * averages a structural, a squared-difference and a histogram term, ImageHistogram compares colour
 * distributions, and ImagePHash turns an image into a string of bits and counts differing
 * positions. The inputs are synthetic (flat colours, gradients and single cosine waves), so the
 * expected scores can be worked out by hand. Conversion and resampling are tested last, and the
 * hash relies on resampling for sources of other sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/numerics/QualityTest.h"

namespace image_similarity_test {
namespace {

using orvik::Color;
using orvik::CpuImage;
using QualityTest::ImageHistogram;
using QualityTest::ImagePHash;
using QualityTest::SSIMior;

// Red rises with x, green with y and blue with both. Dividing by the size and not by size - 1
// keeps the channels below 1 (at most 15/16 in red for w = 16), inside the range the histograms
// accept.
CpuImage Gradient(int w, int h) {
    CpuImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.SetPixel(x, y, Color(float(x) / float(w), float(y) / float(h), float(x + y) / float(w + h), 1.0f));
    return img;
}

// ---- SSIMior -----------------------------------------------------------------------------------

TEST(SSIMior, IdenticalImagesScoreOne) {
    const CpuImage a = Gradient(16, 9);
    EXPECT_FLOAT_EQ(QualityTest::detail::CalculteSSIM(a, a), 1.0f);
    EXPECT_EQ(QualityTest::detail::CalculateSquared(a, a), 0.0f);
    EXPECT_EQ(QualityTest::detail::CalculateHistogramSimilarity(a, a), 1.0f);
    EXPECT_FLOAT_EQ(SSIMior::Compare(a, a), 1.0f);
}

TEST(SSIMior, BlackAgainstWhite) {
    const CpuImage black = CpuImage::Filled(8, 8, Color(0, 0, 0, 1));
    const CpuImage white = CpuImage::Filled(8, 8, Color(1, 1, 1, 1));
    const float ssim = QualityTest::detail::CalculteSSIM(black, white);
    // Both images are flat, so their variances and covariance vanish and only the stabilising
    // constants remain. The result is about 0.00001 instead of exactly 0.
    EXPECT_NEAR(ssim, 0.00001f * 0.00009f / ((1 + 0.00001f) * 0.00009f), 1e-9);
    // Red, green and blue each differ by 1 and alpha by 0, so the mean over the four channels is 3
    // / 4.
    EXPECT_FLOAT_EQ(QualityTest::detail::CalculateSquared(black, white), 0.75f);
    EXPECT_FLOAT_EQ(QualityTest::detail::CalculateHistogramSimilarity(black, white), 0.25f);  // only alpha shares a bin
    // Compare is the mean of three terms, with the squared difference turned into a similarity
    // first: (0.00001 + 0.25 + 0.25) / 3 = 0.1667.
    EXPECT_NEAR(SSIMior::Compare(black, white), (ssim + 1 - 0.75f + 0.25f) / 3, 1e-7);
    EXPECT_NEAR(SSIMior::Compare(black, white), 0.1667, 1e-4);
}

TEST(SSIMior, StructuralTermTracksCorrelation) {
    // A darker copy keeps the structure (positive covariance); the mirrored ramp inverts it.
    const CpuImage a = Gradient(32, 4);
    CpuImage darker(32, 4), mirrored(32, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 32; ++x) {
            const Color c = a.GetPixel(x, y);
            darker.SetPixel(x, y, Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1));
            // Flipping both axes is needed to reverse all three ramps, because green depends on y
            // alone and would survive a purely horizontal flip.
            mirrored.SetPixel(x, y, a.GetPixel(31 - x, 3 - y));
        }
    EXPECT_GT(QualityTest::detail::CalculteSSIM(a, darker), 0.5f);
    EXPECT_LT(QualityTest::detail::CalculteSSIM(a, mirrored), -0.5f);
}

// Compare looks at the number of pixels and not at the shape. 4 x 4 and 2 x 8 both have 16 and are
// scored, whereas 16 against 20 returns the marker -1. Two empty images have equal counts, and
// averaging over zero pixels gives NaN.
TEST(SSIMior, PixelCountsDecide) {
    EXPECT_FALSE(std::isnan(SSIMior::Compare(Gradient(4, 4), Gradient(2, 8))));
    EXPECT_NE(SSIMior::Compare(Gradient(4, 4), Gradient(2, 8)), -1.0f);
    EXPECT_EQ(SSIMior::Compare(Gradient(4, 4), Gradient(4, 5)), -1.0f);
    EXPECT_TRUE(std::isnan(SSIMior::Compare(CpuImage(0, 0), CpuImage(0, 3))));
}

TEST(SSIMior, HistogramBins) {
    struct Case { float value; int bin; };
    // The expected bins are value * 255 cut to an integer: 0.5 gives 127.5 and bin 127, 0.999
    // gives 254.745 and bin 254. Only a full 1.0 reaches bin 255.
    for (const Case c : {Case{0.0f, 0}, Case{1.0f, 255}, Case{0.5f, 127}, Case{0.999f, 254}}) {
        const auto h = QualityTest::detail::CalculateHistogram(CpuImage::Filled(3, 1, Color(c.value, 0, 0, 1)), 256, 0);
        EXPECT_EQ(h[static_cast<size_t>(c.bin)], 3) << c.value;
    }
    // On the same scale 1.01 becomes 257.55, past the last bin, and -0.1 falls below the first.
    // Such values are reported and not clamped.
    for (const float bad : {1.01f, -0.1f, std::nanf("")})
        EXPECT_THROW(SSIMior::Compare(CpuImage::Filled(2, 2, Color(bad, 0, 0, 1)), CpuImage::Filled(2, 2, Color(0, 0, 0, 1))),
                     std::out_of_range)
            << bad;
}

// ---- ImageHistogram ----------------------------------------------------------------------------

TEST(ImageHistogram, Match) {
    const ImageHistogram hist;
    const CpuImage g = Gradient(20, 10);
    EXPECT_NEAR(hist.Match(g, g), 1.0, 1e-6);
    struct Case { const char* name; Color a, b; double match; };
    // Since 0.8 shares a bin with 1 and 0.74 does not, the lower edge of the last red bin lies
    // between them.
    const std::vector<Case> cases = {
        {"full red shares the last bin with 0.8", Color(1, 0, 0, 1), Color(0.8f, 0, 0, 1), 1.0},
        {"different red bins", Color(1, 0, 0, 1), Color(0.74f, 0, 0, 1), 0.0},
        {"different blue bins", Color(0, 0, 0.1f, 1), Color(0, 0, 0.9f, 1), 0.0},
        {"alpha is ignored", Color(0.3f, 0.3f, 0.3f, 1), Color(0.3f, 0.3f, 0.3f, 0), 1.0},
    };
    // The images have 16 and 15 pixels, so a match of 1 is possible only if the bins hold
    // fractions and not raw counts.
    for (const auto& c : cases)
        EXPECT_NEAR(hist.Match(CpuImage::Filled(4, 4, c.a), CpuImage::Filled(3, 5, c.b)), c.match, 1e-6) << c.name;
    // Half the pixels in a shared bin: sqrt(0.5 * 1) + 0 = 0.7071.
    CpuImage half = CpuImage::Filled(2, 1, Color(0, 0, 0, 1));
    half.SetPixel(1, 0, Color(1, 1, 1, 1));
    EXPECT_NEAR(hist.Match(half, CpuImage::Filled(2, 2, Color(0, 0, 0, 1))), std::sqrt(0.5), 1e-6);
    EXPECT_THROW(hist.Match(CpuImage::Filled(1, 1, Color(-1, 0, 0, 1)), g), std::out_of_range);
}

// ---- ImagePHash --------------------------------------------------------------------------------

// 128 + amplitude * cos(pi (2x + 1) u / 2N) cos(pi (2y + 1) v / 2N) on an n x n grid, N = 32 after
// resampling: one strong DCT coefficient at (u, v) over quantisation noise.
CpuImage CosinePattern(int n, int u, int v, float amplitude) {
    CpuImage img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to the 32-pixel grid. For n = 32 this gives x back. For n = 64,
            // pixels 0 and 1 map to -0.25 and 0.25, whose average is grid position 0.
            const double px = (x + 0.5) * 32.0 / n - 0.5;  // position on the 32-pixel grid
            const double py = (y + 0.5) * 32.0 / n - 0.5;
            // An amplitude of 100 keeps the values between 28 and 228, so nothing leaves the 0 to
            // 255 range and distorts the wave.
            const double value = 128 + amplitude * std::cos(M_PI * (2 * px + 1) * u / 64) * std::cos(M_PI * (2 * py + 1) * v / 64);
            const float c = static_cast<float>(value / 255.0);
            img.SetPixel(x, y, Color(c, c, c, 1));
        }
    return img;
}

TEST(ImagePHash, HashMarksTheStrongCoefficient) {
    const ImagePHash hasher;
    // oneAt is (u - 1) * 7 + (v - 1): the 49 bits cover frequencies 1 to 7 in each direction and
    // leave out frequency 0. The wave (3, 1) therefore sets bit 14. A negative wave gives the
    // reversed picture, a single 0 among 48 ones.
    struct Case { const char* name; CpuImage img; int oneAt; bool inverted; };
    const std::vector<Case> cases = {
        {"(2, 2)", CosinePattern(32, 2, 2, 100), 1 * 7 + 1, false},
        {"(3, 1): x is the first index", CosinePattern(32, 3, 1, 100), 2 * 7 + 0, false},
        {"(1, 5)", CosinePattern(32, 1, 5, 100), 0 * 7 + 4, false},
        {"negative (2, 2): every other bit set", CosinePattern(32, 2, 2, -100), 1 * 7 + 1, true},
        {"(3, 1) from a 64 x 64 source", CosinePattern(64, 3, 1, 100), 2 * 7 + 0, false},
    };
    for (const auto& c : cases) {
        std::string expected(49, c.inverted ? '1' : '0');
        expected[static_cast<size_t>(c.oneAt)] = c.inverted ? '0' : '1';
        EXPECT_EQ(hasher.GetHash(c.img), expected) << c.name;
    }
    // Each hash has a single 1, at positions 8 and 14, so the two strings differ in exactly two
    // places.
    EXPECT_EQ(hasher.Distance(CosinePattern(32, 2, 2, 100), CosinePattern(32, 3, 1, 100)), 2);
}

TEST(ImagePHash, LengthsAndDistances) {
    const ImagePHash hasher;
    const CpuImage g = Gradient(40, 25);
    const std::string hash = hasher.GetHash(g);
    EXPECT_EQ(hash.size(), 49u);
    EXPECT_EQ(hash.find_first_not_of("01"), std::string::npos);
    EXPECT_EQ(hasher.Distance(g, g), 0);
    // The length is (second argument - 1) squared, because frequency 0 is left out: 4 gives 9
    // bits. An argument of 0 gives an empty hash, not a negative size.
    EXPECT_EQ(ImagePHash(16, 4).GetHash(g).size(), 9u);
    EXPECT_EQ(ImagePHash(16, 0).GetHash(g), "");
    EXPECT_EQ(ImagePHash::Distance("0110", "0011"), 2);
    // The comparison runs over the length of the first string. A longer second string has its tail
    // ignored, while a longer first string runs past the end of the second and throws, as the next
    // line shows.
    EXPECT_EQ(ImagePHash::Distance("01", "0111"), 0);
    EXPECT_THROW(ImagePHash::Distance("0110", "01"), std::out_of_range);
    // A block of 9 frequencies does not fit into a transform of size 8.
    EXPECT_THROW(ImagePHash(8, 9), std::out_of_range);
    EXPECT_THROW(ImagePHash(0, 0), std::invalid_argument);
    EXPECT_THROW(hasher.GetHash(CpuImage()), std::invalid_argument);
}

TEST(CpuImage, ConversionsAndResampling) {
    orvik::Image rgb(2, 1, 3);
    // Bytes are divided by 255, so 51 becomes 0.2 and 102 becomes 0.4. The source has three
    // channels, and the missing alpha is filled in as 1.
    rgb.pixels = {255, 0, 51, 0, 255, 102};
    const CpuImage img = CpuImage::FromImage(rgb);
    EXPECT_EQ(img.GetPixel(0, 0), Color(1, 0, 0.2f, 1));
    EXPECT_EQ(img.GetPixel(1, 0), Color(0, 1, 0.4f, 1));
    // A flat image stays exactly flat; an exact-size resample is a copy.
    const CpuImage flat = CpuImage::Filled(7, 3, Color(0.25f, 0.5f, 0.75f, 1)).Resized(32, 32);
    for (const Color& c : flat.GetPixels()) EXPECT_TRUE(c.Equals(Color(0.25f, 0.5f, 0.75f, 1)));
    const CpuImage g = Gradient(9, 5);
    const CpuImage same = g.Resized(9, 5);
    for (size_t i = 0; i < g.GetPixels().size(); ++i) EXPECT_TRUE(same.GetPixels()[i].Equals(g.GetPixels()[i]));
    // Halving averages pixel pairs.
    CpuImage pair(2, 1, {Color(0, 0, 0, 1), Color(1, 1, 1, 1)});
    EXPECT_TRUE(pair.Resized(1, 1).GetPixel(0, 0).Equals(Color(0.5f, 0.5f, 0.5f, 1)));
    // Three colours cannot fill the four pixels of a 2 x 2 image.
    EXPECT_THROW(CpuImage(2, 2, std::vector<Color>(3)), std::invalid_argument);
    EXPECT_THROW(img.GetPixel(2, 0), std::out_of_range);
}

}  // namespace
}  // namespace image_similarity_test
