// The blendAlphaOverlay family of category 2 (2_2_0): its members are created by key with their
// schema and drawn through the setters a parent calls; see also ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_2_blendAlphaOverlay/ETEffect_2_2_0_blendAlphaOverlay.h"

namespace blend_alpha_overlay_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_2_0", &ET::ETEffect_2_2_0_blendAlphaOverlay::GetEffectDescription, 20211021, false, [] {
            auto p = A("上层程度(0～1)");
            p.push_back({"_OpacityBottom", ETParamType::Double, "1", "下层程度(0～1)"});
            return p;
        }()},
    };
    return specs;
}

class Cat2BlendAlphaOverlay_2Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2BlendAlphaOverlay_2Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2BlendAlphaOverlay_2Schema, ::testing::ValuesIn(Specs()), KeySpecName);

using Cat2SetupParams = cat2test::SetupParamsTest;

TEST_F(Cat2SetupParams, AlphaOverlayTakesBothOpacities) {
    auto e = Make<ET::ETEffect_2_2_0_blendAlphaOverlay>("2_2_0");
    e->SetupParams(top, bottom, 0.8, 0.35);
    ExpectReference(Draw(*e), "2_2_0", 0.8, 0.35);
}

}  // namespace
}  // namespace blend_alpha_overlay_test
