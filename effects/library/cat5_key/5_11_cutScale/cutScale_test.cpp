// Aspect-ratio crop 5_11_0: schema, its position handles, the pass chosen for the shape against the
// output, the window kept about the centre, and the missing target.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_11_cutScale/ETCutScaleEffect.h"
#include "effects/library/cat5_key/testing/CropTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace cut_scale_test {
namespace {

using namespace efftest;
using namespace croptest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

class RatioCropKeySchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(RatioCropKeySchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    RatioCrop, RatioCropKeySchema,
    ::testing::Values(
        KeySpec{"5_11_0", &ET::ETEffect_5_11_0_cutScale::GetEffectDescription, "<5_11_0>[裁剪]", 20220615,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心", Style::Position},
                 {"_Scale", ETParamType::Double, "1", "缩放", Style::Slider, 0, 10},
                 {"_RatioHtoW", ETParamType::Vector4, "(1, 1, 0, 0)", "W ：H", Style::Position}}}),
    KeySpecName);

TEST(RatioCrop, DefaultsKeepThePictureOnBothFixtures) { ExpectDefaultsKeepThePictureOnBothFixtures({"5_11_0"}); }

TEST(RatioCrop, PositionHandlesDriveComponentsZeroAndOne) {
    auto e = MakeLoaded("5_11_0");
    for (const char* key : {"_Center", "_RatioHtoW"}) {
        SCOPED_TRACE(key);
        const auto p = e->LoadedParameter(key);
        ASSERT_TRUE(p && p->paramStyle);
        EXPECT_EQ(p->paramStyle->position_X_index, 0);
        EXPECT_EQ(p->paramStyle->position_Y_index, 1);
    }
}

TEST(RatioCrop, MissingRenderTextureOutputFailsNamingTheKey) {
    ExpectMissingRenderTextureOutputFailsNamingTheKey("5_11_0");
}

// ---- aspect-ratio crop ---------------------------------------------------------------------------

// "_Ratio" = x / y in single precision, "_RatioWtoH" = width / height in double, pass 0 only for
// a shape wider than the output.
TEST(RatioCrop, PassFollowsTheShapeAgainstTheOutput) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x, y;
        int w, h;
        int pass;
        float ratio;  // what reaches the material
        double outputRatio;
    };
    const Case cases[] = {
        {16, 9, 1920, 1080, 0, 1.7777777910232544f, 1920.0 / 1080.0},  // single 16/9 is above the double
        {4, 3, 1440, 1080, 0, 1.3333333730697632f, 1440.0 / 1080.0},
        {9, 16, 1080, 1920, 1, 0.5625f, 0.5625},                          // equal: the narrower pass
        {1, 1, 64, 64, 1, 1.0f, 1.0},
        {3, 1, 64, 32, 0, 3.0f, 2.0},
        {1, 2, 64, 32, 1, 0.5f, 2.0},
        {5, 0, 64, 32, 0, inf, 2.0},                                      // infinite: wider than anything
        {0, 0, 64, 32, 1, std::numeric_limits<float>::quiet_NaN(), 2.0},  // not a number: pass 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ":" + std::to_string(c.y) + " on " + std::to_string(c.w) + "x" +
                     std::to_string(c.h));
        auto e = MakeLoaded("5_11_0");
        e->UpdateEffectParameterAsync(Param("_RatioHtoW", ET::ETParamType::Vector4, orvik::Vector4(c.x, c.y, 0, 0)));
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        auto out = MakeTarget(c.w, c.h);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, "ETEffect_5_11_0_cutScale");
        EXPECT_EQ(rec[0].pass, c.pass);
        if (std::isnan(c.ratio))
            EXPECT_TRUE(std::isnan(rec[0].Float("_Ratio")));
        else
            EXPECT_EQ(rec[0].Float("_Ratio"), c.ratio);
        EXPECT_EQ(rec[0].Float("_RatioWtoH"), static_cast<float>(c.outputRatio));
    }
}

// The window of the shape fitted into a 32 x 16 output, scaled by "_Scale" and centred on
// "_Center", keeps its pixels bit for bit; the rest is transparent. Kept ranges by hand.
TEST(RatioCrop, WindowOfTheShapeAboutTheCentreIsKept) {
    struct Case {
        float rx, ry, scale, cx, cy;
        int x0, x1, y0, y1;
    };
    const Case cases[] = {
        {1, 1, 1, 0.5f, 0.5f, 8, 23, 0, 15},       // square: half the width, about the middle
        {1, 1, 0.5f, 0.5f, 0.5f, 12, 19, 4, 11},   // zoomed down to a quarter width, half height
        {1, 1, 1, 0.25f, 0.5f, 0, 15, 0, 15},      // moved left
        {4, 1, 1, 0.5f, 0.5f, 0, 31, 4, 11},       // wider than 2:1: full width, half the height
        {4, 1, 1, 0.5f, 0.25f, 0, 31, 0, 7},       // and moved down
        {2, 1, 1, 0.5f, 0.5f, 0, 31, 0, 15},       // the output's own shape keeps everything
    };
    const Image in = MakeImage(32, 16, [](int x, int y) -> std::array<int, 4> {
        return {x * 8, y * 16, 255 - x * 4, 200 + (x + y) % 50};
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rx) + ":" + std::to_string(c.ry) + " scale " + std::to_string(c.scale) +
                     " centre " + std::to_string(c.cx) + "," + std::to_string(c.cy));
        auto e = MakeLoaded("5_11_0");
        e->UpdateEffectParameterAsync(Param("_RatioHtoW", ET::ETParamType::Vector4, orvik::Vector4(c.rx, c.ry, 0, 0)));
        e->UpdateEffectParameterAsync(Param("_Center", ET::ETParamType::Vector4, orvik::Vector4(c.cx, c.cy, 0, 0)));
        SetDouble(*e, "_Scale", c.scale);
        const Image want = MakeImage(32, 16, [&](int x, int y) -> std::array<int, 4> {
            if (x < c.x0 || x > c.x1 || y < c.y0 || y > c.y1) return {0, 0, 0, 0};
            return {in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2), in.at(x, y, 3)};
        });
        EXPECT_EQ(RenderRoot(*e, in), want);
    }
}

}  // namespace
}  // namespace cut_scale_test
