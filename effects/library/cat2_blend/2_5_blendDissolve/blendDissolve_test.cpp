// The blendDissolve family of category 2 (2_5_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_5_blendDissolve/ETEffect_2_5_0_blendDissolve.h"

namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_5_0", &ET::ETEffect_2_5_0_blendDissolve::GetEffectDescription, 20231127, false, A("程度(0～1)", true)},
    };
    return specs;
}

class Cat2BlendDissolve_5Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2BlendDissolve_5Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2BlendDissolve_5Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
