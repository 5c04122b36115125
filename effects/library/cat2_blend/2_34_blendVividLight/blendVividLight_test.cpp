// The blendVividLight family of category 2 (2_34_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_34_blendVividLight/ETEffect_2_34_0_blendVividLight.h"

namespace blend_vivid_light_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_34_0", &ET::ETEffect_2_34_0_blendVividLight::GetEffectDescription, 20211021, false, A("程度(0～1)")},
    };
    return specs;
}

class Cat2BlendVividLight_34Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2BlendVividLight_34Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2BlendVividLight_34Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace blend_vivid_light_test
