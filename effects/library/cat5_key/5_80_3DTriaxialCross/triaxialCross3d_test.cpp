// The 3D triaxial cross 5_80_0: schema, "_Size", the bars it covers and a 128 x 128 render.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_80_3DTriaxialCross/ET3DTriaxialCrossEffect.h"
#include "effects/library/cat5_key/testing/Boxes3DTestSupport.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace triaxial_cross3d_test {
namespace {

using namespace efftest;
using namespace boxtest;
using cat5test::SetFrame;
using cat5test::SetVector;
using ET::ETParamType;

// Spells out the expected schema by hand instead of calling BuildSchema, so a change to the shared
// defaults shows up here as well. The order follows the key list in GetParameters, and the
// rotation default carries brackets that the effect's own row doesn't have.
std::vector<ParamSpec> CrossRows() {
    std::vector<ParamSpec> rows = {
        {"_InputTex", ETParamType::RetainInput, "null", ""},
        {"_Number", ETParamType::Int, "1", "数量", Style::Slider, 1, 3},
        {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
        {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
        {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
        {"_Height", ETParamType::Double, "1", "长度", Style::Slider, 0.01, 10},
        {"_Rotation", ETParamType::Vector4, "(30, 30, 10, 0)", "旋转"},
        {"_Smooth", ETParamType::Double, "0.01", "平滑化", Style::Slider, 0.001, 1},
        {"_ColorA", ETParamType::Color, "RGBA(0.8, 0.2, 0.3, 1)", "模型颜色"},
        {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
        {"_Stretch1", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
        {"_Scale1", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
        {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
        {"_Repeat", ETParamType::Int, "1", "拼贴方式", Style::List, 0, 0, kRepeat},
    };
    // The light rows stand where GetParameters lists "_Type" to "_Strength", so they must come
    // before the mirror and animation rows.
    for (const ParamSpec& r : LightRows()) rows.push_back(r);
    rows.insert(rows.end(), {kMirror, kIntensity, kPosition, kMode, kLoop});
    return rows;
}

// Takes the whole expectation as one KeySpec, so another key would need just one more value in the
// instantiation.
class TriaxialCross3DSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(TriaxialCross3DSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    TriaxialCross3D, TriaxialCross3DSchema,
    ::testing::Values(
        KeySpec{"5_80_0", &ET::ETEffect_5_80_0_3DTriaxialCross::GetEffectDescription, "<5_80_0>[3D 三轴交点]",
                20240813, CrossRows()}),
    KeySpecName);

// ---- triaxial cross --------------------------------------------------------------------------------

TEST(TriaxialCross, SizeLeavesTheLengthOutAndModeOffDrawsStraight) {
    auto e = MakeLoaded("5_80_0");
    SetDouble(*e, "_Scale", 0.5);
    // A length of 7 differs from every other number set here, so it would be noticed if it leaked
    // into "_Size".
    SetDouble(*e, "_Height", 7);
    SetVector(*e, "_Stretch", {2, 4, 1, 0});
    // With the mode at 0 the render is expected to be a single draw straight into the target, with
    // no intermediate texture.
    SetInt(*e, "_Mode", 0);
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    auto out = MakeTarget(101, 75);
    // Created after the setup and just before the render, so that the count below is about
    // RenderInto alone.
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    // ASSERT stops the test here if nothing was drawn, since the lines below index rec[0].
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    // Stretch times scale for x, y and z: 2 x 0.5 = 1, 4 x 0.5 = 2, 1 x 0.5 = 0.5. The last
    // component is 0.5 too, although the stretch has 0 there.
    ExpectVector(rec[0].Vector("_Size"), {1, 2, 0.5f, 0.5f});
}

TEST(TriaxialCross, MoreBarsCoverMoreOfThePicture) {
    // Unrotated, one bar lies along x: the pixel above the centre is empty until the y bar comes.
    int covered[3] = {};
    for (int number = 1; number <= 3; ++number) {
        // A fresh effect for each count keeps settings from one round out of the next.
        auto e = MakeLoaded("5_80_0");
        SetInt(*e, "_Number", number);
        SetInt(*e, "_Mode", 0);
        // The default rotation of (30, 30, 10, 0) would tilt the bars away from the pixels sampled
        // below.
        SetVector(*e, "_Rotation", {0, 0, 0, 0});
        const Image out = RenderRoot(*e, GradientFixture(), 128, 128);
        EXPECT_EQ(out.at(64, 64, 3), 255);
        EXPECT_EQ(out.at(64 + 16, 64, 3), 255);  // x about 0.66 on the x bar
        // Pixel (64, 80) lies off the x bar, so its alpha is 0 with one bar and 255 once the
        // second is drawn.
        EXPECT_EQ(out.at(64, 64 + 16, 3), number >= 2 ? 255 : 0);
        // Counts pixels with more than half alpha, so faint edge pixels don't add to the area. Bar
        // counts 1 to 3 go to slots 0 to 2.
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) covered[number - 1] += out.at(x, y, 3) > 127;
    }
    // Strictly greater, because the y bar must add pixels outside the x bar.
    EXPECT_GT(covered[1], covered[0]);
    EXPECT_GE(covered[2], covered[1]);  // the z bar faces the camera: hidden behind the crossing
}

TEST(Boxes3D, TriaxialCrossRendersA128Fixture) { ExpectRendersA128Fixture("5_80_0", false); }

}  // namespace
}  // namespace triaxial_cross3d_test
