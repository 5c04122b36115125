// The 3D pass-through stage (0_7_0).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "effects/library/cat0_builtin/testing/Cat0TestSupport.h"
#include "effects/library/cat0_builtin/0_7_3D/ETEffect_0_7_0_3D.h"
#include "platform/math/Matrix4x4.h"

namespace stage_3d_test {
namespace {

using namespace cat0test;
using orvik::Matrix4x4;
using orvik::Vector3;
using orvik::Vector4;
using F = ET::ETShaderFactory;
using Record = Modrel::MdPlanClipTransformEntity;
using ET::ETParamType;

// The schema, description and version of every member.
std::vector<SchemaCase> SchemaCases() {
    // The image is the one parameter of this stage, so the list has a single entry.
    return {
        {"0_7_0", &ET::ETEffect_0_7_0_3D::GetEffectDescription, 20230101, {UpperTex()}},
    };
}

class Cat03D_7Schema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(Cat03D_7Schema, KeyCreatesTheClassWithItsSchema) { ExpectSchema(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat03D_7Schema, ::testing::ValuesIn(SchemaCases()), SchemaCaseName);

// A runtime cast on the loaded effect shows that the class does not carry the IMdRelatedEffect
// interface; adding that base to the class would make this test fail.
TEST(Cat03D_7, CapabilityMarkers) {
    EXPECT_EQ(std::dynamic_pointer_cast<Modrel::IMdRelatedEffect>(MakeLoaded("0_7_0")), nullptr);
}

// Rendered on both fixture orders against the CPU expectation.
const std::vector<RenderCase>& RenderCases() {
    // The lambda fills the list once, on the first call; later calls return the same vector.
    static const std::vector<RenderCase> c = [] {
        std::vector<RenderCase> c;
        // The expected pixel is read from in.a at the same x and y, while the effect is given
        // in.ta, so a shift, flip or colour change in the pass shows up as a difference.
        c.push_back({"three_d_passes_through", "0_7_0",
                     [](ET::ETEffect& e, const Inputs& in) { e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta)); },
                     [](const Inputs& in, int x, int y) { return At(in.a, x, y); }, {"_InputTex"}, 0, true});
        return c;
    }();
    return c;
}

class Cat03D_7Render : public ::testing::TestWithParam<RenderParam> {};

TEST_P(Cat03D_7Render, MatchesTheCpuExpectation) { RunRenderCase(GetParam()); }

// The cases are expanded by RenderParams before they are instantiated, so a new entry in
// RenderCases is run without a further test body.
INSTANTIATE_TEST_SUITE_P(Cases, Cat03D_7Render, ::testing::ValuesIn(RenderParams(RenderCases())), RenderParamName);

}  // namespace
}  // namespace stage_3d_test
