// The reverseLuminanceMask family of category 2 (2_63_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_63_reverseLuminanceMask/ETEffect_2_63_0_reverseLuminanceMask.h"

namespace reverse_luminance_mask_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_63_0", &ET::ETEffect_2_63_0_reverseLuminanceMask::GetEffectDescription, 20221222, false, M()},
    };
    return specs;
}

class Cat2ReverseLuminanceMask_63Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2ReverseLuminanceMask_63Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2ReverseLuminanceMask_63Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace reverse_luminance_mask_test
