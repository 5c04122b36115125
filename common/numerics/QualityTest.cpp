/*
 * Scores how alike two images are in three independent ways. SSIMior blends whole-image structural
 * similarity, squared error and per-channel histogram overlap into one number; ImageHistogram
 * compares normalised joint red-green-blue histograms; ImagePHash reduces each image to a string
 * of bits from its low cosine-transform frequencies and counts the differing ones. The first two
 * grow with likeness, while the hash distance falls to 0. Much of the arithmetic is deliberately
 * kept in single precision with explicit casts, so reordering or widening a step can change
 * results in the last digits or move a value into another bin.
 */
#include "common/numerics/QualityTest.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace QualityTest {

using orvik::Color;

namespace {

// Truncation toward zero; a value that no 32-bit integer holds (NaN included) gives INT_MIN,
// which no bin accepts.
int TruncToInt(float v) {
    // The lower literal rounds to -2147483648 as a float, so that exact value fails the strict
    // test, but the fallback returns the same number. Testing first matters because casting an
    // out-of-range float to int is undefined.
    if (v > -2147483649.0f && v < 2147483648.0f) return static_cast<int>(v);
    return INT_MIN;
}

float Channel(const Color& c, int channel) {
    switch (channel) {
    case 0: return c.r;
    case 1: return c.g;
    case 2: return c.b;
    default: return c.a;
    }
}

}  // namespace

// ---- SSIMior -----------------------------------------------------------------------------------

float detail::GreyValue(const Color& c) { return c.r * 0.299f + c.g * 0.587f + c.b * 0.114f; }

// An empty span divides 0 by 0 and yields NaN, which then carries through the variance and the
// final score.
float detail::CalculateMean(std::span<const Color> pixels) {
    float sum = 0.0f;
    for (const Color& p : pixels) sum += GreyValue(p);
    return sum / static_cast<float>(pixels.size());
}

// Divides by the pixel count, not by the count minus one. CalculateCovariance does the same, so
// the variance and covariance of identical images agree.
float detail::CalculateVariance(std::span<const Color> pixels, float mean) {
    float sum = 0.0f;
    for (const Color& p : pixels) {
        const float d = GreyValue(p) - mean;
        sum += d * d;
    }
    return sum / static_cast<float>(pixels.size());
}

// Pixels are paired by index. Surplus pixels in the second span are ignored; a shortage throws
// before anything is read.
float detail::CalculateCovariance(std::span<const Color> pixels1, std::span<const Color> pixels2, float mean1, float mean2) {
    if (pixels2.size() < pixels1.size()) throw std::out_of_range("covariance: the second image has fewer pixels");
    float sum = 0.0f;
    for (std::size_t i = 0; i < pixels1.size(); ++i) sum += (GreyValue(pixels1[i]) - mean1) * (GreyValue(pixels2[i]) - mean2);
    return sum / static_cast<float>(pixels1.size());
}

// Treats the whole image as a single window instead of averaging over local ones. For identical
// images the covariance equals both variances and the result is 1. C1 and C2 keep the quotient
// defined for flat images: two black ones give C1 * C2 / (C1 * C2) = 1, not 0 / 0.
float detail::CalculteSSIM(const CpuImage& texture1, const CpuImage& texture2) {
    constexpr float C1 = 0.00001f;
    constexpr float C2 = 0.00009f;
    const auto p1 = texture1.GetPixels();
    const auto p2 = texture2.GetPixels();
    const float mu1 = CalculateMean(p1);
    const float mu2 = CalculateMean(p2);
    const float sigma1sq = CalculateVariance(p1, mu1);
    const float sigma2sq = CalculateVariance(p2, mu2);
    const float cov = CalculateCovariance(p1, p2, mu1, mu2);
    return ((2.0f * mu1) * mu2 + C1) * (2.0f * cov + C2) / ((mu1 * mu1 + mu2 * mu2 + C1) * (sigma1sq + sigma2sq + C2));
}

