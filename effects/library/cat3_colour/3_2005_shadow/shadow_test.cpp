// Shadows 3_2005_0: schema, what its colour lookup child receives, the pixels of the bundled grade in
// both directions, the direction of the grade, and a missing lookup image.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_2005_shadow/ETEffect_3_2005_0_shadow.h"
#include "effects/library/cat3_colour/testing/LookupAdjustmentTestSupport.h"

namespace shadow_test {
namespace {

using namespace cat3test;

TEST(Shadow, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2005_0", &ET::ETEffect_3_2005_0_shadow::GetEffectDescription, "<3_2005_0>[阴影]", 20211021, LookupAdjustmentSchema()});
}

TEST(Shadow, ChildReceivesTheLayoutAndTheControlOfTheStrength) { ExpectChildControls("3_2005_0"); }

TEST(Shadow, PixelsAreTheBundledGradeInBothDirections) { ExpectBundledGradePixels("3_2005_0", "ETEffect_3_2005_0_shadow"); }

TEST(Shadow, GradeMovesItsOwnWay) {
    ExpectGradeMoves("3_2005_0", {GradeCase{{40, 40, 40, 255}, {1, 1, 1}},     // a shadow lifts
                            GradeCase{{250, 250, 250, 180}, {0, 0, 0}}});  // white is left alone
}

TEST(Shadow, MissingLookupImageFailsNamingIt) { ExpectMissingLookupFails("3_2005_0", "ETEffect_3_2005_0_shadow"); }

}  // namespace
}  // namespace shadow_test
