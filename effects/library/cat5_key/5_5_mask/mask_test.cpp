// Masks 5_5_0 and 5_5_1: schemas and the cut against a CPU reference of their mask value.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_5_mask/ETMaskEffects.h"
#include "effects/library/cat5_key/testing/MaskTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace mask_test {
namespace {

using namespace efftest;
using namespace masktest;
using ET::ETParamType;

class MaskSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MaskSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Both keys expect the same TwoInputSchema, so a parameter changed for one mask has to hold for
// the other too.
INSTANTIATE_TEST_SUITE_P(
    Mask, MaskSchema,
    ::testing::Values(
        KeySpec{"5_5_0", &ET::ETEffect_5_5_0_mask::GetEffectDescription, "<5_5_0>[蒙版]", 20211021, TwoInputSchema()},
        KeySpec{"5_5_1", &ET::ETEffect_5_5_1_mask::GetEffectDescription, "<5_5_1>[二值蒙版]", 20211021, TwoInputSchema()}),
    KeySpecName);

// Each case names a key, a selector that is 0 for 5_5_0 and 1 for 5_5_1, and the amount.
class TwoInputMask : public ::testing::TestWithParam<TwoInputCase> {};
TEST_P(TwoInputMask, TopAlphaScaledByTheBottomsMaskAtTheAmount) { ExpectTopAlphaScaledByTheBottomsMask(GetParam()); }
// Amounts 0 and 1 are the ends of the range. The values 0.5 and 0.25 lie between them and catch a
// wrong mix that happens to agree at both ends.
INSTANTIATE_TEST_SUITE_P(Mask, TwoInputMask,
                         ::testing::Values(TwoInputCase{"5_5_0", 0, 1.0}, TwoInputCase{"5_5_0", 0, 0.5},
                                           TwoInputCase{"5_5_0", 0, 0.0}, TwoInputCase{"5_5_1", 1, 1.0},
                                           TwoInputCase{"5_5_1", 1, 0.25}));

}  // namespace
}  // namespace mask_test
