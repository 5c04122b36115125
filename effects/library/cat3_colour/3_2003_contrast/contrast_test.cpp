// Contrast 3_2003_0: schema, the strength turned into _IntensityTransformation by the setter,
// and the pixels against (c - 0.5) t + 0.5.
#include <gtest/gtest.h>

#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2003_contrast/ETEffect_3_2003_0_contrast.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace contrast_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;

TEST(Contrast, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2003_0", &ET::ETEffect_3_2003_0_contrast::GetEffectDescription, "<3_2003_0>[对比度]", 20211021,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Intensity", ETParamType::Double, "0", "程度 -1 - 1 默认0"}}});
}

// Both tests below use these rows: one reads the factor from the material, the other from the
// recorded draw and the pixels.
struct TransformCase {
    double intensity;
    double transformation;  // k v + 1 with k = 0.4499999881 (v > 0) or 0.2700000107
};

// For 0.5 the factor is 0.4499999881 * 0.5 + 1 = 1.22499999405; for -0.4 it is 1 - 0.108 = 0.892.
const TransformCase kTransforms[] = {{1.0, 1.4499999881}, {-1.0, 0.7299999893}, {0.0, 1.0},
                                     {0.5, 1.22499999405}, {-0.4, 0.8919999957}};

TEST(Contrast, SetterWritesTheTransformationOnly) {
    for (const TransformCase& c : kTransforms) {
        SCOPED_TRACE(c.intensity);
        auto e = MakeLoaded("3_2003_0");
        e->SetupDoubleValue("_Intensity", ETShaderFactory::P_Intensity, c.intensity);
        EXPECT_NEAR(e->GetMatFloat(ETShaderFactory::P_IntensityTransformation), c.transformation, 1e-6);
        // The raw strength must not reach the material. The row with strength 0 cannot show this,
        // so the other rows carry the check.
        EXPECT_EQ(e->GetMatFloat(ETShaderFactory::P_Intensity), 0.0f);
    }
    // Other doubles reach the material as given.
    auto e = MakeLoaded("3_2003_0");
    e->SetupDoubleValue("_Opacity", ETShaderFactory::P_Opacity, 0.25);
    EXPECT_FLOAT_EQ(e->GetMatFloat(ETShaderFactory::P_Opacity), 0.25f);
    // Nothing has written the factor on this new effect, so 1 is its starting value, which leaves
    // the colour as it is.
    EXPECT_FLOAT_EQ(e->GetMatFloat(ETShaderFactory::P_IntensityTransformation), 1.0f);
}

TEST(Contrast, PixelsSpreadAboutMidGrey) {
    const std::vector<Image> inputs = {GradientFixture(), Flat(8, 8, {20, 128, 240, 90})};
    for (const TransformCase& c : kTransforms)
        for (const Image& in : inputs) {
            SCOPED_TRACE(testing::Message() << c.intensity << " on " << in.w);
            auto e = MakeLoaded("3_2003_0");
            SetDouble(*e, "_Intensity", c.intensity);
            // The recorder has to exist before the render, and the size is asserted before rec[0]
            // is read.
            orvik::gpu::DrawRecorder rec;
            const Image got = RenderRoot(*e, in);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_NEAR(rec[0].Float("_IntensityTransformation"), c.transformation, 1e-6);
            const double t = c.transformation;
            const Image want = MapPixels(in, [&](const Rgba& p) {
                // A level of 20 gives 0.19 at t = 0.73 but -0.11 at t = 1.45, so the inputs also
                // cover results outside 0 .. 1.
                return Rgba{(p[0] - 0.5) * t + 0.5, (p[1] - 0.5) * t + 0.5, (p[2] - 0.5) * t + 0.5, p[3]};
            });
            EXPECT_LE(MaxDifference(got, want), 1);
            // At strength 0 the output is also compared with the input itself, without relying on
            // the formula above.
            if (c.intensity == 0.0) { EXPECT_LE(MaxDifference(got, in), 1); }
        }
}

}  // namespace
}  // namespace contrast_test
