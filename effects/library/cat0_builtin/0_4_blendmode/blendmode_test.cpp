// The built-in retain merge (0_4_0).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/library/cat0_builtin/testing/Cat0TestSupport.h"
#include "effects/library/cat0_builtin/0_4_blendmode/ETEffect_0_4_0_blendmode.h"
#include "platform/math/Matrix4x4.h"

namespace blendmode_test {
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
    // The parameters are declared with an empty default, and the expected text for such a texture
    // input is the word null. The descriptions have to match the declared ones character for
    // character.
    return {
        {"0_4_0", &ET::ETEffect_0_4_0_blendmode::GetEffectDescription, 20211021,
         {{"_InputTexTop", ETParamType::UrlInput, "null", "输入纹理 (上)"},
          {"_InputTexBottom", ETParamType::UrlInput, "null", "输入纹理 (下)"}}},
    };
}

class Cat0Blendmode_4Schema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(Cat0Blendmode_4Schema, KeyCreatesTheClassWithItsSchema) { ExpectSchema(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat0Blendmode_4Schema, ::testing::ValuesIn(SchemaCases()), SchemaCaseName);

// The text is pinned exactly, including the key in angle brackets at its start.
TEST(Cat0Blendmode_4, DescriptionsAreTheEngineTexts) {
    EXPECT_EQ(ET::ETEffect_0_4_0_blendmode::GetEffectDescription(), "<0_4_0>[内置Retain]");
}

// Rendered on both fixture orders against the CPU expectation.
const std::vector<RenderCase>& RenderCases() {
    // Built on the first call and kept for the life of the program, so the reference returned
    // below does not dangle.
    static const std::vector<RenderCase> c = [] {
        std::vector<RenderCase> c;
        // The expectation lays the top pixel over the bottom pixel at the same position, with no
        // mode or opacity involved.
        c.push_back({"retain_merge", "0_4_0",
                     [](ET::ETEffect& e, const Inputs& in) {
                         // The class has no typed setup method, so both textures go in as generic
                         // parameter updates under their declared names. Each is converted to
                         // ETTexturePtr explicitly, so the update carries that pointer type and
                         // not the type of the fixture's own pointer.
                         e.UpdateEffectParameterAsync(Param("_InputTexTop", ET::ETParamType::UrlInput, ET::ETTexturePtr(in.ta)));
                         e.UpdateEffectParameterAsync(Param("_InputTexBottom", ET::ETParamType::UrlInput, ET::ETTexturePtr(in.tb)));
                     },
                     [](const Inputs& in, int x, int y) { return Over(At(in.a, x, y), At(in.b, x, y)); },
                     {"_InputTexTop", "_InputTexBottom"}});
        return c;
    }();
    return c;
}

class Cat0Blendmode_4Render : public ::testing::TestWithParam<RenderParam> {};

TEST_P(Cat0Blendmode_4Render, MatchesTheCpuExpectation) { RunRenderCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, Cat0Blendmode_4Render, ::testing::ValuesIn(RenderParams(RenderCases())), RenderParamName);

}  // namespace
}  // namespace blendmode_test
