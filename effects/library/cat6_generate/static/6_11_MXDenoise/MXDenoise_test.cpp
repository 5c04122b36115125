// Denoise 6_11_0 and 6_11_1: schemas; SetupParams for a parent; a flat picture stays flat, no
// opacity keeps the input; noise is reduced while an edge stays sharp; a black pixel: kept by
// 6_11_0, cleaned by 6_11_1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat6_generate/static/6_11_MXDenoise/ETMXDenoiseEffect.h"
#include "effects/library/cat6_generate/testing/StaticNoiseTestSupport.h"

namespace mx_denoise_test {
namespace {

using namespace cat6noise;
using ET::ETParamType;
using F = ET::ETShaderFactory;

std::vector<ParamSpec> DenoiseSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Iterations", ETParamType::Int, "60", "迭代次数", Style::Slider, 10, 100},
            {"_Radius", ETParamType::Double, "1.5", "半径", Style::Slider, 0.1, 3},
            {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1}};
}

TEST(Denoise, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"6_11_0", &ET::ETEffect_6_11_0_MXDenoise::GetEffectDescription, "<6_11_0>[降噪]", 20231127,
                          DenoiseSchema()});
    ExpectKeySpec(KeySpec{"6_11_1", &ET::ETEffect_6_11_1_MXDenoise::GetEffectDescription,
                          "<6_11_1>[降噪][修正6_11_0应用在纯黑像素上效果异常的问题]", 20231127, DenoiseSchema()});
}

// A parent's SetupParams (input, radius, iterations, opacity) reaches the material; the child's
// DoBlit then draws one pass with those values.
template <class T>
void ExpectSetupParamsReachTheDraw(const std::string& key) {
    auto e = MakeLoadedAs<T>(key);
    auto input = TargetHolding(GradientFixture());
    e->SetupParams(input, 2.25, 17, 0.5);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), input);
    EXPECT_EQ(e->GetMatInteger(F::P_Iterations), 17);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Radius), 2.25f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Opacity), 0.5f);
    auto out = MakeTarget(16, 16);
    DrawRecorder rec;
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());
    EXPECT_EQ(rec[0].Int("_Iterations"), 17);
    EXPECT_FLOAT_EQ(rec[0].Float("_Radius"), 2.25f);
}

TEST(Denoise, SetupParamsOfAParentReachTheDraw) {
    ExpectSetupParamsReachTheDraw<ET::ETEffect_6_11_0_MXDenoise>("6_11_0");
    ExpectSetupParamsReachTheDraw<ET::ETEffect_6_11_1_MXDenoise>("6_11_1");
}

Image Denoised(const std::string& key, const Image& input, double radius = 1.5, double opacity = 1.0) {
    auto e = MakeLoaded(key);
    SetDouble(*e, "_Radius", radius);
    SetDouble(*e, "_Opacity", opacity);
    return RenderRoot(*e, input);
}

// Grey 120 with +-12 noise from the hash, and a step to 230 at x = 32.
Image NoisyStep() {
    return MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        const int base = x < 32 ? 120 : 230;
        const int v = base + static_cast<int>(std::lround((LatticeHash(x, y, 77) - 0.5) * 24));
        return {v, v, v, 255};
    });
}

// Variance of the red channel over the columns [x0, x1).
double BandVariance(const Image& img, int x0, int x1) {
    double s = 0, s2 = 0, n = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = x0; x < x1; ++x) {
            const double v = img.at(x, y, 0);
            s += v, s2 += v * v, n += 1;
        }
    return s2 / n - (s / n) * (s / n);
}

TEST(Denoise, NoiseIsReducedAndEdgesAndFlatPartsKept) {
    for (const std::string key : {"6_11_0", "6_11_1"}) {
        SCOPED_TRACE(key);
        const Image flat = Flat(32, 32, {90, 140, 200, 255});
        EXPECT_EQ(Denoised(key, flat), flat);
        const Image input = NoisyStep();
        EXPECT_EQ(Denoised(key, input, 1.5, 0.0), input);
        const Image out = Denoised(key, input, 3.0);
        EXPECT_LT(BandVariance(out, 2, 28), BandVariance(input, 2, 28) * 0.6);
        EXPECT_LT(BandVariance(out, 36, 62), BandVariance(input, 36, 62) * 0.6);
        // Across the edge the weights vanish: the columns beside it keep their side's level.
        for (int y = 0; y < 64; ++y) {
            ASSERT_LT(out.at(31, y, 0), 140) << y;
            ASSERT_GT(out.at(32, y, 0), 210) << y;
        }
        // Half the opacity lies halfway between.
        const Image half = Denoised(key, input, 3.0, 0.5);
        for (int x = 0; x < 64; x += 7)
            EXPECT_NEAR(half.at(x, 9, 0), (input.at(x, 9, 0) + out.at(x, 9, 0)) / 2.0, 1.0) << x;
    }
}

// One black pixel among dark noisy grey: 6_11_0's tolerance follows the pixel's luminance, so
// the black pixel keeps its value; 6_11_1 has a floor and cleans it towards its neighbours.
TEST(Denoise, APureBlackPixelIsKeptByTheFirstVersionAndCleanedByTheSecond) {
    const Image input = MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        if (x == 8 && y == 8) return {0, 0, 0, 255};
        const int v = 14 + static_cast<int>(std::lround(LatticeHash(x, y, 5) * 8));
        return {v, v, v, 255};
    });
    const Image first = Denoised("6_11_0", input, 3.0);
    const Image second = Denoised("6_11_1", input, 3.0);
    EXPECT_EQ(first.at(8, 8, 0), 0);
    EXPECT_GT(second.at(8, 8, 0), 6);
    EXPECT_EQ(second.at(8, 8, 1), second.at(8, 8, 0));
    EXPECT_EQ(second.at(8, 8, 3), 255);
}

}  // namespace
}  // namespace mx_denoise_test
