// The 3D star polyhedron 5_83_0: schema and the height form of "_Size" with the fixed supersampling.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_83_3DStarPolyhedron/ET3DStarPolyhedronEffect.h"
#include "effects/library/cat5_key/testing/Polyhedra3DTestSupport.h"

namespace star_polyhedron3d_test {
namespace {

using namespace efftest;
using namespace polytest;

TEST(Polyhedra3D, StarPolyhedronKeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectSchemas({
        {"5_83_0", &ET::ETEffect_5_83_0_3DStarPolyhedron::GetEffectDescription, "<5_83_0>[3D 星形多面体]", 20240805,
         "_InputTex _Number _Radius _Anchor _Stretch _Scale _Height _Rotation _Smooth _ColorA _Opacity _Stretch1 "
         "_Scale1 _Offset _Repeat _Type _ColorB _ColorC _Rotation2 _Length _Strength _Mirror _Intensity _Position "
         "_Mode _Loop",
         {kRadius, LoopSpec("70")}, 26},
    });
}

TEST(Polyhedra3D, StarPolyhedronSendsTheHeightSizeAndSupersamplesWhenModeIsOn) {
    ExpectHeightSizeAndSupersampling({
        {"5_83_0", 1, 2, 0.25, {1, 1, 1, 0}, {2, 0.5f, 2, 0.5f}, kSupersampled},
    });
}

TEST(Polyhedra3D, StarPolyhedronSilhouettesMatchTheShapes) {
    // The double pyramid over the star of "_Number" points in y = 0 (apexes (0, ±1, 0)), its inner
    // corners at radius 0.3 + 0.65 (r − 0.1) / 0.9 for the "_Radius" r: 0.25 gives 0.408333.
    // Tilted about x so that the star shows.
    auto star = [](int n, double deg) {
        return [n, deg](double x, double y, double z) {
            const auto m = UnturnX(deg, false, x, y, z);
            return StarBipyramid(m[0], m[1], m[2], n, 0.3 + 0.65 * 0.15 / 0.9) * 0.5;
        };
    };
    ExpectSilhouettesMatchTheShapes({
        {"5_83_0", 5, {60, 0, 0, 0}, star(5, 60), {{64, 64, 1}}},
        {"5_83_0", 4, {90, 0, 0, 0}, star(4, 90), {{64, 64, 1}}},
        // Nearly from the side: the apexes and the slopes of the faces make the outline.
        {"5_83_0", 5, {10, 0, 0, 0}, star(5, 10), {{64, 64, 1}, {64, 86, 1}}},
    });
}

}  // namespace
}  // namespace star_polyhedron3d_test
