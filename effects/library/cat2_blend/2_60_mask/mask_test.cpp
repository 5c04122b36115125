// The mask family of category 2 (2_60_0): its members are created by key with their
// schema and drawn through the setters a parent calls; see also ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_60_mask/ETEffect_2_60_0_mask.h"

namespace mask_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_60_0", &ET::ETEffect_2_60_0_mask::GetEffectDescription, 20221222, false, M()},
    };
    return specs;
}

class Cat2Mask_60Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2Mask_60Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2Mask_60Schema, ::testing::ValuesIn(Specs()), KeySpecName);

using Cat2SetupParams = cat2test::SetupParamsTest;

TEST_F(Cat2SetupParams, MaskTakesTheShapeOnTopAndTheContentBelow) {
    auto e = Make<ET::ETEffect_2_60_0_mask>("2_60_0");
    e->SetupParams(top, bottom, 0.7);
    ExpectReference(Draw(*e), "2_60_0", 0.7);
}

}  // namespace
}  // namespace mask_test
