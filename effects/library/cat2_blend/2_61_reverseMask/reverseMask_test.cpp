// The reverseMask family of category 2 (2_61_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_61_reverseMask/ETEffect_2_61_0_reverseMask.h"

namespace reverse_mask_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_61_0", &ET::ETEffect_2_61_0_reverseMask::GetEffectDescription, 20211021, false, M()},
    };
    return specs;
}

class Cat2ReverseMask_61Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2ReverseMask_61Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2ReverseMask_61Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace reverse_mask_test
