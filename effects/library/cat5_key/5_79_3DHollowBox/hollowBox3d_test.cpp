// The 3D hollow box 5_79_0: schema, the per-face products, the face styles and a 128 x 128 render.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_79_3DHollowBox/ET3DHollowBoxEffect.h"
#include "effects/library/cat5_key/testing/Boxes3DTestSupport.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace hollow_box3d_test {
namespace {

using namespace efftest;
using namespace boxtest;
using cat5test::SetFrame;
using cat5test::SetVector;
using ET::ETParamType;

std::vector<ParamSpec> HollowBoxRows() {
    std::vector<ParamSpec> rows = {
        {"_InputTex", ETParamType::RetainInput, "null", ""},
        {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
        {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
        {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
        {"_Rotation", ETParamType::Vector4, "(30, 30, 10, 0)", "旋转"},
        {"_Thickness", ETParamType::Double, "0.2", "厚度", Style::Slider, 0.01, 10},
        {"_Distance", ETParamType::Double, "1", "外凸", Style::Slider, 0, 2},
        {"_Smooth", ETParamType::Double, "0.01", "平滑化", Style::Slider, 0.01, 1},
        {"_ColorA", ETParamType::Color, "RGBA(0.8, 0.2, 0.3, 1)", "模型颜色"},
        {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
        {"_Scale1", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
        {"_Stretch1", ETParamType::Vector4, "(1, 1, 1, 0)", "贴图拉伸"},
        {"_Offset1", ETParamType::Vector4, "(0, 0, 0, 0)", "贴图偏移"},
        {"_Repeat", ETParamType::Int, "1", "拼贴方式", Style::List, 0, 0, kRepeat},
        {"_Style", ETParamType::Int, "1", "贴图方式", Style::List, 0, 0, {{"单面", "0"}, {"双面", "1"}}},
    };
    static const char* const kKeys[6][4] = {{"_ModeA", "_RadiusA", "_StretchA", "_DistanceA"},
                                            {"_ModeB", "_RadiusB", "_StretchB", "_DistanceB"},
                                            {"_ModeC", "_RadiusC", "_StretchC", "_DistanceC"},
                                            {"_ModeD", "_RadiusD", "_StretchD", "_DistanceD"},
                                            {"_ModeE", "_RadiusE", "_StretchE", "_DistanceE"},
                                            {"_ModeF", "_RadiusF", "_StretchF", "_DistanceF"}};
    const char* const modes[6] = {"0", "0", "2", "2", "3", "4"};
    const char* const progress[6] = {"1", "0.5", "1", "0.5", "0.5", "0.5"};
    for (int f = 0; f < 6; ++f) {
        rows.push_back({kKeys[f][0], ETParamType::Int, modes[f], "样式", Style::List, 0, 0, kFaceStyle});
        rows.push_back({kKeys[f][1], ETParamType::Double, progress[f], "进度", Style::Slider, 0, 1});
        rows.push_back({kKeys[f][2], ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"});
        rows.push_back({kKeys[f][3], ETParamType::Double, "1", "外凸", Style::Slider, 0, 1});
    }
    for (const ParamSpec& r : LightRows()) rows.push_back(r);
    rows.insert(rows.end(), {kMode, kMirror, kIntensity, kPosition, kLoop});
    return rows;
}

class HollowBox3DSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(HollowBox3DSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    HollowBox3D, HollowBox3DSchema,
    ::testing::Values(
        KeySpec{"5_79_0", &ET::ETEffect_5_79_0_3DHollowBox::GetEffectDescription, "<5_79_0>[3D 空心箱]", 20240806,
                HollowBoxRows()}),
    KeySpecName);

TEST(Boxes3D, SchemaSizes) {
    auto box = MakeLoaded("5_79_0");
    EXPECT_EQ(box->OrgParameters().size(), 50u);
}

// ---- hollow box ------------------------------------------------------------------------------------

TEST(HollowBox, FacesTakeTheBulgeAndThicknessProductsWithoutCompounding) {
    auto e = MakeLoaded("5_79_0");
    SetDouble(*e, "_Distance", 2);
    SetDouble(*e, "_Thickness", 0.2);
    SetDouble(*e, "_DistanceC", 0.5);
    SetDouble(*e, "_DistanceF", 0.25);
    SetVector(*e, "_StretchE", {1, 2, 3, 0});
    SetVector(*e, "_StretchA", {0.5f, 4, -1, 7});
    SetDouble(*e, "_Scale", 2);
    SetVector(*e, "_Stretch", {1, 0.5f, 3, 0});
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    // Face: stored bulge, stored stretch -> sent bulge 2 b, stretch (x, y, 0.2 z, w).
    struct Face {
        const char* distance;
        const char* stretch;
        double bulge;
        orvik::Vector4 stretchSent;
    };
    const Face faces[] = {{"_DistanceA", "_StretchA", 2.0, {0.5f, 4, -0.2f, 7}},
                          {"_DistanceB", "_StretchB", 2.0, {1, 1, 0.2f, 0}},
                          {"_DistanceC", "_StretchC", 1.0, {1, 1, 0.2f, 0}},
                          {"_DistanceD", "_StretchD", 2.0, {1, 1, 0.2f, 0}},
                          {"_DistanceE", "_StretchE", 2.0, {1, 2, 0.6f, 0}},
                          {"_DistanceF", "_StretchF", 0.5, {1, 1, 0.2f, 0}}};
    for (int render = 0; render < 2; ++render) {
        SCOPED_TRACE(render);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(101, 75));
        ASSERT_EQ(rec.size(), 2u);  // pass 0 into 126 x 93, copied down
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].target.width, 126);
        EXPECT_EQ(rec[0].target.height, 93);
        EXPECT_TRUE(rec[1].isCopy());
        for (const Face& f : faces) {
            SCOPED_TRACE(f.distance);
            EXPECT_FLOAT_EQ(rec[0].Float(f.distance), static_cast<float>(f.bulge));
            ExpectVector(rec[0].Vector(f.stretch), f.stretchSent);
        }
        ExpectVector(rec[0].Vector("_Size"), {2, 1, 6, 1});
    }
}

TEST(HollowBox, FaceStylesOpenOrCloseTheViewThroughTheCentre) {
    // Unrotated, the camera looks through the front face F (z = -1) and the back face E (z = +1) at
    // the centre; the side faces do not cover it. Hollow styles (3 circle ring, 4 square frame) with
    // progress 0.5 leave the middle half open, a normal face of progress 1 closes it, hidden is gone.
    struct Case {
        int modeF;
        double radiusF;
        int modeE;
        double radiusE;
        int centreAlpha;
    };
    const Case cases[] = {
        {4, 0.5, 3, 0.5, 0},    // the defaults: through both holes
        {0, 1.0, 3, 0.5, 255},  // a full front plate
        {1, 1.0, 0, 1.0, 255},  // front hidden, full back plate
        {1, 1.0, 1, 1.0, 0},    // both hidden
        {2, 0.5, 1, 1.0, 255},  // a front disc of half the face
        {3, 0.5, 1, 1.0, 0},    // a front ring with its hole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.modeF) + " " + std::to_string(c.modeE));
        auto e = MakeLoaded("5_79_0");
        SetInt(*e, "_Mode", 0);
        SetVector(*e, "_Rotation", {0, 0, 0, 0});
        SetInt(*e, "_ModeF", c.modeF);
        SetDouble(*e, "_RadiusF", c.radiusF);
        SetInt(*e, "_ModeE", c.modeE);
        SetDouble(*e, "_RadiusE", c.radiusE);
        const Image out = RenderRoot(*e, GradientFixture(), 128, 128);
        EXPECT_EQ(out.at(64, 64, 3), c.centreAlpha);
        EXPECT_EQ(out.at(0, 0, 3), 0);
    }
}

TEST(HollowBox, SingleSidedStyleShowsTheModelColourOnTheInnerSidesOnly) {
    // Flat colours, "_Type" 0 (the picture, or the model colour where it does not show, unlit).
    // Closed (every face a full plate) no inner side is seen, so both styles draw the same picture.
    // With the front face F hidden and no turn, the camera looks into the box: the inner sides of
    // the back plate E and of the side plates show the picture double-sided (1) and the model
    // colour single-sided (0); the front rims of the side plates face outwards and agree.
    const std::array<int, 4> picture = {40, 200, 90, 255}, model = {204, 51, 77, 255};  // _ColorA (0.8, 0.2, 0.3)
    struct Case {
        const char* name;
        bool frontHidden;
        orvik::Vector4 rotation;
    };
    for (const Case& c : {Case{"closed", false, {30, 30, 10, 0}}, Case{"open front", true, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        Image out[2];
        for (int style = 0; style < 2; ++style) {
            auto e = MakeLoaded("5_79_0");
            SetInt(*e, "_Mode", 0);
            SetInt(*e, "_Type", 0);
            SetInt(*e, "_Style", style);
            SetVector(*e, "_Rotation", c.rotation);
            for (const char* face : {"A", "B", "C", "D", "E", "F"}) {
                SetInt(*e, std::string("_Mode") + face, c.frontHidden && std::string(face) == "F" ? 1 : 0);
                SetDouble(*e, std::string("_Radius") + face, 1.0);
            }
            out[style] = RenderRoot(*e, Flat(8, 8, {picture[0], picture[1], picture[2], 255}), 128, 128);
        }
        int same = 0, inner = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                std::array<int, 4> one{}, two{};
                for (int k = 0; k < 4; ++k) one[k] = out[0].at(x, y, k), two[k] = out[1].at(x, y, k);
                if (one == two) {
                    same += one[3] == 255;
                    continue;
                }
                ASSERT_EQ(two, picture) << x << "," << y;
                for (int k = 0; k < 4; ++k) ASSERT_NEAR(one[k], model[k], 1) << x << "," << y;
                ++inner;
            }
        EXPECT_GT(same, c.frontHidden ? 100 : 2000);
        if (c.frontHidden) {
            EXPECT_GT(inner, 2000);
            EXPECT_EQ(out[1].at(64, 64, 1), picture[1]);  // through the opening: the back plate's inner side
            EXPECT_NEAR(out[0].at(64, 64, 1), model[1], 1);
        } else {
            EXPECT_EQ(inner, 0);
        }
    }
}

TEST(Boxes3D, HollowBoxRendersA128Fixture) { ExpectRendersA128Fixture("5_79_0", false); }

}  // namespace
}  // namespace hollow_box3d_test
