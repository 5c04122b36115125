// Colour temperature 3_2007_0: schema, what its colour lookup child receives, the pixels of the bundled grade in
// both directions, the direction of the grade, and a missing lookup image.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_2007_colorTemperature/ETEffect_3_2007_0_colorTemperature.h"
#include "effects/library/cat3_colour/testing/LookupAdjustmentTestSupport.h"

namespace color_temperature_test {
namespace {

using namespace cat3test;

TEST(ColorTemperature, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2007_0", &ET::ETEffect_3_2007_0_colorTemperature::GetEffectDescription, "<3_2007_0>[色温]", 20211021, LookupAdjustmentSchema()});
}

TEST(ColorTemperature, ChildReceivesTheLayoutAndTheControlOfTheStrength) { ExpectChildControls("3_2007_0"); }

TEST(ColorTemperature, PixelsAreTheBundledGradeInBothDirections) { ExpectBundledGradePixels("3_2007_0", "ETEffect_3_2007_0_colorTemperature"); }

TEST(ColorTemperature, GradeMovesItsOwnWay) {
    ExpectGradeMoves("3_2007_0", {GradeCase{{128, 128, 128, 255}, {1, 1, -1}}});  // warmer
}

TEST(ColorTemperature, MissingLookupImageFailsNamingIt) { ExpectMissingLookupFails("3_2007_0", "ETEffect_3_2007_0_colorTemperature"); }

}  // namespace
}  // namespace color_temperature_test
