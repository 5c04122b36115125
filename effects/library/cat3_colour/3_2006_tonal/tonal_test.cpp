// Tint 3_2006_0: schema, what its colour lookup child receives, the pixels of the bundled grade in
// both directions, the direction of the grade, and a missing lookup image.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_2006_tonal/ETEffect_3_2006_0_tonal.h"
#include "effects/library/cat3_colour/testing/LookupAdjustmentTestSupport.h"

namespace tonal_test {
namespace {

using namespace cat3test;

TEST(Tonal, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2006_0", &ET::ETEffect_3_2006_0_tonal::GetEffectDescription, "<3_2006_0>[色调]", 20211021, LookupAdjustmentSchema()});
}

TEST(Tonal, ChildReceivesTheLayoutAndTheControlOfTheStrength) { ExpectChildControls("3_2006_0"); }

TEST(Tonal, PixelsAreTheBundledGradeInBothDirections) { ExpectBundledGradePixels("3_2006_0", "ETEffect_3_2006_0_tonal"); }

TEST(Tonal, GradeMovesItsOwnWay) {
    ExpectGradeMoves("3_2006_0", {GradeCase{{128, 128, 128, 255}, {1, -1, 1}}});  // towards magenta
}

TEST(Tonal, MissingLookupImageFailsNamingIt) { ExpectMissingLookupFails("3_2006_0", "ETEffect_3_2006_0_tonal"); }

}  // namespace
}  // namespace tonal_test
