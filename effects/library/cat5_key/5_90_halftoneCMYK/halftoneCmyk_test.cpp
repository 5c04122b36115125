// CMYK halftone 5_90_0: schema, the four screen rotations, the passes and blur, and the inks
// separated from the colour through the contrast curve. Expected values come from the documented
// formulas worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_90_halftoneCMYK/ETHalftoneCmykEffect.h"
#include "support/ChildStandIn.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "effects/library/cat5_key/testing/HalftoneTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace halftone_cmyk_test {
namespace {

using namespace efftest;
using namespace halftonetest;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;

// The fixture holds no state; everything that is checked comes from the KeySpec, so a further key
// would only need another value in the list below.
class HalftoneCmykSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(HalftoneCmykSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Expected defaults differ in form from the strings in GetParameters: "100.0" is compared as
// "100", and the two texture inputs as "null".
INSTANTIATE_TEST_SUITE_P(
    HalftoneCmyk, HalftoneCmykSchema,
    ::testing::Values(
        KeySpec{"5_90_0", &ET::ETEffect_5_90_0_halftoneCMYK::GetEffectDescription, "<5_90_0>[CMYK半色调点]", 20240715,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_InputTex1", ETParamType::UrlInput, "null", "对比度lut"},
                 {"_Amount", ETParamType::Double, "100", "数量", Style::Slider, 1, 500},
                 {"_Radius", ETParamType::Double, "0", "亮度", Style::Slider, -10, 10},
                 {"_Contrast", ETParamType::Double, "0", "对比度", Style::Slider, -1, 1},
                 {"_Feather", ETParamType::Double, "0.5", "羽化", Style::Slider, 0, 1},
                 {"_Angle", ETParamType::Double, "45", "角度", Style::Slider, -3600, 3600},
                 {"_Phase", ETParamType::Double, "0.5", "相位", Style::Slider, -100, 100},
                 {"_Limit", ETParamType::Int, "0", "模式"},
                 {"_Intensity", ETParamType::Double, "0.2", "模糊", Style::Slider, 0, 1}}}),
    KeySpecName);

using childstandin::CallLog;
using childstandin::Sequence;
using orvik::gpu::DrawRecorder;

// The contrast curve picture of the resource root, as the host hands it in.
std::shared_ptr<orvik::gpu::Texture2D> ContrastCurveTexture() {
    orvik::Image img = orvik::DecodeImage(orvik::Resources::LoadBytes("ZR_Adjust_Contrast_Film", "png"),
                                          orvik::Resources::ResolvePath("ZR_Adjust_Contrast_Film", "png").string());
    // Rows are reversed in place before the upload, so the texture holds them in the opposite
    // order to the decoder's.
    orvik::FlipRows(img);
    auto t = orvik::gpu::Texture2D::Create(img.width, img.height);
    t->LoadRawTextureData(img.pixels);
    t->Apply();
    return t;
}

TEST(HalftoneCmyk, RendersBothFixturesAndLeavesNoTemporary) {
    auto e = MakeLoaded("5_90_0");
    // The curve is passed as a ready texture under the UrlInput parameter, in place of the file
    // name that GetParameters gives as default.
    e->UpdateEffectParameterAsync(Param("_InputTex1", ETParamType::UrlInput, ET::ETTexturePtr(ContrastCurveTexture())));
    ExpectPrintsAScreenOnBothFixtures(*e);
}

// ---- CMYK --------------------------------------------------------------------------------------

TEST(HalftoneCmyk, AngleSendsTheEightScreenVectorsAndIsNotStored) {
    // One expected vector: the property to read back, the label shown on failure, and the angle in
    // degrees before wrapping.
    struct Row {
        ET::ETShaderPropertyId id;
        const char* name;
        double degrees;  // the angle R is built from
    };
    // 45 is a plain angle, -30 checks that the sign survives fmod, and 400 checks wrapping: t
    // comes from 40 degrees while the fourth component must still read 400.
    for (double a : {45.0, -30.0, 400.0}) {
        SCOPED_TRACE(a);
        auto e = MakeLoadedAs<ET::ETEffect_5_90_0_halftoneCMYK>("5_90_0");
        e->SetupDoubleValue(F::S_Angle, F::P_Angle, a);
        const Row rows[] = {{F::P_Rotation, "_Rotation", a},
                            {F::P_Rotation1Next, "_Rotation1Next", 360 - a},
                            {F::P_Rotation2, "_Rotation2", a + 15},
                            {F::P_Rotation2Next, "_Rotation2Next", 360 - (a + 15)},
                            {F::P_Rotation3, "_Rotation3", a + 45},
                            {F::P_RotationX, "_RotationX", 360 - (a + 45)},
                            {F::P_RotationY, "_RotationY", a + 75},
                            {F::P_RotationZ, "_RotationZ", 360 - (a + 75)}};
        for (const Row& r : rows) {
            // The expected radians use pi / 180 instead of the effect's own divisor, so that
            // constant is checked too. The tolerance leaves room for the effect's float results.
            const double t = std::fmod(r.degrees, 360.0) * 3.14159265358979 / 180.0;
            ExpectVector(e->GetMatVector(r.id), {std::cos(t), -std::sin(t), -t, r.degrees}, 2e-4, r.name);
        }
        // SetupDoubleValue returns before the base call for this property, so the material's own
        // "_Angle" still reads 0.
        EXPECT_EQ(e->GetMatFloat(F::P_Angle), 0.0f);
    }
    // The worked values.
    auto e = MakeLoaded("5_90_0");
    // 315 degrees is 5.4978 radians, which puts -5.4978 in the third component and a positive sine
    // in the second. The last vector uses 360 - (45 + 75) = 240 degrees.
    e->SetupDoubleValue(F::S_Angle, F::P_Angle, 45);
    ExpectVector(e->GetMatVector(F::P_Rotation), {0.7071, -0.7071, -0.7854, 45}, 1e-4, "_Rotation");
    ExpectVector(e->GetMatVector(F::P_Rotation1Next), {0.7071, 0.7071, -5.4978, 315}, 1e-4, "_Rotation1Next");
    ExpectVector(e->GetMatVector(F::P_Rotation3), {0, -1, -1.5708, 90}, 1e-4, "_Rotation3");
    ExpectVector(e->GetMatVector(F::P_RotationZ), {-0.5, 0.8660, -4.1888, 240}, 1e-4, "_RotationZ");
    // Setting the angle again on the same effect replaces the earlier vectors. Here t is -0.5236,
    // so both -t and sin(-t) come out positive, while the fourth component stays -30.
    e->SetupDoubleValue(F::S_Angle, F::P_Angle, -30);
    ExpectVector(e->GetMatVector(F::P_Rotation), {0.8660, 0.5, 0.5236, -30}, 1e-4, "_Rotation");
}

// The field starts at 0 here although the schema default is 0.2. Once set, it holds the exact
// double, and the material's "_Intensity" stays 0 because the base setter is not reached.
TEST(HalftoneCmyk, IntensityIsKeptInTheFieldOnly) {
    auto e = MakeLoadedAs<ET::ETEffect_5_90_0_halftoneCMYK>("5_90_0");
    EXPECT_EQ(e->Blur(), 0.0);
    e->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 0.35);
    EXPECT_EQ(e->Blur(), 0.35);
    EXPECT_EQ(e->GetMatFloat(F::P_Intensity), 0.0f);
}

