// The blendSubtract family of category 2 (2_43_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_43_blendSubtract/ETEffect_2_43_0_blendSubtract.h"

namespace blend_subtract_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_43_0", &ET::ETEffect_2_43_0_blendSubtract::GetEffectDescription, 20211021, false, A("不透明度(0～1)")},
    };
    return specs;
}

class Cat2BlendSubtract_43Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2BlendSubtract_43Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2BlendSubtract_43Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace blend_subtract_test
