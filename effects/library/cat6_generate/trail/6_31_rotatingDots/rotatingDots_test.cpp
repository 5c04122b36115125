// Rotating dots 6_31_0: schema; the same picture on every frame for the same values; the dots
// where the angle, scale and axes put them; no dots, no picture; 999 shows the dots alone,
// another mode lays them over the layer.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/library/cat6_generate/testing/TrailTestSupport.h"
#include "effects/library/cat6_generate/trail/6_31_rotatingDots/ETEffect_6_31_0.h"

namespace rotating_dots_test {
namespace {

using namespace cat6trail;
using ET::ETParamType;

TEST(RotatingDots, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"6_31_0", &ET::ETEffect_6_31_0_MX旋转圆点::GetEffectDescription, "<6_31_0>[MX][旋转圆点]",
                          20240830,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Color", ETParamType::Color, "RGBA(1, 0, 1, 1)", "颜色"},
                           {"_Amount", ETParamType::Int, "8", "数量", Style::Slider, 0, 40},
                           {"_Point", ETParamType::Vector4, "(1, 1, 1, 1)", "XY轴"},
                           {"_Distance", ETParamType::Vector4, "(1, 1, 1, 1)", "XY间距"},
                           {"_Scale", ETParamType::Double, "1", "缩放", Style::Slider, 0.1, 50},
                           {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                           {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                           {"_Alpha", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                           {"_Brightness", ETParamType::Double, "1", "亮度", Style::Slider, 1, 3},
                           {"_PointSize", ETParamType::Double, "0.02", "半径", Style::Slider, 0, 0.5},
                           {"_BlendMode", ETParamType::Int, "999", "混合模式", Style::List, 0, 0, TrailModeList("999")},
                           {"_Intensity", ETParamType::Double, "0", "强度", Style::Slider, 0, 5},
                           {"_Strength", ETParamType::Double, "0", "范围", Style::Slider, 0, 100}}});
}

void Visible(ET::ETEffect& e) { SetDouble(e, "_PointSize", 0.06); }

// No speed of its own: the frame and the "_Speed" keyframes do not move the picture.
TEST(RotatingDots, TheSamePictureOnEveryFrame) {
    for (const Image& input : TwoFixtures()) {
        auto e = MakeAtFrame("6_31_0", 0, LinearSpeed(3, 1));
        Visible(*e);
        const Image first = RenderRoot(*e, input);
        EXPECT_GT(CoveredPixels(first), 0);
        for (const std::int64_t frame : {1, 9, 40}) {
            AtFrame(*e, frame, LinearSpeed(3, 1));
            EXPECT_EQ(RenderRoot(*e, input), first) << frame;
        }
        // A keyframed angle does move it.
        SetDouble(*e, "_Angle", 30);
        EXPECT_GT(MaxDifference(RenderRoot(*e, input), first), 40);
    }
}

TEST(RotatingDots, NineNineNineShowsTheDotsAloneAndZeroLaysThemOverTheLayer) {
    ExpectNormalModeLaysTheTransparentPictureOverTheInput("6_31_0", 999, Visible);
}

// One dot: at the angle 0 it sits 0.25 * _Scale of the shorter side right of the centre (scaled
// by _Point.x, so -1 puts it left); turned by _Angle 90 it sits above the centre.
TEST(RotatingDots, TheDotSitsWhereAngleScaleAndAxesPutIt) {
    const Image input = Flat(64, 64, {0, 0, 0, 255});
    struct Case {
        double angle, scale;
        orvik::Vector4 axes;
        double x, y;  // expected pixel centre
    };
    for (const Case& c : {Case{0, 1, {1, 1, 1, 1}, 48, 32}, Case{90, 1, {1, 1, 1, 1}, 32, 48},
                          Case{0, 1.5, {1, 1, 1, 1}, 56, 32}, Case{0, 1, {0.5, 1, 1, 1}, 40, 32},
                          Case{0, 1, {-1, 1, 1, 1}, 16, 32}}) {
        SCOPED_TRACE(c.angle);
        auto e = MakeAtFrame("6_31_0", 0, LinearSpeed(0, 0));
        SetInt(*e, "_Amount", 1);
        SetDouble(*e, "_PointSize", 0.06);  // a radius of 3.84 pixels
        SetDouble(*e, "_Angle", c.angle);
        SetDouble(*e, "_Scale", c.scale);
        SetVector(*e, "_Point", c.axes);
        const Image out = RenderRoot(*e, input);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const double d = std::hypot(x + 0.5 - c.x, y + 0.5 - c.y);
                if (d < 2.5) {
                    EXPECT_GT(AlphaAt(out, x, y), 200) << x << "," << y;
                } else if (d > 5.5) {
                    EXPECT_LT(AlphaAt(out, x, y), 8) << x << "," << y;
                }
            }
    }
}

TEST(RotatingDots, NoDotsNoPicture) {
    auto e = MakeAtFrame("6_31_0", 0, LinearSpeed(0, 0));
    SetInt(*e, "_Amount", 0);
    EXPECT_EQ(CoveredPixels(RenderRoot(*e, TwoFixtures()[0]), 0), 0);
}

// Only 999 is transparent: -1 and a number without a blend effect go to the blend and fail.
TEST(RotatingDots, AModeWithoutBlendFailsAndHoldsNoTemporary) {
    ExpectAModeWithoutBlendFailsAndHoldsNothing("6_31_0", -1, 999);
    ExpectAModeWithoutBlendFailsAndHoldsNothing("6_31_0", 7777, 0);
}

}  // namespace
}  // namespace rotating_dots_test
