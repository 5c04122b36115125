// Bulges 1_11_0, 1_11_2 and 1_11_3: schemas, the values each sends (centre, radius, ratio, mode),
// the centre it follows behind a motion tile, the copy at radius 0, and the pixels against a CPU
// reference of the two bulge formulas of centred_warp.glsl.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/warp/1_11_aeBulge/ETEffect_1_11_0_aeBulge.h"
#include "effects/library/cat1_distort/warp/1_11_aeBulge/ETEffect_1_11_2_pinBulge.h"
#include "effects/library/cat1_distort/warp/1_11_aeBulge/ETEffect_1_11_3_pinBulge.h"
#include "effects/library/cat1_distort/testing/CentredWarpTestSupport.h"

namespace ae_bulge_test {
namespace {

using namespace warptest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

class BulgeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(BulgeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Bulge, BulgeSchema,
    ::testing::Values(KeySpec{"1_11_0",
                              &ET::ETEffect_1_11_0_aeBulge::GetEffectDescription,
                              "<1_11_0>[AE][凸出]",
                              20211021,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "反射中心", Style::Position},
                               {"_IntensityHorizontal", ETParamType::Double, "0.2", "水平半径", Style::Slider, 0, 1},
                               {"_IntensityVertical", ETParamType::Double, "0.2", "垂直半径", Style::Slider, 0, 1},
                               {"_Height", ETParamType::Double, "1", "凸出高度", Style::Slider, -5, 5}}},
                      KeySpec{"1_11_2",
                              &ET::ETEffect_1_11_2_pinBulge::GetEffectDescription,
                              "<1_11_2>[Pin][凸出][合XY]",
                              20220720,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心"},
                               {"_Intensity", ETParamType::Double, "0", "强度", Style::Slider, -0.04, 0.04},
                               {"_Radius", ETParamType::Double, "0.1", "半径", Style::Slider, 0.001, 1},
                               {"_ConeRadius", ETParamType::Double, "0", "锥形半径", Style::Slider, 0, 20}}},
                      KeySpec{"1_11_3",
                              &ET::ETEffect_1_11_3_pinBulge::GetEffectDescription,
                              "<1_11_3>[AE][凸出][动态拼贴]",
                              20230523,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心"},
                               {"_Intensity", ETParamType::Double, "0", "强度", Style::Slider, -0.04, 0.04},
                               {"_Radius", ETParamType::Double, "0.594", "半径", Style::Slider, 0.01, 1},
                               {"_ConeRadius", ETParamType::Double, "7.6", "锥形半径", Style::Slider, 0, 20}}}),
    KeySpecName);

TEST(Bulge, CentreOfTheAeBulgeIsAPositionOfItsFirstTwoComponents) {
    const auto bulge = MakeLoaded("1_11_0");  // the schema lives as long as the effect
    const auto& schema = bulge->OrgParameters();
    ASSERT_TRUE(schema[1]->paramStyle);
    EXPECT_EQ(schema[1]->paramStyle->position_X_index, 0);
    EXPECT_EQ(schema[1]->paramStyle->position_Y_index, 1);
}

TEST(Bulge, OnlyTheMotionTileVersionIsAWarpEffect) {
    EXPECT_EQ(dynamic_cast<ET::IMdWarpEffect*>(MakeLoaded("1_11_0").get()), nullptr);
    EXPECT_EQ(dynamic_cast<ET::IMdWarpEffect*>(MakeLoaded("1_11_2").get()), nullptr);
    EXPECT_NE(dynamic_cast<ET::IMdWarpEffect*>(MakeLoaded("1_11_3").get()), nullptr);
}

// Values that make each key bulge visibly.
void Bulging(ET::ETEffect& e) {
    if (e.EffectName() == "1_11_0") {
        SetDouble(e, "_IntensityHorizontal", 0.3);
        SetDouble(e, "_IntensityVertical", 0.25);
        SetDouble(e, "_Height", 3);
    } else {
        SetDouble(e, "_Intensity", 0.03);
        SetDouble(e, "_Radius", 0.4);
        SetDouble(e, "_ConeRadius", 2);
    }
}