float detail::CalculateSquared(const CpuImage& img1, const CpuImage& img2) {
    const auto p1 = img1.GetPixels();
    const auto p2 = img2.GetPixels();
    if (p2.size() < p1.size()) throw std::out_of_range("squared error: the second image has fewer pixels");
    float sum = 0.0f;
    for (std::size_t i = 0; i < p1.size(); ++i) {
        const float dr = p1[i].r - p2[i].r, dg = p1[i].g - p2[i].g, db = p1[i].b - p2[i].b, da = p1[i].a - p2[i].a;
        // The quarter averages the four channels, so a pixel that differs by 1 in each of them
        // adds 1 to the sum.
        sum += (dr * dr + dg * dg + db * db + da * da) * 0.25f;
    }
    return sum / static_cast<float>(p1.size());
}

std::vector<std::int32_t> detail::CalculateHistogram(const CpuImage& img, int numBins, int channel) {
    if (numBins < 1) throw std::invalid_argument("histogram of " + std::to_string(numBins) + " bins");
    std::vector<std::int32_t> bins(static_cast<std::size_t>(numBins), 0);
    for (const Color& p : img.GetPixels()) {
        // Scaling by numBins - 1 makes 1.0 land in the last bin: with 256 bins, 1.0 gives 255 and
        // 0.5 gives floor(127.5) = 127.
        const double bin = std::floor(Channel(p, channel) * static_cast<float>(numBins - 1));
        // Written as a negated range test so that NaN, which fails every comparison, also throws.
        // The cast to an index below depends on this check.
        if (!(bin >= 0.0 && bin < static_cast<double>(numBins)))
            throw std::out_of_range("histogram: channel value " + std::to_string(Channel(p, channel)) +
                                    " lies outside the " + std::to_string(numBins) + " bins");
        ++bins[static_cast<std::size_t>(bin)];
    }
    return bins;
}

// Histogram intersection: for each bin the smaller count is what both images share. If 100-pixel
// images share 60 pixels in each channel, the overlaps total 240, a quarter of that is 60, and the
// result is 0.6. Dividing by the smaller area lets images of different sizes still reach 1.
float detail::CalculateHistogramSimilarity(const CpuImage& img1, const CpuImage& img2) {
    constexpr int kBins = 256;
    std::vector<std::int32_t> h1[4], h2[4];
    for (int ch = 0; ch < 4; ++ch) {
        h1[ch] = CalculateHistogram(img1, kBins, ch);
        h2[ch] = CalculateHistogram(img2, kBins, ch);
    }
    float sum = 0.0f;
    for (std::size_t i = 0; i < kBins; ++i) {
        // Widened to 64 bits because four 32-bit counts added together could overflow.
        const std::int64_t overlap = std::int64_t{std::min(h1[0][i], h2[0][i])} + std::min(h1[1][i], h2[1][i]) +
                                     std::min(h1[2][i], h2[2][i]) + std::min(h1[3][i], h2[3][i]);
        sum += static_cast<float>(overlap) * 0.25f;
    }
    const std::int64_t area1 = std::int64_t{img1.width()} * img1.height();
    const std::int64_t area2 = std::int64_t{img2.width()} * img2.height();
    return sum / static_cast<float>(std::min(area1, area2));
}

// Only pixel counts are compared, so a 2 x 8 and a 4 x 4 image are accepted and matched by index.
// The early -1 also keeps the length checks in the helpers from throwing. Identical images score
// ((1 + 1) - 0 + 1) / 3 = 1.
float SSIMior::Compare(const CpuImage& txta, const CpuImage& txtb) {
    if (txta.GetPixels().size() != txtb.GetPixels().size()) return -1.0f;
    const float s = detail::CalculteSSIM(txta, txtb);
    const float e = detail::CalculateSquared(txta, txtb);
    const float h = detail::CalculateHistogramSimilarity(txta, txtb);
    return ((s + 1.0f) - e + h) / 3.0f;
}

// ---- ImageHistogram ----------------------------------------------------------------------------

float ImageHistogram::GetBinIndex(int binCount, float color, float colorMaxValue) {
    // The result is a fractional position that Filter truncates. With 8 bins and a maximum of 255,
    // 128 gives about 4.02, hence bin 4; 255 gives exactly 8, one past the end, and is pulled back
    // to 7.
    const float x = color / colorMaxValue * static_cast<float>(binCount);
    if (x >= static_cast<float>(binCount)) return static_cast<float>(binCount - 1);
    return x;
}