// Without blur: pass 0 into one temporary, pass 1 from it into the output, no child. With blur:
// pass 0 into the output, pass 1 from it into the temporary, the child blurs that into the output
// with min(20, radius * intensity * 10).
TEST(HalftoneCmyk, PassesAndBlurChildInTheirOrder) {
    // The sequence lists the draws and child calls in order; T1 stands for the temporary and out
    // for the render target.
    struct Case {
        double intensity, radius;
        std::vector<std::string> sequence;
    };
    // At intensity 0.2 the upper bound is 20, and radius 5 of 10 gives 10. At intensity 1 and
    // radius 10 the mapping gives 100, which is capped at 20. With radius 0 the strength is 0, yet
    // the child still draws, since the branch depends on the intensity alone.
    const Case cases[] = {
        {0, 5, {"own pass 0->T1", "own pass 1->out"}},
        {0.2, 5,
         {"own pass 0->out", "own pass 1->T1", "blur.Tex _InputTex=T1", "blur.Double _Intensity=10",
          "blur.Int _Mode=0", "blur.Draw pass 0=out"}},
        {1, 10,
         {"own pass 0->out", "own pass 1->T1", "blur.Tex _InputTex=T1", "blur.Double _Intensity=20",
          "blur.Int _Mode=0", "blur.Draw pass 0=out"}},
        {0.5, 0,
         {"own pass 0->out", "own pass 1->T1", "blur.Tex _InputTex=T1", "blur.Double _Intensity=0",
          "blur.Int _Mode=0", "blur.Draw pass 0=out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.intensity) + " radius " + std::to_string(c.radius));
        auto log = std::make_shared<CallLog>();
        auto reg = childstandin::BindStandIn("4_6_8", "blur", log, ETRenderStatus::RenderingError);
        auto e = MakeLoaded("5_90_0");
        e->UpdateEffectParameterAsync(Param("_InputTex1", ETParamType::UrlInput, ET::ETTexturePtr(ContrastCurveTexture())));
        auto in = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        SetDouble(*e, "_Intensity", c.intensity);
        SetDouble(*e, "_Radius", c.radius);
        auto out = MakeTarget(16, 16);
        // Created just before Render, after all textures and parameters are set up, so the
        // recorded draws belong to this one render.
        DrawRecorder rec;
        EXPECT_EQ(e->Render(nullptr, out).GetResult(), ETRenderStatus::Rendered);
        // The temporary must be given back on the blurred and the unblurred path alike.
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        EXPECT_EQ(Sequence(*log, rec, in.get(), out.get()), c.sequence);
        ASSERT_EQ(rec.size(), 2u);
        // Pass 0 reads the layer input, pass 1 what pass 0 drew.
        EXPECT_EQ(rec[0].textures.at("_InputTex").id, in.get());
        // Comparing with the first draw's target covers both paths, as that target is the
        // temporary without blur and the output with it.
        EXPECT_EQ(rec[1].textures.at("_InputTex").id, rec[0].target.id);
        // The child is created lazily inside the blur branch, so at intensity 0 the cache must
        // hold no "4_6_8".
        EXPECT_EQ(e->GetCacheEffect("4_6_8") != nullptr, c.intensity > 0);
    }
}

// No ink on white; pink (1, 0.5, 0.5) separates into magenta and yellow only (half each), so red
// stays full everywhere while green and blue show dots and paper; "_Limit" 1 prints grey dots of the black screen only.
TEST(HalftoneCmyk, InksSeparateFromTheColour) {
    struct Case {
        std::array<int, 4> colour;
        int limit;
    };
    // The same pink is printed in both modes, so a difference between the last two cases comes
    // from "_Limit" alone.
    const Case cases[] = {{{255, 255, 255, 255}, 0}, {{255, 128, 128, 255}, 0}, {{255, 128, 128, 255}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colour[1]) + " limit " + std::to_string(c.limit));
        auto e = MakeLoaded("5_90_0");
        e->UpdateEffectParameterAsync(Param("_InputTex1", ETParamType::UrlInput, ET::ETTexturePtr(ContrastCurveTexture())));
        SetDouble(*e, "_Amount", 6);
        // Zero intensity skips the child, so the pixels counted below come straight from pass 1.
        SetDouble(*e, "_Intensity", 0);
        SetDouble(*e, "_Feather", 0);
        SetInt(*e, "_Limit", c.limit);
        const Image out = RenderRoot(*e, Flat(48, 48, c.colour));
        int inked = 0, paper = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                const int r = out.at(x, y, 0), g = out.at(x, y, 1), b = out.at(x, y, 2);
                // The limit is tested first because the third case is pink as well and would
                // otherwise be held to the full red rule. A summed channel difference of 2 allows
                // for rounding.
                if (c.limit == 1) {
                    ASSERT_LE(std::abs(r - g) + std::abs(g - b), 2) << x << "," << y;
                } else if (c.colour[1] == 128) {
                    ASSERT_GE(r, 253) << x << "," << y;
                }
                // Green values from 60 to 200 count as neither ink nor paper, so the pixels of a
                // soft dot edge do not blur the result.
                inked += g < 60;
                paper += g > 200;
            }
        }
        // White must leave all 2304 pixels as paper. For pink, dots and paper must each cover more
        // than 230 pixels, so a solid fill or an empty print fails.
        if (c.colour[1] == 255) {
            EXPECT_EQ(paper, 48 * 48);
        } else {
            EXPECT_GT(inked, 48 * 48 / 10);
            EXPECT_GT(paper, 48 * 48 / 10);
        }
    }
}