// Every key by key on both fixtures: one draw of its own shader's pass 0, status Rendered, no
// temporary left (RenderRoot checks both), the output at the target's size and the picture moved.
TEST(Bulge, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    for (const char* key : {"1_11_0", "1_11_2", "1_11_3"})
        for (const Image& fixture : {SmoothFixture(), CheckerFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
            auto e = MakeLoaded(key);
            SetFrame(*e, {});
            Bulging(*e);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, e->ShaderName());
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
            EXPECT_GT(MaxDifference(out, fixture), 30);
        }
}

// ---- radius 0 ------------------------------------------------------------------------------------

// A radius of exactly 0 is a plain copy of the input (bit for bit, no pass drawn) that leaves the
// derived values as they were.
TEST(Bulge, RadiusZeroCopiesTheInputAndSetsNothing) {
    for (const char* key : {"1_11_2", "1_11_3"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetFrame(*e, {true, 2, 2});
        SetDouble(*e, "_Intensity", 0.04);
        SetDouble(*e, "_Radius", 0);
        SetVector(*e, "_Center", {0.3f, 0.7f, 0, 0});
        e->SetupDoubleValue(F::S_PositionX, F::P_PositionX, 0.125);
        e->SetupDoubleValue(F::S_PositionY, F::P_PositionY, 0.875);
        e->SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, 7.0);
        e->SetupIntegerValue(F::S_Mode, F::P_Mode, 5);
        const Image in = CheckerFixture();
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*e, in), in);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_EQ(e->GetMatFloat(F::P_PositionX), 0.125f);
        EXPECT_EQ(e->GetMatFloat(F::P_PositionY), 0.875f);
        EXPECT_EQ(e->GetMatFloat(F::P_RatioWtoH), 7.0f);
        EXPECT_EQ(e->GetMatFloat(F::P_Radius), 0.0f);
        EXPECT_EQ(e->GetMatInteger(F::P_Mode), 5);
    }
}

// ---- values sent -----------------------------------------------------------------------------------

// 1_11_0 and 1_11_2 send the output's width / height; 1_11_2 its centre as two numbers.
TEST(Bulge, AspectAndCentreReachThePass) {
    struct Case {
        const char* key;
        int w, h;
        float ratio;
    };
    for (const Case& c : {Case{"1_11_0", 40, 16, 2.5f}, Case{"1_11_0", 12, 48, 0.25f}, Case{"1_11_2", 30, 24, 1.25f},
                          Case{"1_11_2", 10, 40, 0.25f}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        auto e = MakeLoaded(c.key);
        SetFrame(*e, {});
        SetVector(*e, "_Center", {0.3f, 0.8f, 0.1f, 0.2f});
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}), c.w, c.h);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), c.ratio);
        if (std::string(c.key) == "1_11_2") {
            EXPECT_FLOAT_EQ(rec[0].Float("_PositionX"), 0.3f);
            EXPECT_FLOAT_EQ(rec[0].Float("_PositionY"), 0.8f);
            EXPECT_FLOAT_EQ(rec[0].Float("_Radius"), 0.1f);
        }
    }
}

// 1_11_3 with and without the motion tile, before and after the package layer's centre calls.
struct FollowCase {
    const char* name;
    bool afterMotionTile;
    double sx, sy;                        // layer scale; (0, 0) = the clip carries none
    std::vector<orvik::Vector2> centres;  // TransformTextureCenterCoord calls before the render
    orvik::Vector4 centre;
    double radius;
    int w, h;
    // expected
    float px, py, r, ratio;
    int mode;
    orvik::Vector4 scale;  // the field after the render
};

