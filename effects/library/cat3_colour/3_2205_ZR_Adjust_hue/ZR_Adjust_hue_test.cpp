// 3_2205_0: schema, and out = c + a (lut(c) - c) for the bundled identity lookup and synthetic
// looks (the checks shared by the one-lookup adjustments, ZRAdjustTestSupport.h).
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/testing/ZRAdjustTestSupport.h"
#include "effects/library/cat3_colour/3_2205_ZR_Adjust_hue/ETEffect_3_2205_0_ZR_Adjust_hue.h"

namespace zr_adjust_hue_test {
namespace {

using namespace zradjusttest;

TEST(ZRAdjustHue, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2205_0", &ET::ETEffect_3_2205_0_ZR_Adjust_hue::GetEffectDescription, "<3_2205_0>[色调]", 20220726, LookupSchema()});
}
TEST(ZRAdjustHue, BundledIdentityLookupKeepsTheInputAtAnyAmount) { ExpectIdentityLookupKeepsTheInput("3_2205_0"); }
TEST(ZRAdjustHue, SyntheticLooksMatchTheTrilinearReference) { ExpectSyntheticLooksMatchTheReference("3_2205_0"); }
TEST(ZRAdjustHue, HandComputedLooksAndNoLookup) { ExpectHandComputedLooks("3_2205_0"); }

}  // namespace
}  // namespace zr_adjust_hue_test
