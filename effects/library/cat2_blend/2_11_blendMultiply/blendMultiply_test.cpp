// The blendMultiply family of category 2 (2_11_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_11_blendMultiply/ETEffect_2_11_0_blendMultiply.h"

namespace blend_multiply_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_11_0", &ET::ETEffect_2_11_0_blendMultiply::GetEffectDescription, 20211021, false, A("不透明度(0～1)")},
    };
    return specs;
}

class Cat2BlendMultiply_11Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2BlendMultiply_11Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2BlendMultiply_11Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace blend_multiply_test
