// The opacity family of category 2 (2_6_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_6_opacity/ETEffect_2_6_0_opacity.h"

namespace opacity_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_6_0", &ET::ETEffect_2_6_0_opacity::GetEffectDescription, 20211021, true,
                 (std::vector<ParamSpec>{{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                         {"_Opacity", ETParamType::Double, "1", "不透明度(0～1)", Style::Slider, 0, 1}})},
    };
    return specs;
}

class Cat2Opacity_6Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2Opacity_6Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2Opacity_6Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace opacity_test