const FollowCase kFollowCases[] = {
    // Scale (2, 2), no centre call yet: q = 1, the centre scaled about the middle, r 0.1 x 2.
    {"scale2_noCall", true, 2, 2, {}, {0.6f, 0.5f, 0, 0}, 0.1, 1000, 800, 0.7f, 0.5f, 0.2f, 1.25f, 1, {2, 2, 0, 0}},
    // Centre (0.7, 0.4), scale (1, 1): q = 0.5, offset (0.2, -0.1), r 0.1 x 0.5.
    {"call_0.7_0.4",
     true,
     1,
     1,
     {{0.7f, 0.4f}},
     {0.5f, 0.5f, 0, 0},
     0.1,
     1000,
     800,
     0.7f,
     0.4f,
     0.05f,
     1.25f,
     1,
     {0.5f, 0.5f, 0, 0}},
    // Scale (1, 2): x scaled by 1, y by 2, ratio (2 x 1000) / (1 x 800).
    {"scale1x2", true, 1, 2, {}, {0.4f, 0.7f, 0, 0}, 0.1, 1000, 800, 0.4f, 0.9f, 0.1f, 2.5f, 1, {1, 2, 0, 0}},
    // Two calls: the ratio stays 0.5, the offset is the last one's (0.1, 0); scale (2, 2) x 0.5 = 1.
    {"twoCalls",
     true,
     2,
     2,
     {{0.2f, 0.8f}, {0.6f, 0.5f}},
     {0.3f, 0.5f, 0, 0},
     0.2,
     600,
     600,
     0.4f,
     0.5f,
     0.2f,
     1.0f,
     1,
     {1, 1, 0, 0}},
    // No scale in the clip transform counts as (1, 1).
    {"noScale", true, 0, 0, {}, {0.3f, 0.6f, 0, 0}, 0.15, 500, 1000, 0.3f, 0.6f, 0.15f, 0.5f, 1, {1, 1, 0, 0}},
    // Not behind a motion tile: the values as given whatever was called, "_Mode" 0, scale untouched.
    {"noMotionTile",
     false,
     2,
     3,
     {{0.9f, 0.1f}},
     {0.35f, 0.65f, 0, 0},
     0.3,
     900,
     400,
     0.35f,
     0.65f,
     0.3f,
     2.25f,
     0,
     {1, 1, 0, 0}},
};

TEST(Bulge, MotionTileVersionFollowsTheLayerCentreAndScale) {
    for (const FollowCase& c : kFollowCases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoadedAs<ET::ETEffect_1_11_3_pinBulge>("1_11_3");
        SetFrame(*e, {c.afterMotionTile, c.sx, c.sy});
        for (const orvik::Vector2& centre : c.centres) e->TransformTextureCenterCoord(centre);
        SetVector(*e, "_Center", c.centre);
        SetDouble(*e, "_Radius", c.radius);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}), c.w, c.h);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_FALSE(rec[0].isCopy());
        EXPECT_NEAR(rec[0].Float("_PositionX"), c.px, 1e-6);
        EXPECT_NEAR(rec[0].Float("_PositionY"), c.py, 1e-6);
        EXPECT_NEAR(rec[0].Float("_Radius"), c.r, 1e-7);
        EXPECT_NEAR(rec[0].Float("_RatioWtoH"), c.ratio, 1e-6);
        EXPECT_EQ(rec[0].Int("_Mode"), c.mode);
        EXPECT_EQ(e->scale.x, c.scale.x);
        EXPECT_EQ(e->scale.y, c.scale.y);
        EXPECT_EQ(e->scale.z, 0.0f);
        EXPECT_EQ(e->scale.w, 0.0f);
    }
}

TEST(Bulge, FirstCentreCallFixesTheRatioAtOneHalfForGood) {
    auto e = MakeLoadedAs<ET::ETEffect_1_11_3_pinBulge>("1_11_3");
    EXPECT_EQ(e->ratioAfterTheMotionTile, 1.0f);
    EXPECT_EQ(e->centerOffset.x, 0.0f);
    EXPECT_EQ(e->centerOffset.y, 0.0f);
    e->TransformTextureCenterCoord({0.75f, 0.25f});
    EXPECT_EQ(e->ratioAfterTheMotionTile, 0.5f);
    EXPECT_EQ(e->centerOffset.x, 0.25f);
    EXPECT_EQ(e->centerOffset.y, -0.25f);
    e->TransformTextureCenterCoord({0.5f, 0.5f});
    EXPECT_EQ(e->ratioAfterTheMotionTile, 0.5f);
    EXPECT_EQ(e->centerOffset.x, 0.0f);
    EXPECT_EQ(e->centerOffset.y, 0.0f);
}

