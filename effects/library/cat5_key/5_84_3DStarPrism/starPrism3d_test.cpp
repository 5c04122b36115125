// The 3D star prism 5_84_0: schema, the height form of "_Size" with the fixed supersampling, and
// its star seen from the front against a CPU star.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_84_3DStarPrism/ET3DStarPrismEffect.h"
#include "effects/library/cat5_key/testing/Polyhedra3DTestSupport.h"

namespace star_prism3d_test {
namespace {

using namespace efftest;
using namespace polytest;

TEST(Polyhedra3D, StarPrismKeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectSchemas({
        {"5_84_0", &ET::ETEffect_5_84_0_3DStarPrism::GetEffectDescription, "<5_84_0>[3D 星形棱柱]", 20240801,
         "_InputTex _Number _Radius _Anchor _Stretch _Scale _Height _Rotation _Smooth _ColorA _Opacity _Stretch1 "
         "_Stretch2 _Scale1 _Offset _Offset2 _Repeat _Style _Type _ColorB _ColorC _Rotation2 _Length _Strength _Mode "
         "_Mirror _Intensity _Position _Loop",
         With(kFaces, {kRadius, {"_Style", T::Int, "1", "贴图样式", Style::List, 0, 0, {{"单面", "0"}, {"侧面", "1"}}},
                      kMirror, kIntensity, LoopSpec("70")}),
         29},
    });
}

TEST(Polyhedra3D, StarPrismSendsTheHeightSizeAndSupersamplesWhenModeIsOn) {
    ExpectHeightSizeAndSupersampling({
        {"5_84_0", 0, 1, 1, {0.5f, 2, 9, 0}, {0.5f, 1, 2, 0.5f}, kDirect},
    });
}

// The star prism turned by 90° about x looks at the camera along its axis; as the star is
// star-shaped about its centre, a camera ray meets the prism exactly when it crosses the front
// face (world z = −1) inside the star of 2n corners (tips on the unit circle, inner corners at
// radius 0.3 + 0.65 · (radius − 0.1) / 0.9), model point (x, −y).
bool InsideStar(double px, double py, int n, double rin) {
    bool inside = false;
    const int m = 2 * n;
    for (int i = 0, j = m - 1; i < m; j = i++) {
        const double ri = i % 2 ? rin : 1.0, rj = j % 2 ? rin : 1.0;
        const double xi = ri * std::cos(kPi * i / n), yi = ri * std::sin(kPi * i / n);
        const double xj = rj * std::cos(kPi * j / n), yj = rj * std::sin(kPi * j / n);
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

TEST(Polyhedra3D, StarPrismShowsItsStarFromTheFront) {
    struct Case {
        int number;
        double radius;
    };
    for (const Case c : {Case{5, 0.25}, Case{8, 1.0}}) {
        SCOPED_TRACE("points " + std::to_string(c.number) + " radius " + std::to_string(c.radius));
        auto e = MakeLoaded("5_84_0");
        SetInt(*e, "_Mode", 0);
        SetInt(*e, "_Loop", 200);
        SetInt(*e, "_Type", 0);
        SetInt(*e, "_Number", c.number);
        SetDouble(*e, "_Radius", c.radius);
        e->UpdateEffectParameterAsync(Param("_Rotation", T::Vector4, orvik::Vector4{90, 0, 0, 0}));
        const Image out = RenderRoot(*e, Flat(8, 8, {200, 40, 40, 255}), 128, 128);
        const double rin = 0.3 + 0.65 * (c.radius - 0.1) / 0.9;
        auto at = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= 128 || y >= 128) return false;
            const double qx = 2 * (x + 0.5) / 128 - 1, qy = 2 * (y + 0.5) / 128 - 1;
            const double t = 7.0 / 3.0;  // the front face along the unnormalised ray (qx, qy, 3)
            return InsideStar(qx * t, -qy * t, c.number, rin);
        };
        int inside = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) edge |= at(x + dx, y + dy) != at(x, y);
                if (edge) continue;
                inside += at(x, y);
                ASSERT_EQ(out.at(x, y, 3), at(x, y) ? 255 : 0) << x << "," << y;
            }
        EXPECT_GT(inside, 200);
    }
}

}  // namespace
}  // namespace star_prism3d_test
