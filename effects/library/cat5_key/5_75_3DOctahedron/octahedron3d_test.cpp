// The 3D octahedron 5_75_0 and polyhedron 5_75_1: schemas, the height form of "_Size" with the
// fixed supersampling, the rotation matrices the octahedron sends (the category's rotation helper
// against the products of the axis rotations worked by hand), and its silhouette against a CPU
// march of its plane-intersection definition.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_75_3DOctahedron/ET3DOctahedronEffects.h"
#include "effects/library/cat5_key/testing/Polyhedra3DTestSupport.h"

namespace octahedron3d_test {
namespace {

using namespace efftest;
using namespace polytest;

TEST(Polyhedra3D, OctahedronKeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    ExpectSchemas({
        {"5_75_0", &ET::ETEffect_5_75_0_3DOctahedron::GetEffectDescription, "<5_75_0>[3D 八面体]", 20240711, kOctahedronOrder,
         {{"_Type", T::Int, "2", "类型", Style::List, 0, 0,
           {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"}, {"深度", "3"}, {"法线", "4"}, {"贴图UV", "5"}}},
          {"_Rotation2", T::Vector4, "(15, 0, 0, 0)", "光源角度"},
          {"_Length", T::Double, "5", "光源距离", Style::Slider, 0.1, 10},
          {"_Strength", T::Double, "1", "光源强度", Style::Slider, 0, 5},
          kModeOff, kMirror, kIntensity},
         25},
        {"5_75_1", &ET::ETEffect_5_75_1_3DNPolygonHedron::GetEffectDescription, "<5_75_1>[3D 多面体]", 20240730,
         "_InputTex _Number _Anchor _Stretch _Scale _Height _Rotation _Smooth _ColorA _Style _Opacity _Triangle "
         "_Stretch1 _Scale1 _Offset _Repeat _Type _ColorB _ColorC _Rotation2 _Length _Strength _Mode _Mirror "
         "_Intensity _Position _Loop",
         {{"_Style", T::Int, "1", "模式", Style::List, 0, 0, {{"模式1", "0"}, {"模式2", "1"}}}, LoopSpec("80")},
         27},
    });
}

TEST(Polyhedra3D, OctahedronSendsTheHeightSizeAndSupersamplesWhenModeIsOn) {
    ExpectHeightSizeAndSupersampling({
        {"5_75_0", 1, 1.5, 0.5, {2, 1, 1, 0}, {3, 0.75f, 1.5f, 0.75f}, kSupersampled},
        {"5_75_1", 3, 1, 2, {1, 1, 0.2f, 0}, {1, 2, 1, 1}, kSupersampled},
    });
}

// Element 0 is Rz(z)·Rx(x)·Ry(y) of the angles in radians; the products below are worked by hand
// from the axis rotations at 90° (and 180° for z).
TEST(Polyhedra3D, RotationMatricesAreTheTransposedEulerRotations) {
    struct Case {
        orvik::Vector4 angles;
        Rows3 rows;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, kIdentity},
        {{90, 0, 0, 0}, {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}},
        {{0, 90, 0, 0}, {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}},
        {{0, 0, 90, 0}, {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}},
        {{90, 90, 0, 0}, {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}},
        {{0, 90, 180, 0}, {{{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}}},
        {{-90, 0, 0, 7}, {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.angles.x) + "," + std::to_string(c.angles.y) + "," + std::to_string(c.angles.z));
        ExpectRows(ET::Polyhedra3D::RotationMatrix(c.angles), c.rows);
    }
    // A general angle: Rx alone keeps the form (1,0,0),(0,cos,−sin),(0,sin,cos).
    const float a = 30.0f * 0.017453292f;
    ExpectRows(ET::Polyhedra3D::RotationMatrix({30, 0, 0, 0}),
               {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}});
}

TEST(Polyhedra3D, OctahedronSendsBothRotationsOnEveryRender) { ExpectBothRotationsOnEveryRender("5_75_0"); }

// The four faces the camera sees, normals (±1, ±1, −1) / √3, probed at their centroids. The light's
// turn Ry(−y)·Rx(−x)·Rz(−z) takes the view axis to (0, −sin 15°, −cos 15°) for (15, 0, 0) and to
// (0, −½, −√¾) for (30, 0, 180), lighting the lower faces the most, and to (1, 0, 0) for (0, 90, 90).
TEST(Polyhedra3D, OctahedronIsLitFromTheSecondMatrix) {
    const double r = 1.0 / std::sqrt(3.0);
    std::vector<Facet> faces;
    for (const double sx : {-1.0, 1.0})
        for (const double sy : {-1.0, 1.0}) faces.push_back({{sx / 3, sy / 3, -1.0 / 3}, {sx * r, sy * r, -r}});
    ExpectLitByTheSecondMatrix("5_75_0", faces, {{15, 0, 0, 0}, {30, 0, 180, 0}, {0, 90, 90, 0}});
}

TEST(Polyhedra3D, OctahedronSilhouetteMatchesTheShape) {
    const double s45 = std::sqrt(0.5);
    ExpectSilhouettesMatchTheShapes({
        // The octahedron turned by 45° about z: model point (c·x + s·y, −s·x + c·y, z).
        {"5_75_0", 4, {0, 0, 45, 0},
         [s45](double x, double y, double z) {
             const double mx = s45 * (x + y), my = s45 * (y - x);
             return (std::abs(mx) + std::abs(my) + std::abs(z) - 1.0) * 0.5;
         },
         {{64, 64, 1}}},
    });
}

TEST(Polyhedra3D, PolyhedronSilhouettesMatchTheShapes) {
    // The double pyramid over the polygon of "_Number" sides in y = 0 (apexes (0, ±1, 0)); in the
    // default "_Style" 1 the polygon is turned by half a side, a corner on +x. Tilted about x so
    // that the polygon shows.
    auto bipyramid = [](int n, double deg) {
        return [n, deg](double x, double y, double z) {
            const auto m = UnturnX(deg, false, x, y, z);
            // Each half is the pyramid of the base y = 0: the height 2|y| − 1 from a base at −1.
            return PyramidPlanes(m[0], 2 * std::abs(m[1]) - 1, m[2], n, kPi / n, 1.0) * 0.5;
        };
    };
    ExpectSilhouettesMatchTheShapes({
        {"5_75_1", 6, {50, 0, 0, 0}, bipyramid(6, 50), {{64, 64, 1}}},
        {"5_75_1", 3, {70, 0, 0, 0}, bipyramid(3, 70), {{64, 64, 1}}},
    });
}

}  // namespace
}  // namespace octahedron3d_test
