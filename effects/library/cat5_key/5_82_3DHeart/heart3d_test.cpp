// 3D hearts: schemas over the standard rows, the three-axis "_Size" with the fixed supersampling
// as recorded plans, and the heart's outline against a CPU march of the heart solid (the plane
// heart, a square on its corner with a half-disc lobe on each upper side, spread over -1..1,
// extruded to half depth thickness / 2, or swept by a tube for the pillow of 5_82_2).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat5_key/testing/ET3DShapeModelTestSupport.h"
#include "effects/library/cat5_key/5_82_3DHeart/ETHeart3DEffects.h"

namespace heart3d_test {
namespace {

using namespace efftest;
using namespace shape3dtest;
using orvik::gpu::DrawRecorder;

const std::vector<std::string> kHeartOrder = {
    "_InputTex", "_Anchor",  "_Stretch",   "_Scale",    "_Rotation",  "_Transition", "_Thickness", "_ColorA",
    "_Opacity",  "_Stretch1", "_Scale1",   "_Offset",   "_Repeat",    "_Type",       "_ColorB",    "_ColorC",
    "_Rotation2", "_Length",  "_Strength", "_Mirror",   "_Intensity", "_Position",   "_Mode",      "_Loop"};

TEST(Heart3D, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    const std::vector<ParamSpec> differing = {
        {"_Rotation", ETParamType::Vector4, "(30, 30, 10, 0)", "旋转"},
        {"_Transition", ETParamType::Double, "1", "变形", Style::Slider, 0.01, 1},
        {"_Thickness", ETParamType::Double, "1", "厚度", Style::Slider, 0.1, 1},
        {"_Iterations", ETParamType::Int, "6", "精度", Style::Slider, 1, 20}};
    auto withPrecision = kHeartOrder;
    withPrecision.push_back("_Iterations");
    const auto rows = SpecsOf(kHeartOrder, differing), rows1 = SpecsOf(withPrecision, differing);
    ASSERT_EQ(rows.size(), 24u);
    ASSERT_EQ(rows1.size(), 25u);
    ExpectKeySpec({"5_82_0", &ET::ETEffect_5_82_0_3DHeart::GetEffectDescription, "<5_82_0>[3D 心体]", 20240813, rows});
    ExpectKeySpec({"5_82_1", &ET::ETEffect_5_82_1_3DHeart::GetEffectDescription, "<5_82_1>[3D 心体]", 20240813, rows1});
    ExpectKeySpec({"5_82_2", &ET::ETEffect_5_82_2_3DHeart::GetEffectDescription, "<5_82_2>[3D 心体]", 20240813, rows});
}

TEST(Heart3D, SendsTheThreeAxisSizeAndSupersamplesWhenModeIsOn) {
    struct Case {
        const char* key;
        int mode;
        double scale;
        orvik::Vector4 stretch, size;
        std::vector<std::string> plan;
    };
    const Case cases[] = {
        {"5_82_0", 1, 1.5, {1, 2, 0.5f, 0}, {1.5f, 3, 0.75f, 0.75f}, {"pass 0->126x93", "copy 126x93->out"}},
        {"5_82_1", 1, 2, {1, 0.5f, 3, 0}, {2, 1, 6, 1}, {"pass 0->126x93", "copy 126x93->out"}},
        {"5_82_2", 0, 1.5, {1, 2, 0.5f, 0}, {1.5f, 3, 0.75f, 0.75f}, {"pass 0->out"}},
        {"5_82_2", 5, 1, {1, 1, 1, 0}, {1, 1, 1, 1}, {"pass 0->126x93", "copy 126x93->out"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Mode", c.mode);
        SetDouble(*e, "_Scale", c.scale);
        e->UpdateEffectParameterAsync(Param("_Stretch", ETParamType::Vector4, c.stretch));
        SetTexture(*e, "_InputTex", MakeTexture(Flat(4, 4, {90, 90, 90, 255})));
        auto out = MakeTarget(101, 75);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(DrawPlan(rec, out.get()), c.plan);
        const auto size = rec[0].Vector("_Size");
        EXPECT_FLOAT_EQ(size.x, c.size.x);
        EXPECT_FLOAT_EQ(size.y, c.size.y);
        EXPECT_FLOAT_EQ(size.z, c.size.z);
        EXPECT_FLOAT_EQ(size.w, c.size.w);
    }
}

// ---- CPU heart -------------------------------------------------------------------------------------

// The plane heart, tip at the origin and lobes up, as a figure: the square of corners (0, 0),
// (0.5, 0.5), (0, 1) and (-0.5, 0.5) with a disc on each upper side as its diameter (centres
// (+-0.25, 0.75), radius sqrt(2) / 4). Its edge is the two lower sides and the two outer
// half-circles, which meet in the notch at (0, 1); the signed distance is the distance to that
// edge, negative inside the figure.
double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}
double HeartPlane(double x, double y) {
    const double radius = std::sqrt(2.0) / 4.0;
    auto inDisc = [&](double cx) { return std::hypot(x - cx, y - 0.75) <= radius; };
    const bool inside = std::abs(x) + std::abs(y - 0.5) <= 0.5 || inDisc(0.25) || inDisc(-0.25);
    // The outer half of the circle about (cx, 0.75): the side away from the square, direction
    // (sign(cx), 1); from the other side the nearest point of the half-circle is one of its ends.
    auto arcDistance = [&](double cx) {
        const double s = cx > 0 ? 1.0 : -1.0;
        if ((x - cx) * s + (y - 0.75) >= 0) return std::abs(std::hypot(x - cx, y - 0.75) - radius);
        return std::min(std::hypot(x - 2 * cx, y - 0.5), std::hypot(x, y - 1.0));
    };
    const double edge = std::min({SegmentDistance(x, y, 0, 0, 0.5, 0.5), SegmentDistance(x, y, 0, 0, -0.5, 0.5),
                                  arcDistance(0.25), arcDistance(-0.25)});
    return inside ? -edge : edge;
}
// The heart solid at thickness th, unit size, unturned: flat faces (5_82_0, 5_82_1) are the
// outline extruded to half depth th / 2 with edges rounded by 0.15 th; the pillow (5_82_2) is a
// round tube of radius 0.4 th along the outline shrunk by that radius, and further in as thick on
// either side as the point lies inside the outline. Either way the outline is the figure's edge.
double HeartSolid(double x, double y, double z, double th, bool pillow) {
    const double outline = HeartPlane(x * 0.55, y * 0.55 + 0.55) / 0.55;
    if (pillow) {
        const double r = 0.4 * th;
        return std::hypot(std::max(outline + r, 0.0), z) + std::min(outline + r, 0.0) - r;
    }
    const double r = 0.15 * th, h = 0.5 * th;
    const double wx = outline + r, wy = std::abs(z) - h + r;
    return std::min(std::max(wx, wy), 0.0) + std::hypot(std::max(wx, 0.0), std::max(wy, 0.0)) - r;
}
bool HeartHit(int x, int y, int w, int h, double th, bool pillow) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    const double qx = (2 * (x + 0.5) / w - 1) * w / h, qy = 2 * (y + 0.5) / h - 1;
    const double len = std::sqrt(qx * qx + qy * qy + 9.0);
    const double dx = qx / len, dy = qy / len, dz = 3.0 / len;
    double t = 0;
    for (int i = 0; i < 2000 && t < 100; ++i) {
        const double d = HeartSolid(dx * t, dy * t, -8 + dz * t, th, pillow);
        if (d < 1e-6) return true;
        t += d * 0.5;
    }
    return false;
}

TEST(Heart3D, OutlineMatchesTheHeartSolid) {
    struct Case {
        const char* key;
        double th;
    };
    const Case cases[] = {{"5_82_0", 1.0}, {"5_82_0", 0.3}, {"5_82_1", 0.6}, {"5_82_2", 1.0}, {"5_82_2", 0.4}};
    for (const Case& c : cases) {
        const double th = c.th;
        const bool pillow = std::string(c.key) == "5_82_2";
        SCOPED_TRACE(std::string(c.key) + " thickness " + std::to_string(th));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Mode", 0);
        SetInt(*e, "_Loop", 200);
        SetInt(*e, "_Type", 0);
        SetDouble(*e, "_Thickness", th);
        e->UpdateEffectParameterAsync(Param("_Rotation", ETParamType::Vector4, orvik::Vector4{0, 0, 0, 0}));
        const Image out = RenderRoot(*e, Flat(8, 8, {200, 40, 40, 255}), 128, 128);
        int inside = 0, checked = 0;
        std::vector<char> ref(128 * 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) ref[y * 128 + x] = HeartHit(x, y, 128, 128, th, pillow);
        auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < 128 && y < 128 && ref[y * 128 + x]; };
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) edge |= at(x + dx, y + dy) != at(x, y);
                if (edge) continue;
                ++checked;
                inside += at(x, y);
                ASSERT_EQ(out.at(x, y, 3), at(x, y) ? 255 : 0) << x << "," << y;
            }
        EXPECT_GT(inside, 1000);
        // The lobes: the column through the centre dips between them at the top.
        EXPECT_FALSE(at(64, 64 + 26));
        EXPECT_TRUE(at(64 + 14, 64 + 22));
    }
}

}  // namespace
}  // namespace heart3d_test
