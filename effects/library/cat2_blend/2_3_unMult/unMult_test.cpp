// The unMult family of category 2 (2_3_0): its members are created by key with their
// schema and drawn through the setters a parent calls; see also ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_3_unMult/ETEffect_2_3_0_unMult.h"

namespace un_mult_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_3_0", &ET::ETEffect_2_3_0_unMult::GetEffectDescription, 20220712, false,
                 (std::vector<ParamSpec>{{"_InputTex", ETParamType::RetainInput, "null", "输入图"}})},
    };
    return specs;
}

class Cat2UnMult_3Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2UnMult_3Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2UnMult_3Schema, ::testing::ValuesIn(Specs()), KeySpecName);

using Cat2SetupParams = cat2test::SetupParamsTest;

TEST_F(Cat2SetupParams, UnMultTakesItsInput) {
    auto e = Make<ET::ETEffect_2_3_0_unMult>("2_3_0");
    e->SetupParams(top);
    ExpectReference(Draw(*e), "2_3_0", 1.0);
}

}  // namespace
}  // namespace un_mult_test