// The framework stores the parameters again before every render, so a value derived behind the
// motion tile holds for one render only: the second render derives from 0.1 again, not from 0.2.
TEST(Bulge, DerivedRadiusHoldsForOneRenderOnly) {
    auto e = MakeLoaded("1_11_3");
    SetFrame(*e, {true, 2, 2});
    SetDouble(*e, "_Radius", 0.1);
    for (int i = 0; i < 2; ++i) {
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}), 20, 16);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_NEAR(rec[0].Float("_Radius"), 0.2f, 1e-7) << "render " << i;
    }
}

// ---- pixels ----------------------------------------------------------------------------------------

struct PinBulge {
    double px, py, r, a, cone;
};
struct EllipseBulge {
    double cx, cy, rx, ry, h;
};

// Distances in units of the output width, y divided by the output's width / height.
Expected PinBulgeAt(const PinBulge& b, double ratio, double u, double v) {
    const double dx = u - b.px, dy = (v - b.py) / ratio;
    const double t = std::hypot(dx, dy) / b.r;
    if (t >= 1) return Expected::At(u, v);
    const double m = 1 - 25 * b.a * std::pow(1 - t * t, 1 + b.cone / 4);
    return Expected::At(b.px + dx * m, b.py + dy * m * ratio);
}
Expected EllipseBulgeAt(const EllipseBulge& b, double ratio, double u, double v) {
    const double dx = u - b.cx, dy = (v - b.cy) / ratio;
    const double rho = std::hypot(dx / b.rx, dy / b.ry);
    if (rho >= 1) return Expected::At(u, v);
    const double k = rho > 1e-6 ? std::pow(rho, std::exp2(b.h / 2) - 1) : 0;
    return Expected::At(b.cx + dx * k, b.cy + dy * k * ratio);
}

TEST(Bulge, PinchBulgePixelsFollowTheFormula) {
    const PinBulge cases[] = {
        {0.5, 0.5, 0.4, 0.04, 0}, {0.4, 0.6, 0.35, 0.02, 6}, {0.55, 0.45, 0.3, -0.03, 1}, {0.5, 0.5, 0.594, 0.01, 7.6}};
    for (const char* key : {"1_11_2", "1_11_3"})
        for (const PinBulge& b : cases) {
            SCOPED_TRACE(std::string(key) + " a " + std::to_string(b.a) + " cone " + std::to_string(b.cone));
            auto e = MakeLoaded(key);
            SetFrame(*e, {});
            SetVector(*e, "_Center", {static_cast<float>(b.px), static_cast<float>(b.py), 0, 0});
            SetDouble(*e, "_Radius", b.r);
            SetDouble(*e, "_Intensity", b.a);
            SetDouble(*e, "_ConeRadius", b.cone);
            const Image in = SmoothFixture();
            const Image out = RenderRoot(*e, in);
            EXPECT_GT(MaxDifference(out, in), 3);
            const double ratio = double(in.w) / in.h;
            ExpectPixels(in, out, [&](double u, double v) { return PinBulgeAt(b, ratio, u, v); });
        }
}

// Behind a motion tile the pass draws the bulge at the centre, radius and width / height ratio it was sent:
// scale (2, 1) puts the layer point (0.45, 0.5) at 0.4, the radius 0.2 at 0.4, the ratio 1.5 x 1 / 2.
TEST(Bulge, MotionTileBulgePixelsUseTheFollowedValues) {
    auto e = MakeLoaded("1_11_3");
    SetFrame(*e, {true, 2, 1});
    SetVector(*e, "_Center", {0.45f, 0.5f, 0, 0});
    SetDouble(*e, "_Radius", 0.2);
    SetDouble(*e, "_Intensity", 0.03);
    SetDouble(*e, "_ConeRadius", 1);
    const Image in = SmoothFixture();
    const Image out = RenderRoot(*e, in);
    ExpectPixels(in, out, [&](double u, double v) { return PinBulgeAt({0.4, 0.5, 0.4, 0.03, 1}, 0.75, u, v); });
}

