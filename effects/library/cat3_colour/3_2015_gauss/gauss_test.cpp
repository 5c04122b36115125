// One-direction Gaussian 3_2015_0: schema, the blur along the chosen axis against a CPU
// convolution, a point's spread by hand, and the copy when there is nothing to blur.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/library/cat3_colour/3_2015_gauss/ETEffect_3_2015_0_gauss.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace gauss_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(OneAxisGauss, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_2015_0", &ET::ETEffect_3_2015_0_gauss::GetEffectDescription, "<3_2015_0>[横竖高斯模糊]", 20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_BlurSigma", ETParamType::Double, "7", "sigma"},
                           {"_MatrixSize", ETParamType::Double, "0", "矩阵大小比如7 = 7x7"},
                           {"_BlurImageSize", ETParamType::Vector4, "(1, 1, 1, 1)", "图片大小比值"},
                           {"_EnableHorizontal", ETParamType::Int, "0", "0=使用竖  1=使用横"}}});
}

struct GaussCase {
    double sigma, matrixSize;
    int ratio;  // whole pixels per tap, so every read is a pixel centre
    int horizontal;
    int radius;  // by hand: floor((n - 1) / 2) for n >= 1, else ceil(3 sigma)
};

// Every channel: sum over k = -r..r of exp(-k^2 / (2 sigma^2)) * pixel(p + k * ratio along the
// axis, clamped to the image), over the sum of the weights.
Image GaussReference(const Image& in, const GaussCase& c) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        std::array<double, 4> sum{};
        double total = 0;
        for (int k = -c.radius; k <= c.radius; ++k) {
            const double w = std::exp(-double(k * k) / (2 * c.sigma * c.sigma));
            const int sx = c.horizontal ? std::clamp(x + k * c.ratio, 0, in.w - 1) : x;
            const int sy = c.horizontal ? y : std::clamp(y + k * c.ratio, 0, in.h - 1);
            for (int ch = 0; ch < 4; ++ch) sum[static_cast<size_t>(ch)] += w * in.at(sx, sy, ch);
            total += w;
        }
        std::array<int, 4> out{};
        for (size_t ch = 0; ch < 4; ++ch) out[ch] = static_cast<int>(std::lround(sum[ch] / total));
        return out;
    });
}

void SetGauss(ET::ETEffect& e, const GaussCase& c) {
    SetDouble(e, "_BlurSigma", c.sigma);
    SetDouble(e, "_MatrixSize", c.matrixSize);
    SetVector(e, "_BlurImageSize", orvik::Vector4(float(c.ratio), float(c.ratio), 1, 1));
    SetInt(e, "_EnableHorizontal", c.horizontal);
}

Image StripesFixture() {
    return MakeImage(20, 12, [](int x, int y) -> std::array<int, 4> {
        return {(x * 37 + y * 11) % 256, (x % 4) * 80, (y % 3) * 120, 255 - (x + y) % 5 * 30};
    });
}

TEST(OneAxisGauss, BlursAlongTheChosenAxisOnly) {
    const GaussCase cases[] = {
        {1.5, 0, 1, 1, 5},   // ceil(4.5)
        {2.0, 7, 1, 0, 3},   // 7 taps
        {7.0, 0, 1, 0, 21},  // the defaults: reaches far past the edges
        {1.0, 5, 2, 1, 2},   // taps two pixels apart
        {0.8, 4, 1, 0, 1},   // floor(1.5)
    };
    for (const GaussCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sigma " << c.sigma << " n " << c.matrixSize << " horizontal " << c.horizontal);
        auto e = MakeLoaded("3_2015_0");
        SetGauss(*e, c);
        for (const Image& in : {GradientFixture(), StripesFixture()}) EXPECT_LE(MaxDifference(RenderRoot(*e, in), GaussReference(in, c)), 1);
    }
}

// By hand: sigma 1 and a 3-tap row give the weights 1 and exp(-0.5) = 0.60653 on either side, so
// one white pixel becomes 255 / 2.21306 = 115.2 with 69.9 left and right, nothing above or below;
// the column version is the same turned.
TEST(OneAxisGauss, OneWhitePixelSpreadsAlongTheAxisByHand) {
    for (int horizontal : {1, 0}) {
        SCOPED_TRACE(horizontal);
        auto e = MakeLoaded("3_2015_0");
        SetGauss(*e, GaussCase{1.0, 3, 1, horizontal, 1});
        const Image out = RenderRoot(*e, BrightPixelFixture(32, 16, 16, 8));
        const int along = horizontal ? out.at(15, 8, 0) + out.at(17, 8, 0) : out.at(16, 7, 0) + out.at(16, 9, 0);
        const int across = horizontal ? out.at(16, 7, 0) + out.at(16, 9, 0) : out.at(15, 8, 0) + out.at(17, 8, 0);
        EXPECT_NEAR(out.at(16, 8, 1), 115, 1);
        EXPECT_NEAR(along, 140, 2);
        EXPECT_EQ(across, 0);
        EXPECT_NEAR(out.Sum(2), 255, 3);
    }
}

// Nothing set: sigma 7 over 2 * 21 + 1 taps down the columns.
TEST(OneAxisGauss, DefaultsBlurTheColumns) {
    auto e = MakeLoaded("3_2015_0");
    for (const Image& in : {GradientFixture(), StripesFixture()})
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), GaussReference(in, GaussCase{7.0, 0, 1, 0, 21})), 1);
}

// No spread (sigma 0), a single tap (n = 1) or a flat image: the input comes back.
TEST(OneAxisGauss, NothingToBlurCopies) {
    for (const GaussCase& c : {GaussCase{0.0, 7, 1, 1, 0}, GaussCase{3.0, 1, 1, 0, 0}}) {
        auto e = MakeLoaded("3_2015_0");
        SetGauss(*e, c);
        for (const Image& in : {GradientFixture(), StripesFixture()}) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
    auto e = MakeLoaded("3_2015_0");
    SetGauss(*e, GaussCase{4.0, 0, 1, 1, 12});
    const Image flat = Flat(16, 8, {90, 180, 30, 200});
    EXPECT_LE(MaxDifference(RenderRoot(*e, flat), flat), 1);
}

}  // namespace
}  // namespace gauss_test
