// The float accumulation divided by its count (0_8_0).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/library/cat0_builtin/testing/Cat0TestSupport.h"
#include "effects/library/cat0_builtin/0_8_ARGBFloat_Alpha/ETEffect_0_8_0_ARGBFloat_Alpha.h"
#include "platform/math/Matrix4x4.h"

namespace argb_float_alpha_test {
namespace {

using namespace cat0test;
using orvik::Matrix4x4;
using orvik::Vector3;
using orvik::Vector4;
using F = ET::ETShaderFactory;
using Record = Modrel::MdPlanClipTransformEntity;
using ET::ETParamType;

// The schema, description and version of every member.
std::vector<SchemaCase> SchemaCases() {
    // The count defaults to "1", and dividing by 1 leaves the input as it is.
    return {
        {"0_8_0", &ET::ETEffect_0_8_0_ARGBFloat_Alpha::GetEffectDescription, 20230101,
         {UpperTex(), {"_IntensityBlur", ETParamType::Double, "1", "个数"}}},
    };
}

class Cat0ARGBFloatAlpha_8Schema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(Cat0ARGBFloatAlpha_8Schema, KeyCreatesTheClassWithItsSchema) { ExpectSchema(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat0ARGBFloatAlpha_8Schema, ::testing::ValuesIn(SchemaCases()), SchemaCaseName);

TEST(Cat0ARGBFloatAlpha_8, DescriptionsAreTheEngineTexts) {
    EXPECT_EQ(ET::ETEffect_0_8_0_ARGBFloat_Alpha::GetEffectDescription(), "<0_8_0>[ARGBFloat-Alpha]");
}

// Rendered on both fixture orders against the CPU expectation.
const std::vector<RenderCase>& RenderCases() {
    static const std::vector<RenderCase> c = [] {
        std::vector<RenderCase> c;
        // Feeds the effect an accumulation of four equal samples and expects the single sample
        // back. A channel of 0.5 is stored as 2.0, and 2.0 / 4 gives 0.5 again.
        c.push_back({"float_alpha_divides_by_count", "0_8_0",
                     [](ET::ETEffect& e, const Inputs& in) {
                         // The sums go above 1, which a normalised 8-bit format would clamp before
                         // the division, so the texture has to hold floats.
                         auto acc = orvik::gpu::Texture2D::Create(kW, kH, orvik::gpu::TextureFormat::RGBAFloat);
                         // Point filtering keeps neighbouring texels from mixing, so each pixel
                         // can be compared with one source value.
                         acc->setFilterMode(orvik::gpu::FilterMode::Point);
                         std::vector<orvik::Color> sum;
                         // With y outside and x inside, pixel (x, y) lands at index y * kW + x of
                         // the vector.
                         for (int y = 0; y < kH; ++y)
                             for (int x = 0; x < kW; ++x) {
                                 const RGBA p = At(in.a, x, y);
                                 // Alpha is multiplied like the colours, because the expected
                                 // pixel has its original alpha and the division therefore has to
                                 // cover all four channels.
                                 sum.emplace_back(float(4 * p.r), float(4 * p.g), float(4 * p.b), float(4 * p.a));
                             }
                         acc->SetPixels(sum);
                         // The pixels are applied before the texture is handed to the effect.
                         acc->Apply();
                         e.UpdateEffectParameterAsync(Tex("_InputTex", acc));
                         // Must equal the factor 4 used for the sums: with a count of 2, a channel
                         // of 0.5 would come back as 1.0.
                         e.UpdateEffectParameterAsync(Dbl("_IntensityBlur", 4));
                     },
                     [](const Inputs& in, int x, int y) { return At(in.a, x, y); }, {"_InputTex"}});
        return c;
    }();
    return c;
}

class Cat0ARGBFloatAlpha_8Render : public ::testing::TestWithParam<RenderParam> {};

TEST_P(Cat0ARGBFloatAlpha_8Render, MatchesTheCpuExpectation) { RunRenderCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, Cat0ARGBFloatAlpha_8Render, ::testing::ValuesIn(RenderParams(RenderCases())), RenderParamName);

}  // namespace
}  // namespace argb_float_alpha_test