std::vector<float> ImageHistogram::Filter(const CpuImage& src) const {
    if (redBins < 1 || greenBins < 1 || blueBins < 1)
        throw std::invalid_argument("colour histogram of " + std::to_string(redBins) + " x " + std::to_string(greenBins) +
                                    " x " + std::to_string(blueBins) + " bins");
    // The product is formed in 64 bits because three modest bin counts can already exceed a 32-bit
    // int.
    const std::int64_t total = std::int64_t{redBins} * greenBins * blueBins;
    std::vector<float> bins(static_cast<std::size_t>(total), 0.0f);
    std::int64_t count = 0;
    for (const Color& p : src.GetPixels()) {
        // Channels are first cut to whole 8-bit levels, so 0.5 becomes 127, not 128. Truncation
        // toward zero also tolerates slight negatives: -0.01 becomes -2, which with 8 bins is
        // about -0.06 and ends in bin 0.
        const int r8 = TruncToInt(p.r * 255.0f);
        const int g8 = TruncToInt(p.g * 255.0f);
        const int b8 = TruncToInt(p.b * 255.0f);
        const int ri = TruncToInt(GetBinIndex(redBins, static_cast<float>(r8), 255.0f));
        const int gi = TruncToInt(GetBinIndex(greenBins, static_cast<float>(g8), 255.0f));
        const int bi = TruncToInt(GetBinIndex(blueBins, static_cast<float>(b8), 255.0f));
        // Red varies fastest, then green, then blue. With 4 bins per channel, bins (1, 2, 3) map
        // to 1 + 4 * (2 + 4 * 3) = 57.
        const std::int64_t index = std::int64_t{ri} + std::int64_t{redBins} * (std::int64_t{gi} + std::int64_t{greenBins} * bi);
        if (ri < 0 || gi < 0 || bi < 0 || index >= total)
            throw std::out_of_range("colour histogram: pixel (" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " +
                                    std::to_string(p.b) + ") lies outside the bins");
        bins[static_cast<std::size_t>(index)] += 1.0f;
        ++count;
    }
    const float n = static_cast<float>(count);
    // Turns counts into shares that sum to about 1, which makes images of different sizes
    // comparable in CalcSimilarity.
    for (float& b : bins) b /= n;
    return bins;
}

// The Bhattacharyya coefficient: about 1 for equal normalised histograms and 0 when no bin is
// filled in both. {0.5, 0.5} against {1, 0} gives sqrt(0.5), about 0.71.
double ImageHistogram::CalcSimilarity(const std::vector<float>& sourceData, const std::vector<float>& candidateData) {
    if (candidateData.size() != sourceData.size()) throw std::out_of_range("histograms of different bin counts");
    double sum = 0.0;
    for (std::size_t i = 0; i < sourceData.size(); ++i) sum += static_cast<double>(std::sqrt(sourceData[i] * candidateData[i]));
    return sum;
}

double ImageHistogram::Match(const CpuImage& srcTexture, const CpuImage& canTexture) const {
    return CalcSimilarity(Filter(srcTexture), Filter(canTexture));
}

// ---- ImagePHash --------------------------------------------------------------------------------

ImagePHash::ImagePHash(int size_, int smallerSize_) : size(size_), smallerSize(smallerSize_) {
    if (size < 1) throw std::invalid_argument("perceptual hash of a " + std::to_string(size) + " x " + std::to_string(size) + " transform");
    // GetHash reads a smallerSize x smallerSize corner of the transform, so the block may not
    // exceed it. Values below 1 pass here and produce an empty hash.
    if (smallerSize > size)
        throw std::out_of_range("perceptual hash block of " + std::to_string(smallerSize) + " exceeds the transform size " +
                                std::to_string(size));
    c.assign(static_cast<std::size_t>(size), 1.0);
    // The zero-frequency factor of the cosine transform, rounded to single precision before being
    // stored as a double.
    c[0] = static_cast<double>(static_cast<float>(1.0 / std::sqrt(2.0)));
}

CpuImage ImagePHash::ConvertToGrayscale(const CpuImage& image) {
    CpuImage out(image.width(), image.height());
    const auto in = image.GetPixels();
    auto dst = out.GetPixels();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const float grey = in[i].r * 0.299f + in[i].g * 0.587f + in[i].b * 0.114f;
        // Grey goes into all three colour channels, which is why GetBlue can read the grey level
        // from blue alone.
        dst[i] = Color(grey, grey, grey, in[i].a);
    }
    return out;
}

