// The blendDifference family of category 2 (2_40_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_40_blendDifference/ETEffect_2_40_0_blendDifference.h"

namespace blend_difference_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_40_0", &ET::ETEffect_2_40_0_blendDifference::GetEffectDescription, 20211021, false, A("不透明度(0～1)")},
    };
    return specs;
}

class Cat2BlendDifference_40Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2BlendDifference_40Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2BlendDifference_40Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace blend_difference_test
