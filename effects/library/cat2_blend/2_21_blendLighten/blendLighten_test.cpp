// The blendLighten family of category 2 (2_21_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_21_blendLighten/ETEffect_2_21_0_blendLighten.h"

namespace blend_lighten_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_21_0", &ET::ETEffect_2_21_0_blendLighten::GetEffectDescription, 20211021, false, A("不透明度(0～1)")},
    };
    return specs;
}

class Cat2BlendLighten_21Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2BlendLighten_21Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2BlendLighten_21Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace blend_lighten_test
