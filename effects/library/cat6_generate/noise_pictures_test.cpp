// The noise pictures the generators load by name from the resource root (written by
// scripts/make_distort_pictures.py): ET_Noise_V4d, four independent smooth tileable noises in its
// four channels; and a picture that is not there fails naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace noise_pictures_test {
namespace {

orvik::Image Load(const std::string& name) {
    return orvik::DecodeImage(orvik::Resources::LoadBytes(name), orvik::Resources::ResolvePath(name).string());
}

double Channel(const orvik::Image& img, size_t texel, int c) { return img.pixels[texel * 4 + static_cast<size_t>(c)]; }

TEST(NoisePictures, TheVectorNoiseHoldsFourIndependentSmoothTileableNoises) {
    const orvik::Image img = Load("ET_Noise_V4d.png");
    ASSERT_EQ(img.width, 256);
    ASSERT_EQ(img.height, 256);
    ASSERT_EQ(img.channels, 4);
    const size_t n = 256 * 256;
    double mean[4] = {}, var[4] = {};
    for (int c = 0; c < 4; ++c) {
        int lo = 255, hi = 0, worstStep = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const int v = static_cast<int>(Channel(img, static_cast<size_t>(y * 256 + x), c));
                const int right = static_cast<int>(Channel(img, static_cast<size_t>(y * 256 + (x + 1) % 256), c));
                const int up = static_cast<int>(Channel(img, static_cast<size_t>(((y + 1) % 256) * 256 + x), c));
                lo = std::min(lo, v), hi = std::max(hi, v);
                worstStep = std::max({worstStep, std::abs(v - right), std::abs(v - up)});
                mean[c] += v;
            }
        mean[c] /= n;
        EXPECT_GT(hi - lo, 64) << c;
        EXPECT_LE(worstStep, 24) << c;  // smooth, across the seams too
    }
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 4; ++c) var[c] += (Channel(img, i, c) - mean[c]) * (Channel(img, i, c) - mean[c]);
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            double cov = 0;
            for (size_t i = 0; i < n; ++i) cov += (Channel(img, i, a) - mean[a]) * (Channel(img, i, b) - mean[b]);
            EXPECT_LT(std::fabs(cov / std::sqrt(var[a] * var[b])), 0.5) << a << " " << b;
        }
}

TEST(NoisePictures, APictureThatIsNotThereFailsNamingIt) {
    for (const std::string name : {"ET_Noise256.png", "ET_Noise_S4d.png", "ET_Noise_V4d.png"})
        EXPECT_TRUE(orvik::Resources::Exists(name)) << name;
    try {
        orvik::Resources::LoadBytes("ET_Noise_V5d.png");
        FAIL() << "a missing picture loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ET_Noise_V5d.png"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace noise_pictures_test
