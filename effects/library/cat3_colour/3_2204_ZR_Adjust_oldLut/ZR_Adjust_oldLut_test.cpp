// 3_2204_0: schema, and out = c + a (lut(c) - c) for the bundled identity lookup and synthetic
// looks (the checks shared by the one-lookup adjustments, ZRAdjustTestSupport.h).
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/testing/ZRAdjustTestSupport.h"
#include "effects/library/cat3_colour/3_2204_ZR_Adjust_oldLut/ETEffect_3_2204_0_ZR_Adjust_oldLut.h"

namespace zr_adjust_old_lut_test {
namespace {

using namespace zradjusttest;

TEST(ZRAdjustOldLut, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2204_0", &ET::ETEffect_3_2204_0_ZR_Adjust_oldLut::GetEffectDescription, "<3_2204_0>[高光阴影]", 20220726, LookupSchema()});
}
TEST(ZRAdjustOldLut, BundledIdentityLookupKeepsTheInputAtAnyAmount) { ExpectIdentityLookupKeepsTheInput("3_2204_0"); }
TEST(ZRAdjustOldLut, SyntheticLooksMatchTheTrilinearReference) { ExpectSyntheticLooksMatchTheReference("3_2204_0"); }
TEST(ZRAdjustOldLut, HandComputedLooksAndNoLookup) { ExpectHandComputedLooks("3_2204_0"); }

}  // namespace
}  // namespace zr_adjust_old_lut_test
