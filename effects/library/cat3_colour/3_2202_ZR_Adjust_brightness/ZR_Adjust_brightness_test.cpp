// 3_2202_0: schema, and out = c + a (lut(c) - c) for the bundled identity lookup and synthetic
// looks (the checks shared by the one-lookup adjustments, ZRAdjustTestSupport.h).
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/testing/ZRAdjustTestSupport.h"
#include "effects/library/cat3_colour/3_2202_ZR_Adjust_brightness/ETEffect_3_2202_0_ZR_Adjust_brightness.h"

namespace zr_adjust_brightness_test {
namespace {

using namespace zradjusttest;

TEST(ZRAdjustBrightness, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2202_0", &ET::ETEffect_3_2202_0_ZR_Adjust_brightness::GetEffectDescription, "<3_2202_0>[亮度]", 20220726, LookupSchema()});
}
TEST(ZRAdjustBrightness, BundledIdentityLookupKeepsTheInputAtAnyAmount) { ExpectIdentityLookupKeepsTheInput("3_2202_0"); }
TEST(ZRAdjustBrightness, SyntheticLooksMatchTheTrilinearReference) { ExpectSyntheticLooksMatchTheReference("3_2202_0"); }
TEST(ZRAdjustBrightness, HandComputedLooksAndNoLookup) { ExpectHandComputedLooks("3_2202_0"); }

}  // namespace
}  // namespace zr_adjust_brightness_test
