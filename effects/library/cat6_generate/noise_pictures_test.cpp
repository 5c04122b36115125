// The noise pictures the generators load by name from the resource root (written by
// scripts/make_distort_pictures.py): ET_Noise_V4d, four independent smooth tileable noises in its
// four channels; the channel pictures ET_iChannel1, 2 and 4; the height maps ET_bumpmap_a (bumps)
// and ET_bumpmap_b (dimples); and a picture that is not there fails naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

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

// The picture with its rows bottom-up (texel row 0 the bottom one, as a texture holds it).
orvik::Image LoadBottomUp(const std::string& name) {
    orvik::Image img = Load(name);
    orvik::FlipRows(img);
    return img;
}

int At(const orvik::Image& img, int x, int y, int c) {
    return img.pixels[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4 +
                      static_cast<size_t>(c)];
}

double Correlation(const orvik::Image& img, int a, int b) {
    const size_t n = static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i) ma += Channel(img, i, a), mb += Channel(img, i, b);
    ma /= n, mb /= n;
    double cov = 0, va = 0, vb = 0;
    for (size_t i = 0; i < n; ++i) {
        const double da = Channel(img, i, a) - ma, db = Channel(img, i, b) - mb;
        cov += da * db, va += da * da, vb += db * db;
    }
    return cov / std::sqrt(va * vb);
}

// 256 x 256, opaque, each colour channel a smooth noise reaching across most of the range that
// tiles (no step across the wrap larger than inside); independent channels in 1 and 2, a grey
// stone in 4 (its channels move together).
TEST(NoisePictures, TheChannelPicturesAreSmoothTileableNoises) {
    struct Case {
        const char* name;
        bool independent;
    };
    for (const Case& c : {Case{"ET_iChannel1.png", true}, Case{"ET_iChannel2.png", true}, Case{"ET_iChannel4.png", false}}) {
        SCOPED_TRACE(c.name);
        const orvik::Image img = Load(c.name);
        ASSERT_EQ(img.width, 256);
        ASSERT_EQ(img.height, 256);
        ASSERT_EQ(img.channels, 4);
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0, worstStep = 0;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) {
                    const int v = At(img, x, y, ch);
                    lo = std::min(lo, v), hi = std::max(hi, v);
                    worstStep = std::max({worstStep, std::abs(v - At(img, (x + 1) % 256, y, ch)),
                                          std::abs(v - At(img, x, (y + 1) % 256, ch))});
                    EXPECT_EQ(At(img, x, y, 3), 255);
                    if (At(img, x, y, 3) != 255) return;
                }
            EXPECT_GT(hi - lo, 100) << ch;
            EXPECT_LE(worstStep, 40) << ch;
        }
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b) {
                const double r = Correlation(img, a, b);
                if (c.independent) EXPECT_LT(std::fabs(r), 0.5) << a << " " << b;
                else EXPECT_GT(r, 0.95) << a << " " << b;
            }
    }
}

// ET_bumpmap_a: domes of radius 0.4 cell on 8 x 8 cells of 64 pixels, every other row shifted
// by half a cell, on a ground of 0.1 (byte 26) rising to 1 (255) at the dome tops. Texel (32, 32)
// is the top of the first dome; (0, 0) lies 0.69 / 0.4 and (0.5, 0.5) / 0.4 cell from the domes
// around it: ground; odd rows are shifted, so (64, 96) and (448, 480) are tops and (32, 96) and
// (480, 480) ground.
// ET_bumpmap_b: cups sunk into a plateau of 0.85 (217) down to 0.1 at their centres on 16 x 16
// cells of 32 pixels, radii 0.25 to 0.45 cell: every cell's centre is low, its corner plateau,
// and the cups differ in size.
TEST(NoisePictures, TheBumpMapsHoldBumpsAndDimples) {
    const orvik::Image a = LoadBottomUp("ET_bumpmap_a.png");
    const orvik::Image b = LoadBottomUp("ET_bumpmap_b.png");
    for (const orvik::Image* img : {&a, &b}) {
        ASSERT_EQ(img->width, 512);
        ASSERT_EQ(img->height, 512);
        ASSERT_EQ(img->channels, 4);
        for (int y = 0; y < 512; y += 7)
            for (int x = 0; x < 512; x += 5) {
                EXPECT_EQ(At(*img, x, y, 0), At(*img, x, y, 1));
                EXPECT_EQ(At(*img, x, y, 0), At(*img, x, y, 2));
                EXPECT_EQ(At(*img, x, y, 3), 255);
            }
    }
    struct Probe {
        int x, y, value;
    };
    for (const Probe& p : {Probe{32, 32, 255}, Probe{0, 0, 26}, Probe{64, 96, 255}, Probe{32, 96, 26},
                           Probe{448, 480, 255}, Probe{480, 480, 26}, Probe{511, 511, 26}})
        EXPECT_NEAR(At(a, p.x, p.y, 0), p.value, 1) << p.x << "," << p.y;

    int fewest = 32 * 32, most = 0;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            EXPECT_LE(At(b, 32 * i + 16, 32 * j + 16, 0), 28) << i << "," << j;
            EXPECT_EQ(At(b, 32 * i, 32 * j, 0), 217) << i << "," << j;
            int sunk = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) sunk += At(b, 32 * i + x, 32 * j + y, 0) < 217 ? 1 : 0;
            fewest = std::min(fewest, sunk), most = std::max(most, sunk);
        }
    // Radius 0.25 cell covers about 200 texels of the cell, 0.45 about 650.
    EXPECT_GT(fewest, 150);
    EXPECT_LT(most, 700);
    EXPECT_GT(most, fewest * 2);
}

TEST(NoisePictures, APictureThatIsNotThereFailsNamingIt) {
    for (const std::string name : {"ET_Noise256.png", "ET_Noise_S4d.png", "ET_Noise_V4d.png", "ET_iChannel1.png",
                                   "ET_iChannel2.png", "ET_iChannel4.png", "ET_bumpmap_a.png", "ET_bumpmap_b.png"})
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
