// Prism 3_37_0: schema, and the spectral dispersion about the centre against a CPU reference
// (the slices, their spectral colours and bilinear reads as the shader's header states them).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects/library/cat3_colour/3_37_prism/ETEffect_3_37_0_prism.h"
#include "effects/library/cat3_colour/testing/Cat3SamplingTestSupport.h"

namespace prism_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

class PrismSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(PrismSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Prism, PrismSchema,
                         ::testing::Values(KeySpec{"3_37_0", &ET::ETEffect_3_37_0_prism::GetEffectDescription, "<3_37_0>[棱镜]",
                                                   20220810,
                                                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                                    {"_Limit", ETParamType::Double, "0.2", "范围", Style::Slider, 0, 1},
                                                    {"_Angle", ETParamType::Int, "12", "快门角度", Style::Slider, 4, 30}}}),
                         KeySpecName);

// n slices; slice i at t = (i + 0.5) / n reads at 0.5 + (uv - 0.5) (1 - 0.1 limit t) with the
// weight of the pure hue 2/3 t; colours are weighted means per channel, alpha the plain mean.
Image PrismReference(const Image& in, double limit, int n) {
    const FImage src = ToFloat(in);
    return ToImage(DrawAtCentres(in.w, in.h, [&](double u, double v) {
        Rgba sum{}, weights{};
        for (int i = 0; i < n; ++i) {
            const double t = (i + 0.5) / n, scale = 1 - 0.1 * limit * t;
            const Rgba s = Bilinear(src, 0.5 + (u - 0.5) * scale, 0.5 + (v - 0.5) * scale);
            const auto w = HsvToRgb(t * 2.0 / 3.0, 1, 1);
            for (size_t c = 0; c < 3; ++c) {
                sum[c] += w[c] * s[c];
                weights[c] += w[c];
            }
            sum[3] += s[3];
        }
        return Rgba{sum[0] / weights[0], sum[1] / weights[1], sum[2] / weights[2], sum[3] / n};
    }));
}

TEST(Prism, NoRangeDrawsTheInputUnchanged) {
    auto e = MakeLoaded("3_37_0");
    SetDouble(*e, "_Limit", 0.0);
    for (int angle : {4, 12, 30}) {
        SetInt(*e, "_Angle", angle);
        for (const Image& in : {ColourCheckerboard(), GradientFixture()}) EXPECT_EQ(RenderRoot(*e, in), in) << angle;
    }
}

struct PrismCase {
    double limit;
    int angle;
    int slices;  // the number of slices the angle gives
};

TEST(Prism, DispersionMatchesTheReference) {
    const std::vector<PrismCase> cases = {{0.2, 12, 12}, {1.0, 4, 4}, {0.6, 30, 30}, {0.8, 7, 7}, {0.5, 1, 2}};
    for (const PrismCase& pc : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << pc.limit << " angle " << pc.angle);
        auto e = MakeLoaded("3_37_0");
        SetDouble(*e, "_Limit", pc.limit);
        SetInt(*e, "_Angle", pc.angle);
        for (const Image& in : {ColourCheckerboard(), GradientFixture(), BrightPixelFixture()}) {
            const Image out = RenderRoot(*e, in);
            EXPECT_LE(MaxDifference(out, PrismReference(in, pc.limit, pc.slices)), 2);
            if (pc.limit >= 0.5 && in.w == 64) {
                EXPECT_GT(MaxDifference(out, in), 20);  // the checkerboard's edges split visibly
            }
        }
    }
}

}  // namespace
}  // namespace prism_test
