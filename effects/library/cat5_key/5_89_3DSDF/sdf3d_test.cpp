// 3D SDF shape: schema over the standard rows, the style switch (flat pass 1 straight into the
// output, or the solid with the height-form "_Size" and the fixed supersampling) as recorded
// plans, and the flat hexagon against the CPU regular polygon.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat5_key/testing/ET3DShapeModelTestSupport.h"
#include "effects/library/cat5_key/5_89_3DSDF/ETSDF3DEffects.h"

namespace sdf3d_test {
namespace {

using namespace efftest;
using namespace shape3dtest;
using orvik::gpu::DrawRecorder;

TEST(SDF3D, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    const auto rows = SpecsOf(
        {"_InputTex", "_Anchor",  "_Stretch",   "_Scale",    "_Height",   "_Rotation", "_Smooth",  "_ColorA",  "_Opacity",
         "_Triangle", "_Stretch1", "_Scale1",   "_Offset",   "_Repeat",   "_Type",     "_ColorB",  "_ColorC",  "_Rotation2",
         "_Length",   "_Strength", "_Mode",     "_Mirror",   "_Intensity", "_Position", "_Loop",   "_Number",  "_Style"},
        {{"_Mirror", ETParamType::Double, "20", "镜面反光", Style::Slider, 1, 20},
         {"_Intensity", ETParamType::Double, "0.1", "反光度", Style::Slider, 0, 1},
         {"_Style", ETParamType::Int, "1", "SDF", Style::List, 0, 0, {{"2D", "0"}, {"3D", "1"}}}});
    ASSERT_EQ(rows.size(), 27u);
    ExpectKeySpec({"5_89_0", &ET::ETEffect_5_89_0_3DSDF::GetEffectDescription, "<5_89_0>[3D SDF]", 20240724, rows});
}

TEST(SDF3D, StyleOneDrawsTheSolidAnyOtherTheFlatShape) {
    struct Case {
        int style, mode;
        std::vector<std::string> plan;
        orvik::Vector4 size;  // the recorded "_Size": the shader's default (1, 1, 1, 1) when not sent
    };
    const Case cases[] = {
        {0, 1, {"pass 1->out"}, {1, 1, 1, 1}},
        {2, 1, {"pass 1->out"}, {1, 1, 1, 1}},
        {-1, 0, {"pass 1->out"}, {1, 1, 1, 1}},
        {1, 1, {"pass 0->126x93", "copy 126x93->out"}, {3, 2, 0.5f, 0.5f}},
        {1, 0, {"pass 0->out"}, {3, 2, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded("5_89_0");
        SetInt(*e, "_Style", c.style);
        SetInt(*e, "_Mode", c.mode);
        SetDouble(*e, "_Scale", 1);
        SetDouble(*e, "_Height", 2);
        e->UpdateEffectParameterAsync(Param("_Stretch", ETParamType::Vector4, orvik::Vector4{3, 0.5f, 1, 0}));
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

// Signed distance to the regular n-gon of circumradius R centred at the origin, one corner on +y:
// the largest of the distances to its edge lines (exact inside, a bound outside).
double PolygonEdgeDistance(double x, double y, int n, double R) {
    double d = -1e9;
    for (int k = 0; k < n; ++k) {
        const double a = M_PI / n * (2 * k + 1);  // edge normal direction, between corners k and k + 1
        d = std::max(d, x * std::sin(a) + y * std::cos(a) - R * std::cos(M_PI / n));
    }
    return d;
}

TEST(SDF3D, FlatStyleFillsTheRegularPolygon) {
    struct Case {
        int sides;
        double scale;
        orvik::Vector4 anchor;
    };
    const Case cases[] = {{6, 0.8, {0, 0, 0, 0}}, {3, 0.9, {0.2f, -0.1f, 0, 0}}, {5, 0.6, {0, 0, 0, 0}}};
    const int w = 128, h = 128;
    for (const auto& c : cases) {
        SCOPED_TRACE("sides " + std::to_string(c.sides));
        auto e = MakeLoaded("5_89_0");
        SetInt(*e, "_Style", 0);
        SetInt(*e, "_Number", c.sides);
        SetDouble(*e, "_Smooth", 0);
        SetDouble(*e, "_Scale", c.scale);
        e->UpdateEffectParameterAsync(Param("_Anchor", ETParamType::Vector4, c.anchor));
        const Image out = RenderRoot(*e, Flat(8, 8, {20, 180, 60, 255}), w, h);
        int inside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double px = 2.0 * (x + 0.5) / w - 1 - c.anchor.x, py = 2.0 * (y + 0.5) / h - 1 - c.anchor.y;
                const double d = PolygonEdgeDistance(px, py, c.sides, c.scale);
                if (std::abs(d) < 2.5 * 2.0 / h) continue;  // the anti-aliased edge
                const bool in = d < 0;
                inside += in;
                ASSERT_EQ(out.at(x, y, 3), in ? 255 : 0) << x << "," << y;
                if (in) { ASSERT_NEAR(out.at(x, y, 1), 180, 2) << x << "," << y; }
            }
        EXPECT_GT(inside, 1000);
    }
}

}  // namespace
}  // namespace sdf3d_test
