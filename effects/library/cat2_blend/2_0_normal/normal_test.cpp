// The normal family of category 2 (2_0_0, 2_0_1): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_0_normal/ETNormalBlend.h"

namespace normal_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_0_0", &ET::ETEffect_2_0_0_normal::GetEffectDescription, 20211021, false, A("上层程度(0～1)")},
        {"2_0_1", &ET::ETEffect_2_0_1_normal::GetEffectDescription, 20211021, false, A("上层程度(0～1)", true)},
    };
    return specs;
}

class Cat2Normal_0Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2Normal_0Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2Normal_0Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace normal_test
