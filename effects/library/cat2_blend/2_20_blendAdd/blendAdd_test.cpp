// The blendAdd family of category 2 (2_20_0, 2_20_1): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_20_blendAdd/ETAddBlend.h"

namespace blend_add_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_20_0", &ET::ETEffect_2_20_0_blendAdd::GetEffectDescription, 20211021, false, AddColor(A("程度(0～1)"))},
        {"2_20_1", &ET::ETEffect_2_20_1_blendAdd::GetEffectDescription, 20231128, false, AddColor(A("程度(0～1)"))},
    };
    return specs;
}

class Cat2BlendAdd_20Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2BlendAdd_20Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2BlendAdd_20Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace blend_add_test