// The contrast curve stretches mid greys apart: a grey of 0.25 prints more black ink at contrast 1
// (the curve gives 0.25 + 0.5 (0.15625 - 0.25) = 0.203) than at 0, and less at -1 (0.297).
TEST(HalftoneCmyk, ContrastCurveFromTheLookupPicture) {
    // One total per contrast, in the order of the array below, so the indices rise with the
    // contrast.
    long ink[3];
    const double contrasts[] = {-1, 0, 1};
    for (int i = 0; i < 3; ++i) {
        // A new effect for each contrast keeps settings from carrying over between the prints.
        auto e = MakeLoaded("5_90_0");
        e->UpdateEffectParameterAsync(Param("_InputTex1", ETParamType::UrlInput, ET::ETTexturePtr(ContrastCurveTexture())));
        SetDouble(*e, "_Amount", 6);
        SetDouble(*e, "_Intensity", 0);
        SetDouble(*e, "_Feather", 0);
        SetInt(*e, "_Limit", 1);
        SetDouble(*e, "_Contrast", contrasts[i]);
        // 64 / 255 is about 0.251, the quarter grey of the worked example above.
        const Image out = RenderRoot(*e, Flat(48, 48, {64, 64, 64, 255}));
        // An all-white print would sum to 48 * 48 * 255 = 587520 in channel 1; what is missing
        // from that is the ink, so a larger number means a darker print.
        ink[i] = 48L * 48L * 255L - out.Sum(1);
    }
    // Only the order is checked, since the exact totals also depend on the dot shapes.
    EXPECT_LT(ink[0], ink[1]);
    EXPECT_LT(ink[1], ink[2]);
}

}  // namespace
}  // namespace halftone_cmyk_test
