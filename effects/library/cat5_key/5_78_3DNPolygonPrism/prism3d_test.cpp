// The 3D prism 5_78_0: schema, the height form of "_Size" with the fixed supersampling, and its
// silhouettes against a CPU march of its plane-intersection definition.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_78_3DNPolygonPrism/ET3DNPolygonPrismEffect.h"
#include "effects/library/cat5_key/testing/Polyhedra3DTestSupport.h"

namespace prism3d_test {
namespace {

using namespace efftest;
using namespace polytest;

TEST(Polyhedra3D, PrismKeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectSchemas({
        {"5_78_0", &ET::ETEffect_5_78_0_3DNPolygonPrism::GetEffectDescription, "<5_78_0>[3D 多棱柱]", 20240730,
         "_InputTex _Number _Anchor _Stretch _Scale _Height _Rotation _Smooth _ColorA _Style _Opacity _Scale1 "
         "_Stretch1 _Stretch2 _Offset _Offset2 _Repeat _Type _ColorB _ColorC _Rotation2 _Length _Strength _Mode "
         "_Mirror _Intensity _Position _Loop",
         With(kFaces, {kPyramidStyle, LoopSpec("50")}), 28},
    });
}

TEST(Polyhedra3D, PrismSendsTheHeightSizeAndSupersamplesWhenModeIsOn) {
    ExpectHeightSizeAndSupersampling({
        {"5_78_0", 0, 2, 3, {1, 0.5f, 7, 0}, {2, 6, 1, 1}, kDirect},
    });
}

TEST(Polyhedra3D, PrismSilhouettesMatchTheShapes) {
    ExpectSilhouettesMatchTheShapes({
        // The prism turned by 90° about x: its axis looks at the camera, the model point is (x, z, −y).
        {"5_78_0", 6, {90, 0, 0, 0},
         [](double x, double y, double z) {
             return std::max(PolygonPlanes(x, -y, 6), std::abs(z) - 1.0) * 0.5;
         },
         {{64, 64, 1}}},
        {"5_78_0", 4, {90, 0, 0, 0},
         [](double x, double y, double z) {
             return std::max(PolygonPlanes(x, -y, 4), std::abs(z) - 1.0) * 0.5;
         },
         {{64, 64, 1}}},
    });
}

}  // namespace
}  // namespace prism3d_test