double ImagePHash::GetBlue(const CpuImage& image, int x, int y) {
    return static_cast<double>(TruncToInt(image.GetPixel(x, y).b * 255.0f));
}

// Expects f to be size x size. The direct four-fold sum costs size to the fourth power, about a
// million inner steps for size 32; the table spares it from calling cos in the inner loop.
std::vector<std::vector<double>> ImagePHash::ApplyDCT(const std::vector<std::vector<double>>& f) const {
    const int n = size;
    constexpr float kPi = 3.1415927f;
    // cosines[u][i] = cos(((2i + 1) / 2N) * u * pi), argument and value in single precision.
    std::vector<std::vector<float>> cosines(static_cast<std::size_t>(n), std::vector<float>(static_cast<std::size_t>(n)));
    for (int u = 0; u < n; ++u)
        for (int i = 0; i < n; ++i) {
            float arg = static_cast<float>(2 * i + 1) / static_cast<float>(2 * n);
            arg = arg * static_cast<float>(u);
            arg = arg * kPi;
            cosines[static_cast<std::size_t>(u)][static_cast<std::size_t>(i)] = static_cast<float>(std::cos(static_cast<double>(arg)));
        }
    std::vector<std::vector<double>> out(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0.0));
    for (std::size_t u = 0; u < static_cast<std::size_t>(n); ++u)
        for (std::size_t v = 0; v < static_cast<std::size_t>(n); ++v) {
            double sum = 0.0;
            for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
                for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j)
                    sum += f[i][j] * static_cast<double>(cosines[u][i] * cosines[v][j]);
            // The constant 0.25 scales every coefficient alike, and therefore also the average
            // they are compared with, so it has no influence on the hash bits.
            out[u][v] = sum * (c[u] * c[v] * 0.25);
        }
    return out;
}

// Resizing to a fixed square first gives images of any dimensions hashes of equal length. The
// first index of f is x, so the transform's first index is the horizontal frequency.
std::string ImagePHash::GetHash(const CpuImage& texture) const {
    const CpuImage grey = ConvertToGrayscale(texture.Resized(size, size));
    std::vector<std::vector<double>> f(static_cast<std::size_t>(size), std::vector<double>(static_cast<std::size_t>(size)));
    for (int x = 0; x < grey.width(); ++x)
        for (int y = 0; y < grey.height(); ++y) f[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = GetBlue(grey, x, y);
    // Must come before the conversion to std::size_t, where a negative block size would turn into
    // a huge loop bound.
    if (smallerSize < 1) return {};
    const auto dct = ApplyDCT(f);
    const auto n = static_cast<std::size_t>(smallerSize);
    double total = 0.0;
    for (std::size_t x = 0; x < n; ++x)
        for (std::size_t y = 0; y < n; ++y) total += dct[x][y];
    // The [0][0] term reflects overall brightness and would dominate the average, so it is taken
    // out and the divisor drops by one: 63 for a block of 8.
    const double avg = (total - dct[0][0]) / static_cast<double>(smallerSize * smallerSize - 1);
    std::string hash;
    hash.reserve((n - 1) * (n - 1));
    for (std::size_t x = 0; x < n; ++x)
        for (std::size_t y = 0; y < n; ++y) {
            // The zero-frequency row and column count toward the average but give no bits, so a
            // block of 8 yields 7 * 7 = 49 characters.
            if (x == 0 || y == 0) continue;
            hash.push_back(dct[x][y] > avg ? '1' : '0');
        }
    return hash;
}

// Hamming distance over the length of s1: "1010" and "1001" differ in 2 places. Extra characters
// in s2 are ignored.
int ImagePHash::Distance(std::string_view s1, std::string_view s2) {
    if (s2.size() < s1.size())
        throw std::out_of_range("hash distance: the second hash has " + std::to_string(s2.size()) + " characters, the first " +
                                std::to_string(s1.size()));
    int count = 0;
    for (std::size_t i = 0; i < s1.size(); ++i)
        if (s1[i] != s2[i]) ++count;
    return count;
}

// Both hashes come from the same object and share its sizes, so their lengths match and the length
// check passes.
int ImagePHash::Distance(const CpuImage& srcTexture, const CpuImage& canTexture) const {
    return Distance(GetHash(srcTexture), GetHash(canTexture));
}

}  // namespace QualityTest
