// Polar coordinates 1_24_0: schema, the values turned into the pass's units, and the pixels
// against the polar read of every output point.
//
// Read point of the output point p (texture coordinates, y up; W x H the output), with the values
// as the pass receives them:
//   d = p - 0.5 + _Position.xy, d.x x W / H when _Ratio is 1, then d x _Scale (2 / zoom),
//   a = the turn of d (0 at the right, counter-clockwise) + _Angle / 2π in [0, 1), 1 - a when
//   _Direction is 1, u = a repeated _Repeat times (mirrored when _Mirror is 1),
//   v = (|d| - _Radius / 100) / (1 - _Radius / 100);
//   transparent off 0 <= v <= 1, alpha times clamp((1 - _Clip - v) / _Feather, 0, 1).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/testing/PolarTestSupport.h"
#include "effects/library/cat1_distort/transform/1_24_polarCoordinate/ETEffect_1_24_0_polarCoordinate.h"

namespace polar_coordinate_test {
namespace {

using namespace polartest;
using ET::ETParamType;

constexpr double kPi = std::numbers::pi;

void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

TEST(PolarCoordinate, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    // Defaults are compared in their parsed form, not as the text of the row: "1.0" for _Scale is
    // expected as "1", and the position's four numbers come back in brackets.
    ExpectKeySpec({"1_24_0",
                   &ET::ETEffect_1_24_0_polarCoordinate::GetEffectDescription,
                   "<1_24_0>[MX][极坐标]",
                   20220818,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                    {"_Angle", ETParamType::Double, "0", "角", Style::Slider, 0, 360},
                    {"_Clip", ETParamType::Double, "2", "裁剪", Style::Slider, 0, 999},
                    {"_Feather", ETParamType::Double, "0", "羽毛", Style::Slider, 0, 999},
                    {"_Scale", ETParamType::Double, "1", "缩放", Style::Slider, 0.01, 8},
                    {"_Radius", ETParamType::Double, "0", "半径", Style::Slider, -10, 100},
                    {"_Direction", ETParamType::Int, "0", "卷曲方向", Style::Slider, 0, 1},
                    {"_Ratio", ETParamType::Int, "0", "匹配率", Style::Slider, 0, 1},
                    {"_Mirror", ETParamType::Int, "0", "镜子", Style::Slider, 0, 1},
                    {"_Repeat", ETParamType::Int, "1", "重复", Style::Slider, 1, 16},
                    {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"}}});
}

// Renders one frame with the given settings and returns its only draw, so that a test can read the
// values the pass was sent. An empty callback leaves all defaults in place.
orvik::gpu::RecordedDraw DrawWith(const std::function<void(ET::ETEffect&)>& set) {
    auto e = MakeLoaded("1_24_0");
    set(*e);
    // Created after the settings and before the render, so the one draw counted below belongs to
    // the render.
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, Smooth64x48());
    EXPECT_EQ(rec.size(), 1u);
    return rec[0];
}

TEST(PolarCoordinate, ValuesReachThePassInItsUnits) {
    struct Case {
        const char* key;
        double value;
        double sent;
    };
    // Each converted key has its own factor, for example 380 / 3800 = 0.1 for the clip and 190 /
    // 3800 = 0.05 for the feather. _Radius stands for the keys that must pass through unchanged.
    const std::vector<Case> cases = {
        {"_Scale", 1, 2},         {"_Scale", 8, 0.25},     {"_Scale", 0.5, 4},
        {"_Clip", 2, 2.0 / 3800}, {"_Clip", 380, 0.1},     {"_Feather", 190, 0.05},
        {"_Angle", 180, kPi},     {"_Angle", 90, kPi / 2}, {"_Radius", 7.5, 7.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        const auto draw = DrawWith([&](ET::ETEffect& e) { SetDouble(e, c.key, c.value); });
        // The expected value is narrowed to float because the material keeps a float; the
        // comparison allows for rounding in the last places.
        EXPECT_FLOAT_EQ(draw.Float(c.key), float(c.sent));
    }
    // The defaults as sent: zoom 1 -> 2, clip 2 -> 2 / 3800.
    const auto defaults = DrawWith([](ET::ETEffect&) {});
    EXPECT_FLOAT_EQ(defaults.Float("_Scale"), 2.0f);
    EXPECT_FLOAT_EQ(defaults.Float("_Clip"), float(2.0 / 3800));
    EXPECT_EQ(defaults.Int("_Repeat"), 1);
    // A zoom of 0, outside the slider, sends infinity and renders without an error.
    EXPECT_TRUE(std::isinf(DrawWith([](ET::ETEffect& e) { SetDouble(e, "_Scale", 0); }).Float("_Scale")));
}

TEST(PolarCoordinate, PositionIsSentScaledWithXNegated) {
    struct Case {
        orvik::Vector4 value, sent;
    };
    // Both signs of x are covered: 100 is sent as -0.1 and -20 as 0.02. Nonzero z and w show that
    // these two are left alone.
    const std::vector<Case> cases = {{{100, 50, 0, 0}, {-0.1f, 0.05f, 0, 0}},
                                     {{-20, 10, 3, 4}, {0.02f, 0.01f, 3, 4}},
                                     {{0, -250, 0, 1}, {0, -0.25f, 0, 1}}};
    for (const Case& c : cases) {
        const orvik::Vector4 got =
            DrawWith([&](ET::ETEffect& e) { SetVector(e, "_Position", c.value); }).Vector("_Position");
        EXPECT_FLOAT_EQ(got.x, c.sent.x);
        EXPECT_FLOAT_EQ(got.y, c.sent.y);
        // z and w are compared exactly, since no arithmetic touches them.
        EXPECT_EQ(got.z, c.sent.z);
        EXPECT_EQ(got.w, c.sent.w);
    }
}

// One set of parameters in editor units, with the same defaults as the effect's rows. The cases
// below fill it by position, so moving a field changes what their numbers mean.
struct Polar {
    double angle = 0, clip = 2, feather = 0, zoom = 1, radius = 0;
    int direction = 0, ratio = 0, mirror = 0, repeat = 1;
    double px = 0, py = 0;  // the editor's position
};

// Computes the expected read in double precision from editor units. It repeats the unit
// conversions on its own instead of calling the effect, so an error in a setter shows up as a
// pixel difference.
Read ReadOf(const Polar& p, double x, double y, double W, double H) {
    double dx = x - 0.5 + p.px * -0.001, dy = y - 0.5 + p.py * 0.001;
    // Done before the zoom and on x only: on a 64x48 output dx grows by 4 / 3, which makes the
    // rings round instead of stretched with the picture.
    if (p.ratio == 1) dx *= W / H;
    // At zoom 1 the middle of the right edge, 0.5 from the centre, lands at distance 1, which is
    // the outer ring.
    dx *= 2 / p.zoom;
    dy *= 2 / p.zoom;
    double a = Turn(dx, dy) + p.angle / 360;
    // Wraps the sum back into one turn: 0.9 plus 90 / 360 is 1.15 and becomes 0.15.
    a -= std::floor(a);
    // Reversing comes after the wrap and before the repeats, so the angle offset is reversed too:
    // 0.15 becomes 0.85.
    if (p.direction == 1) a = 1 - a;
    Read out;
    bool clear = true;
    out.u = Repeat(a, std::max(p.repeat, 1), p.mirror == 1, clear);
    const double inner = p.radius / 100;
    // With _Radius 20 the inner ring is at 0.2, and a distance of 0.6 reads v = 0.5. With -10 the
    // centre itself reads 0.1 / 1.1, about 0.09, so no hole opens there.
    out.v = (std::hypot(dx, dy) - inner) / (1 - inner);
    const double edge = 1 - p.clip / 3800, feather = p.feather / 3800;
    // Points within 0.03 of a hard boundary in v are marked undecided, as a tiny rounding
    // difference could flip them. A feathered edge is a ramp without a jump, so it needs no such
    // margin.
    out.decided = clear && std::fabs(out.v) > 0.03 && std::fabs(out.v - 1) > 0.03 &&
                  (feather > 0 || std::fabs(out.v - edge) > 0.03);
    out.transparent = out.v < 0 || out.v > 1;
    // Clip 380 and feather 760 give an edge of 0.9 and a width of 0.2: v = 0.8 weighs 0.5, and v =
    // 0.7 or less weighs 1. A feather of 0 takes the step branch, which avoids dividing by zero.
    out.weight = feather > 0 ? std::clamp((edge - out.v) / feather, 0.0, 1.0) : (out.v <= edge ? 1.0 : 0.0);
    return out;
}

TEST(PolarCoordinate, RendersThePolarReadOnBothFixtures) {
    struct Case {
        const char* name;
        Polar p;
    };
    // The second case switches direction, ratio and mirror on together; the third leaves them off
    // and tests the fade and a negative radius.
    const std::vector<Case> cases = {
        {"defaults", {}},
        {"turned, round, three mirrored repeats backwards, moved", {90, 2, 0, 1.25, 20, 1, 1, 1, 3, 100, 50}},
        {"clip with feather, negative inner radius", {30, 380, 760, 0.8, -10, 0, 0, 0, 2, -40, 0}},
    };
    // One fixture is wide and one is tall, so the ratio correction is tried both above and below
    // 1.
    for (const Image& in : {Smooth64x48(), SmoothAlpha48x64()})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(in.w) + "x" + std::to_string(in.h));
            // A fresh effect for each combination keeps values from an earlier case out of this
            // one.
            auto e = MakeLoaded("1_24_0");
            SetDouble(*e, "_Angle", c.p.angle);
            SetDouble(*e, "_Clip", c.p.clip);
            SetDouble(*e, "_Feather", c.p.feather);
            // The effect is given the plain zoom; its own setter makes 2 / zoom of it.
            SetDouble(*e, "_Scale", c.p.zoom);
            SetDouble(*e, "_Radius", c.p.radius);
            SetInt(*e, "_Direction", c.p.direction);
            SetInt(*e, "_Ratio", c.p.ratio);
            SetInt(*e, "_Mirror", c.p.mirror);
            SetInt(*e, "_Repeat", c.p.repeat);
            SetVector(*e, "_Position", {float(c.p.px), float(c.p.py), 0, 0});
            const Image got = RenderRoot(*e, in);
            ExpectReads(
                got, in, [&](double x, double y) { return ReadOf(c.p, x, y, in.w, in.h); }, 0.6);
        }
}

}  // namespace
}  // namespace polar_coordinate_test
