// The 3D square pyramid 5_77_0 and pyramid 5_77_1: schemas, the height form of "_Size" with the
// fixed supersampling, and the rotation matrices the square pyramid sends.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_77_3DPyramid/ET3DPyramidEffects.h"
#include "effects/library/cat5_key/testing/Polyhedra3DTestSupport.h"

namespace pyramid3d_test {
namespace {

using namespace efftest;
using namespace polytest;

TEST(Polyhedra3D, PyramidKeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    ExpectSchemas({
        {"5_77_0", &ET::ETEffect_5_77_0_3DPyramid::GetEffectDescription, "<5_77_0>[3D 四棱锥]", 20240723, kOctahedronOrder,
         {kModeOff, kMirror, kIntensity}, 25},
        {"5_77_1", &ET::ETEffect_5_77_1_3DNPolygonPyramid::GetEffectDescription, "<5_77_1>[3D 多棱锥]", 20240731,
         "_InputTex _Number _Anchor _Stretch _Scale _Height _Rotation _Smooth _ColorA _Style _Opacity _Triangle "
         "_Scale1 _Stretch1 _Stretch2 _Offset _Offset2 _Repeat _Type _ColorB _ColorC _Rotation2 _Length _Strength "
         "_Mirror _Intensity _Position _Loop _Mode",
         With(kFaces, {kPyramidStyle, LoopSpec("80")}), 29},
    });
}

TEST(Polyhedra3D, PyramidSendsTheHeightSizeAndSupersamplesWhenModeIsOn) {
    ExpectHeightSizeAndSupersampling({
        {"5_77_0", 0, 1, 1, {1, 1, 1, 0}, {1, 1, 1, 1}, kDirect},
        {"5_77_1", 1, 0.5, 4, {4, 3, 1, 0}, {2, 2, 1.5f, 1.5f}, kSupersampled},
    });
}

TEST(Polyhedra3D, PyramidSendsBothRotationsOnEveryRender) { ExpectBothRotationsOnEveryRender("5_77_0"); }

// The face towards the camera: base edge (±√½, −1, −√½), apex (0, 1, 0); its centroid and the normal
// (0, 1, −2√2) / 3 of the plane through them. The light's turn takes the view axis to
// (0, −½, −√¾) for (30, 0, 180), below the face's normal, and to (0, sin 40°, −cos 40°) for
// (−40, 0, 90).
TEST(Polyhedra3D, PyramidIsLitFromTheSecondMatrix) {
    const double h = std::sqrt(0.5);
    ExpectLitByTheSecondMatrix("5_77_0", {{{0, -1.0 / 3, -2 * h / 3}, {0, 1.0 / 3, -2 * std::sqrt(2.0) / 3}}},
                               {{15, 0, 0, 0}, {30, 0, 180, 0}, {-40, 0, 90, 0}});
}

TEST(Polyhedra3D, PyramidSilhouettesMatchTheShapes) {
    // Base y = −1, apex (0, 1, 0), tilted by 35° about x so that the base shows; the square pyramid
    // unturns with Rx(35°) (its model matrix), the others with Rx(−35°).
    ExpectSilhouettesMatchTheShapes({
        {"5_77_0", 4, {35, 0, 0, 0},
         [](double x, double y, double z) {
             const auto m = UnturnX(35, true, x, y, z);
             return PyramidPlanes(m[0], m[1], m[2], 4, 0.0, 1.0) * 0.5;
         },
         {{64, 64, 1}}},
        {"5_77_1", 5, {35, 0, 0, 0},
         [](double x, double y, double z) {
             const auto m = UnturnX(35, false, x, y, z);
             return PyramidPlanes(m[0], m[1], m[2], 5, 0.0, 1.0) * 0.5;
         },
         {{64, 64, 1}}},
        // From the side: the pixel two rows under the apex is covered.
        {"5_77_1", 4, {0, 0, 0, 0},
         [](double x, double y, double z) { return PyramidPlanes(x, y, z, 4, 0.0, 1.0) * 0.5; },
         {{64, 64, 1}, {64, 85, 1}}},
        {"5_77_1", 7, {-60, 0, 0, 0},
         [](double x, double y, double z) {
             const auto m = UnturnX(-60, false, x, y, z);
             return PyramidPlanes(m[0], m[1], m[2], 7, 0.0, 1.0) * 0.5;
         },
         {{64, 64, 1}}},
    });
}

}  // namespace
}  // namespace pyramid3d_test