TEST(Bulge, EllipseBulgePixelsFollowTheFormula) {
    const EllipseBulge cases[] = {
        {0.5, 0.5, 0.2, 0.2, 1}, {0.45, 0.55, 0.35, 0.2, 4}, {0.5, 0.4, 0.3, 0.3, -3}, {0.6, 0.5, 0.15, 0.4, 5}};
    for (const EllipseBulge& b : cases) {
        SCOPED_TRACE("h " + std::to_string(b.h) + " rx " + std::to_string(b.rx));
        auto e = MakeLoaded("1_11_0");
        SetFrame(*e, {});
        SetVector(*e, "_Center", {static_cast<float>(b.cx), static_cast<float>(b.cy), 0, 0});
        SetDouble(*e, "_IntensityHorizontal", b.rx);
        SetDouble(*e, "_IntensityVertical", b.ry);
        SetDouble(*e, "_Height", b.h);
        const Image in = SmoothFixture();
        const Image out = RenderRoot(*e, in);
        EXPECT_GT(MaxDifference(out, in), 3);
        const double ratio = double(in.w) / in.h;
        ExpectPixels(in, out, [&](double u, double v) { return EllipseBulgeAt(b, ratio, u, v); });
    }
}

// A bulge changes only the pixels within its radius: every pixel whose centre lies outside (with
// a margin of a thousandth of the radius) is the input's byte for byte, and pixels inside change.
TEST(Bulge, OnlyPixelsWithinTheRadiusChange) {
    struct Case {
        const char* key;
        double cx, cy, rx, ry;  // 1_11_2 / 1_11_3: rx = ry = radius
    };
    const Case cases[] = {{"1_11_0", 0.5, 0.5, 0.3, 0.15},
                          {"1_11_0", 0.3, 0.6, 0.2, 0.45},
                          {"1_11_2", 0.5, 0.5, 0.3, 0.3},
                          {"1_11_3", 0.4, 0.55, 0.25, 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto e = MakeLoaded(c.key);
        SetFrame(*e, {});
        SetVector(*e, "_Center", {static_cast<float>(c.cx), static_cast<float>(c.cy), 0, 0});
        if (std::string(c.key) == "1_11_0") {
            SetDouble(*e, "_IntensityHorizontal", c.rx);
            SetDouble(*e, "_IntensityVertical", c.ry);
            SetDouble(*e, "_Height", -4);
        } else {
            SetDouble(*e, "_Radius", c.rx);
            SetDouble(*e, "_Intensity", -0.04);
            SetDouble(*e, "_ConeRadius", 0);
        }
        const Image in = CheckerFixture();
        const Image out = RenderRoot(*e, in);
        const double ratio = double(in.w) / in.h;
        int insideChanged = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
                const double rho = std::hypot((u - c.cx) / c.rx, (v - c.cy) / ratio / c.ry);
                bool same = true;
                for (int k = 0; k < 4; ++k) same = same && out.at(x, y, k) == in.at(x, y, k);
                if (rho > 1.001) {
                    EXPECT_TRUE(same) << "pixel " << x << "," << y << " outside the radius changed";
                }
                if (rho < 1 && !same) ++insideChanged;
            }
        EXPECT_GT(insideChanged, 20);
    }
}

// The magnifiers drive 1_11_2 as a child: its values set through the public value operations,
// then DoBlit with pass 0 into a target of theirs.
TEST(Bulge, DrivenAsAChildThroughItsValueOperations) {
    auto e = MakeLoaded("1_11_2");
    SetFrame(*e, {});
    const Image in = SmoothFixture();
    e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(in), "");
    e->SetupVector4Value(F::S_Center, F::P_Center, {0.45f, 0.5f, 0, 0});
    e->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 0.035);
    e->SetupDoubleValue(F::S_Radius, F::P_Radius, 0.45);
    e->SetupDoubleValue(F::S_ConeRadius, F::P_ConeRadius, 3);
    auto target = MakeTarget(in.w, in.h);
    EXPECT_EQ(e->DoBlit(0, 0, target, 0), ET::ETRenderStatus::Rendered);
    const double ratio = double(in.w) / in.h;
    ExpectPixels(in, ReadBack(*target), [&](double u, double v) {
        return PinBulgeAt({0.45, 0.5, 0.45, 0.035, 3}, ratio, u, v);
    });
}

}  // namespace
}  // namespace ae_bulge_test
