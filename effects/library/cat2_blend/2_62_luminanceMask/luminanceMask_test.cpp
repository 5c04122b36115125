// The luminanceMask family of category 2 (2_62_0): its members are created by key with their
// schema; the blend formula itself is checked against the CPU reference in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_62_luminanceMask/ETEffect_2_62_0_luminanceMask.h"

namespace luminance_mask_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_62_0", &ET::ETEffect_2_62_0_luminanceMask::GetEffectDescription, 20221222, false, M()},
    };
    return specs;
}

class Cat2LuminanceMask_62Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2LuminanceMask_62Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2LuminanceMask_62Schema, ::testing::ValuesIn(Specs()), KeySpecName);

}  // namespace
}  // namespace luminance_mask_test
