// Polar coordinates 1_23_0: schema, and the pixels against the polar read of every output point.
//
// Read point of the output point p (texture coordinates, y up; W x H the output):
//   d = ((p.x - cx) x W / H / |sx|, (p.y - cy) / |sy|), r = 2 |d|,
//   a = the turn of d (0 at the right, counter-clockwise) + _Degree / 360, in [0, 1),
//   u = a repeated 1 + _Amount times (mirrored when _Type is 1), v = (r - _Radius) / (1 - _Radius);
//   transparent off 0 <= v <= 1, alpha times clamp((1 - _X1 - v) / _Feather, 0, 1).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/transform/1_23_polarCoordinates/ETEffect_1_23_0_polarCoordinates.h"
#include "effects/library/cat1_distort/testing/PolarTestSupport.h"

namespace polar_coordinates_test {
namespace {

using namespace polartest;
using ET::ETParamType;

TEST(PolarCoordinates, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_23_0",
                   &ET::ETEffect_1_23_0_polarCoordinates::GetEffectDescription,
                   "<1_23_0>[MX][极坐标]",
                   20220722,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                    {"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心"},
                    {"_Degree", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                    {"_X1", ETParamType::Double, "0", "裁剪", Style::Slider, 0, 1},
                    {"_Feather", ETParamType::Double, "0", "羽化", Style::Slider, 0, 1},
                    {"_Scale", ETParamType::Vector4, "(1, 1, 0, 0)", "缩放"},
                    {"_Radius", ETParamType::Double, "0", "半径", Style::Slider, 0, 1},
                    {"_Type", ETParamType::Int, "0", "镜像", Style::Slider, 0, 1},
                    {"_Amount", ETParamType::Double, "0", "重复", Style::Slider, 0, 10}}});
}

struct Polar {
    double cx = 0.5, cy = 0.5, degree = 0, clip = 0, feather = 0, sx = 1, sy = 1, radius = 0, amount = 0;
    int type = 0;
};

Read ReadOf(const Polar& p, double x, double y, double W, double H) {
    const double dx = (x - p.cx) * W / H / std::fabs(p.sx), dy = (y - p.cy) / std::fabs(p.sy);
    const double r = 2 * std::hypot(dx, dy);
    double a = Turn(dx, dy) + p.degree / 360;
    a -= std::floor(a);
    Read out;
    bool clear = true;
    out.u = Repeat(a, 1 + std::max(p.amount, 0.0), p.type == 1, clear);
    out.v = (r - p.radius) / (1 - p.radius);
    const double edge = 1 - p.clip;
    out.decided = clear && std::fabs(out.v) > 0.03 && std::fabs(out.v - 1) > 0.03 &&
                  (p.feather > 0 || std::fabs(out.v - edge) > 0.03);
    out.transparent = out.v < 0 || out.v > 1;
    out.weight = p.feather > 0 ? std::clamp((edge - out.v) / p.feather, 0.0, 1.0) : (out.v <= edge ? 1.0 : 0.0);
    return out;
}

void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

TEST(PolarCoordinates, RendersThePolarReadOnBothFixtures) {
    struct Case {
        const char* name;
        Polar p;
    };
    const std::vector<Case> cases = {
        {"defaults", {}},
        {"moved, turned, scaled, inner radius, mirrored repeats", {0.4, 0.55, 90, 0, 0, 1.5, 0.8, 0.25, 1.5, 1}},
        {"three repeats, clip with feather", {0.5, 0.5, -30, 0.3, 0.2, 1, 1, 0, 2, 0}},
        {"hard clip", {0.5, 0.5, 0, 0.4, 0, 1.2, 1.2, 0.1, 0, 0}},
    };
    for (const Image& in : {Smooth64x48(), SmoothAlpha48x64()})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(in.w) + "x" + std::to_string(in.h));
            auto e = MakeLoaded("1_23_0");
            SetVector(*e, "_Center", {float(c.p.cx), float(c.p.cy), 0, 0});
            SetDouble(*e, "_Degree", c.p.degree);
            SetDouble(*e, "_X1", c.p.clip);
            SetDouble(*e, "_Feather", c.p.feather);
            SetVector(*e, "_Scale", {float(c.p.sx), float(c.p.sy), 0, 0});
            SetDouble(*e, "_Radius", c.p.radius);
            SetInt(*e, "_Type", c.p.type);
            SetDouble(*e, "_Amount", c.p.amount);
            orvik::gpu::DrawRecorder rec;
            const Image got = RenderRoot(*e, in);
            ASSERT_EQ(rec.DrawsOf("ETEffect_1_23_0_polarCoordinates").size(), 1u);
            EXPECT_EQ(rec[0].pass, 0);
            ExpectReads(
                got, in, [&](double x, double y) { return ReadOf(c.p, x, y, in.w, in.h); }, 0.6);
        }
}

// The corners of a wide picture lie beyond the outer ring (r = 1.63): transparent; inside the
// ring the opaque picture stays opaque.
TEST(PolarCoordinates, OutsideTheOuterRingIsTransparent) {
    auto e = MakeLoaded("1_23_0");
    const Image got = RenderRoot(*e, Smooth64x48());
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(got.at(0, 0, c), 0);
        EXPECT_EQ(got.at(63, 47, c), 0);
    }
    EXPECT_EQ(got.at(32, 40, 3), 255);
    EXPECT_EQ(got.at(10, 24, 3), 255);
}

}  // namespace
}  // namespace polar_coordinates_test
