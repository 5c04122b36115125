// The blendScreen family of category 2 (2_22_0): its members are created by key with their
// schema and drawn through the setters a parent calls; see also ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_22_blendScreen/ETEffect_2_22_0_blendScreen.h"

namespace blend_screen_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_22_0", &ET::ETEffect_2_22_0_blendScreen::GetEffectDescription, 20211021, false, A("不透明度(0～1)")},
    };
    return specs;
}

class Cat2BlendScreen_22Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2BlendScreen_22Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2BlendScreen_22Schema, ::testing::ValuesIn(Specs()), KeySpecName);

using Cat2SetupParams = cat2test::SetupParamsTest;

TEST_F(Cat2SetupParams, ScreenTakesTopBottomAndOpacity) {
    auto e = Make<ET::ETEffect_2_22_0_blendScreen>("2_22_0");
    e->SetupParams(top, bottom, 0.55);
    ExpectReference(Draw(*e), "2_22_0", 0.55);
}

}  // namespace
}  // namespace blend_screen_test
