// The blendColorburn family of category 2 (2_13_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_13_blendColorburn/ETEffect_2_13_0_blendColorburn.h"

namespace blend_colorburn_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_13_0", &ET::ETEffect_2_13_0_blendColorburn::GetEffectDescription, 20211021, false, A("程度(0～1)")},
    };
    return specs;
}

class Cat2BlendColorburn_13Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2BlendColorburn_13Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2BlendColorburn_13Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace blend_colorburn_test
