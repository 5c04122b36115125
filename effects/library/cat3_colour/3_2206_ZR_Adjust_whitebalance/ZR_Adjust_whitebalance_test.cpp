// 3_2206_0: schema, and out = c + a (lut(c) - c) for the bundled identity lookup and synthetic
// looks (the checks shared by the one-lookup adjustments, ZRAdjustTestSupport.h).
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/testing/ZRAdjustTestSupport.h"
#include "effects/library/cat3_colour/3_2206_ZR_Adjust_whitebalance/ETEffect_3_2206_0_ZR_Adjust_whitebalance.h"

namespace zr_adjust_whitebalance_test {
namespace {

using namespace zradjusttest;

TEST(ZRAdjustWhitebalance, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2206_0", &ET::ETEffect_3_2206_0_ZR_Adjust_whitebalance::GetEffectDescription, "<3_2206_0>[色温]", 20220726, LookupSchema()});
}
TEST(ZRAdjustWhitebalance, BundledIdentityLookupKeepsTheInputAtAnyAmount) { ExpectIdentityLookupKeepsTheInput("3_2206_0"); }
TEST(ZRAdjustWhitebalance, SyntheticLooksMatchTheTrilinearReference) { ExpectSyntheticLooksMatchTheReference("3_2206_0"); }
TEST(ZRAdjustWhitebalance, HandComputedLooksAndNoLookup) { ExpectHandComputedLooks("3_2206_0"); }

}  // namespace
}  // namespace zr_adjust_whitebalance_test
