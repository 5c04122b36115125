// 3_2203_0: schema, and out = c + a (lut(c) - c) for the bundled identity lookup and synthetic
// looks (the checks shared by the one-lookup adjustments, ZRAdjustTestSupport.h).
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/testing/ZRAdjustTestSupport.h"
#include "effects/library/cat3_colour/3_2203_ZR_Adjust_contrast/ETEffect_3_2203_0_ZR_Adjust_contrast.h"

namespace zr_adjust_contrast_test {
namespace {

using namespace zradjusttest;

TEST(ZRAdjustContrast, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2203_0", &ET::ETEffect_3_2203_0_ZR_Adjust_contrast::GetEffectDescription, "<3_2203_0>[对比度]", 20220726, LookupSchema()});
}
TEST(ZRAdjustContrast, BundledIdentityLookupKeepsTheInputAtAnyAmount) { ExpectIdentityLookupKeepsTheInput("3_2203_0"); }
TEST(ZRAdjustContrast, SyntheticLooksMatchTheTrilinearReference) { ExpectSyntheticLooksMatchTheReference("3_2203_0"); }
TEST(ZRAdjustContrast, HandComputedLooksAndNoLookup) { ExpectHandComputedLooks("3_2203_0"); }

}  // namespace
}  // namespace zr_adjust_contrast_test
