// Inverted mask 5_6_0: schema and the cut against a CPU reference of its mask value.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_6_reverseMask/ETReverseMaskEffect.h"
#include "effects/library/cat5_key/testing/MaskTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace reverse_mask_test {
namespace {

using namespace efftest;
using namespace masktest;
using ET::ETParamType;

// The checks sit in the shared ExpectKeySpec, so covering a further key takes one more KeySpec in
// the list below.
class ReverseMaskSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ReverseMaskSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The description getter is passed as a pointer beside the literal it must return, followed by the
// expected version and schema.
INSTANTIATE_TEST_SUITE_P(
    ReverseMask, ReverseMaskSchema,
    ::testing::Values(
        KeySpec{"5_6_0", &ET::ETEffect_5_6_0_reverseMask::GetEffectDescription, "<5_6_0>[反转蒙版]", 20211021,
                TwoInputSchema()}),
    KeySpecName);

class InvertedTwoInputMask : public ::testing::TestWithParam<TwoInputCase> {};
TEST_P(InvertedTwoInputMask, TopAlphaScaledByTheBottomsMaskAtTheAmount) { ExpectTopAlphaScaledByTheBottomsMask(GetParam()); }
// The two cases differ in their last value alone, 1.0 against 0.5, so the shared check runs at a
// full and at a partial amount.
INSTANTIATE_TEST_SUITE_P(ReverseMask, InvertedTwoInputMask,
                         ::testing::Values(TwoInputCase{"5_6_0", 2, 1.0}, TwoInputCase{"5_6_0", 2, 0.5}));

}  // namespace
}  // namespace reverse_mask_test
