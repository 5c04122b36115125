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

}  // namespace
}  // namespace star_polyhedron3d_test
