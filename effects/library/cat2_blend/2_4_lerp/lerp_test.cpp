// The lerp family of category 2 (2_4_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_4_lerp/ETEffect_2_4_0_lerp.h"

namespace lerp_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_4_0", &ET::ETEffect_2_4_0_lerp::GetEffectDescription, 20211021, true,
                 (std::vector<ParamSpec>{{"_InputTexTop", ETParamType::RetainInput, "null", "输入Top"},
                                         {"_InputTexBottom", ETParamType::RetainInput, "null", "输入Bottom"},
                                         {"_Intensity", ETParamType::Double, "1", "程度(0～1)"}})},
    };
    return specs;
}

class Cat2Lerp_4Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2Lerp_4Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2Lerp_4Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace lerp_test
