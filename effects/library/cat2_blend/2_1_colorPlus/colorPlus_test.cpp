// The colorPlus family of category 2 (2_1_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_1_colorPlus/ETEffect_2_1_0_colorPlus.h"

namespace color_plus_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_1_0", &ET::ETEffect_2_1_0_colorPlus::GetEffectDescription, 20211021, false,
                 (std::vector<ParamSpec>{{"_InputTex1", ETParamType::RetainInput, "null", "原图"},
                                         {"_InputTex2", ETParamType::RetainInput, "null", "加成图"},
                                         {"_Opacity", ETParamType::Int, "1", "加成系数"}})},
    };
    return specs;
}

class Cat2ColorPlus_1Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2ColorPlus_1Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2ColorPlus_1Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace color_plus_test
