// The 3D hollow cylinder 5_85_0: schema, the anti-aliasing draws, "_Size", and its hole seen along
// its axis.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_85_3DHollowCylinder/ET3DHollowCylinderEffect.h"
#include "effects/library/cat5_key/testing/Curved3DTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace hollow_cylinder3d_test {
namespace {

using namespace efftest;
using namespace curvedtest;
using ET::ETParamType;

std::vector<ParamSpec> HollowCylinderRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", ""},
            {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
            {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
            {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
            {"_Radius", ETParamType::Double, "1", "宽度", Style::Slider, 0.001, 1},
            {"_Height", ETParamType::Double, "1", "高度", Style::Slider, 0.01, 10},
            {"_Rotation", ETParamType::Vector4, "(30, 30, 10, 0)", "旋转"},
            {"_Smooth", ETParamType::Double, "0.01", "平滑化", Style::Slider, 0.001, 1},
            {"_ColorA", ETParamType::Color, "RGBA(0.8, 0.2, 0.3, 1)", "模型颜色"},
            {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
            {"_Stretch1", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
            {"_Scale1", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
            {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
            kRepeatRow,
            {"_Type", ETParamType::Int, "2", "类型", Style::List, 0, 0, kTypeLater},
            {"_ColorB", ETParamType::Color, "RGBA(1, 1, 1, 1)", "光源颜色"},
            {"_ColorC", ETParamType::Color, "RGBA(0.3, 0.3, 0.3, 1)", "环境光颜色"},
            {"_Rotation2", ETParamType::Vector4, "(15, 0, 0, 0)", "角度"},
            {"_Length", ETParamType::Double, "5", "距离", Style::Slider, 0.1, 10},
            {"_Strength", ETParamType::Double, "1", "强度", Style::Slider, 0, 5},
            {"_Mirror", ETParamType::Double, "8", "镜面反光", Style::Slider, 1, 20},
            {"_Intensity", ETParamType::Double, "0.5", "反光度", Style::Slider, 0, 1},
            {"_Position", ETParamType::Vector4, "(0, 0, -8, 0)", "相机位置"},
            {"_Mode", ETParamType::Int, "1", "抗锯齿", Style::List, 0, 0, kOnOff},
            {"_Loop", ETParamType::Int, "50", "循环", Style::Slider, 50, 200}};
}

class HollowCylinder3DSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(HollowCylinder3DSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    HollowCylinder3D, HollowCylinder3DSchema,
    ::testing::Values(
        KeySpec{"5_85_0", &ET::ETEffect_5_85_0_3DHollowCylinder::GetEffectDescription, "<5_85_0>[3D 空心圆柱]",
                20240808, HollowCylinderRows()}),
    KeySpecName);

TEST(Curved3D, HollowCylinderDrawsItsPassesIntoItsTargets) {
    ExpectDrawsItsPassesIntoItsTargets({
        // fixed supersampling: 1.25 x 101 = 126.25, 1.25 x 75 = 93.75
        {"5_85_0", 1, -1, -1, 101, 75, {{0, 126, 93, false}, {-1, 101, 75, true}}},
    });
}

TEST(Curved3D, HollowCylinderSizeVectorFollowsItsForm) {
    // height form: (s v.x, s h, s v.y, min); v.z not read
    ExpectSizeVectorFollowsItsForm({
        {"5_85_0", "_Stretch", 2, {1, 2, 3, 0}, 0.5, {2, 1, 4, 1}},
        {"5_85_0", "_Stretch", 3, {1, 0.25f, 9, 0}, 2, {3, 6, 0.75f, 0.75f}},
    });
}

TEST(Curved3D, HollowCylinderSeenAlongItsAxisShowsItsHole) {
    // Turned 90 degrees about x, the tube (outer radius 1, half length 1) points at the camera, its
    // wall from radius 0.5 to 1 for the default width 1 (half the radius), 0.8 to 1 for width 0.4.
    // A ray at q of the half height (focal 3) is at radius 7q / 3 at the front rim (z = -1) and
    // 9q / 3 at the back one: it sees through the hole while the back radius is inside the wall's
    // inner radius, meets the inner wall when only the front radius is, and the rim beyond.
    // Pixel 6 (q 0.10: 0.24, 0.31), 12 (q 0.20: 0.46, 0.59), 25 (q 0.40: 0.93), 40 (q 0.63: 1.5).
    struct Case {
        double width;
        int offset;  // pixels right of the centre
        int alpha;
    };
    const Case cases[] = {{1, 0, 0}, {1, 6, 0}, {1, 12, 255}, {1, 25, 255}, {1, 40, 0}, {0.4, 12, 0}, {0.4, 25, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.offset));
        auto e = MakeLoaded("5_85_0");
        SetInt(*e, "_Mode", 0);
        SetDouble(*e, "_Radius", c.width);
        SetDouble(*e, "_Smooth", 0.001);
        SetVector(*e, "_Rotation", {90, 0, 0, 0});
        const Image out = RenderRoot(*e, GradientFixture(), 128, 128);
        EXPECT_EQ(out.at(64 + c.offset, 64, 3), c.alpha);
        EXPECT_EQ(out.at(64, 64 + c.offset, 3), c.alpha);  // round: the same up the picture
    }
}

TEST(Curved3D, HollowCylinderRendersA128Fixture) { ExpectRendersA128Fixture("5_85_0", true); }

}  // namespace
}  // namespace hollow_cylinder3d_test
