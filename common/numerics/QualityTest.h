#pragma once
// Image similarity metrics on CPU images of four single-precision channels.
//
//   SSIMior         one score from global structural similarity, mean squared error and
//                   per-channel histogram overlap (single precision throughout).
//   ImageHistogram  Bhattacharyya coefficient of two normalised 4 x 4 x 4 colour histograms.
//   ImagePHash      perceptual hash from a 32 x 32 discrete cosine transform, compared by
//                   Hamming distance.
// Pixels of two images are paired by their position in the pixel arrays.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/numerics/CpuImage.h"

namespace QualityTest {

using orvik::CpuImage;

class SSIMior {
public:
    // ((S + 1) - E + H) / 3 with S the structural similarity, E the mean squared error and H the
    // histogram overlap; 1 for identical images, -1 when the pixel counts differ. Empty images
    // give NaN. A channel value outside [0, 1] throws std::out_of_range (it has no histogram bin).
    static float Compare(const CpuImage& txta, const CpuImage& txtb);
};

// The parts of SSIMior's score, exposed for inspection.
namespace detail {
float GreyValue(const orvik::Color& c);
float CalculteSSIM(const CpuImage& texture1, const CpuImage& texture2);
float CalculateMean(std::span<const orvik::Color> pixels);
float CalculateVariance(std::span<const orvik::Color> pixels, float mean);
float CalculateCovariance(std::span<const orvik::Color> pixels1, std::span<const orvik::Color> pixels2, float mean1, float mean2);
float CalculateSquared(const CpuImage& img1, const CpuImage& img2);
float CalculateHistogramSimilarity(const CpuImage& img1, const CpuImage& img2);
// numBins counts of floor(value * (numBins - 1)) for channel 0 r, 1 g, 2 b, any other a;
// std::out_of_range for a value that falls outside the bins.
std::vector<std::int32_t> CalculateHistogram(const CpuImage& img, int numBins, int channel);
}  // namespace detail

class ImageHistogram {
public:
    ImageHistogram() = default;
    // Bhattacharyya coefficient in [0, 1] of the two images' normalised histograms.
    double Match(const CpuImage& srcTexture, const CpuImage& canTexture) const;

    int redBins = 4;
    int greenBins = 4;
    int blueBins = 4;

private:
    std::vector<float> Filter(const CpuImage& src) const;
    static float GetBinIndex(int binCount, float color, float colorMaxValue);
    static double CalcSimilarity(const std::vector<float>& sourceData, const std::vector<float>& candidateData);
};

class ImagePHash {
public:
    ImagePHash() : ImagePHash(32, 8) {}
    // std::invalid_argument for a size below 1, std::out_of_range for a smallerSize above size.
    ImagePHash(int size, int smallerSize);

    // Hamming distance of the two images' hashes.
    int Distance(const CpuImage& srcTexture, const CpuImage& canTexture) const;
    // The hash: one "1" or "0" per low-frequency coefficient above or below their mean, the DC
    // row and column left out ((smallerSize - 1)^2 characters; empty for a smallerSize below 1).
    std::string GetHash(const CpuImage& texture) const;
    // Positions of s1 at which s2 holds another character; std::out_of_range when s2 is shorter.
    static int Distance(std::string_view s1, std::string_view s2);

    // The greyscale image: r, g and b become the grey value, alpha kept.
    static CpuImage ConvertToGrayscale(const CpuImage& image);
    // The blue channel of pixel (x, y) times 255, truncated toward zero.
    static double GetBlue(const CpuImage& image, int x, int y);

private:
    std::vector<std::vector<double>> ApplyDCT(const std::vector<std::vector<double>>& f) const;

    int size = 32;
    int smallerSize = 8;
    std::vector<double> c;
};

}  // namespace QualityTest
