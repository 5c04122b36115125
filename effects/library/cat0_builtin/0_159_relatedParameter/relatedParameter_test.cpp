// The related-parameter carriers (0_159_0, 0_159_1).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/library/cat0_builtin/testing/Cat0TestSupport.h"
#include "effects/library/cat0_builtin/0_159_relatedParameter/ETRelatedParameterEffect.h"
#include "platform/math/Matrix4x4.h"

namespace related_parameter_test {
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
    // Names count from 0 in both rows, but the labels of 0_159_1 start at 1, so its
    // _RelatedParameters0 is labelled 关联参数1.
    return {
        {"0_159_0", &ET::ETEffect_0_159_0_relatedParameter::GetEffectDescription, 20211021,
         {{"_RelatedParameters0", ETParamType::RelatedParameters, "null", "关联参数0"}}},
        {"0_159_1", &ET::ETEffect_0_159_1_relatedParameter::GetEffectDescription, 20211021,
         {{"_RelatedParameters0", ETParamType::RelatedParameters, "null", "关联参数1"},
          {"_RelatedParameters1", ETParamType::RelatedParameters, "null", "关联参数2"}}},
    };
}

class Cat0RelatedParameter_159Schema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(Cat0RelatedParameter_159Schema, KeyCreatesTheClassWithItsSchema) { ExpectSchema(GetParam()); }

// Each row of SchemaCases becomes a separate run of the TEST_P above.
INSTANTIATE_TEST_SUITE_P(Members, Cat0RelatedParameter_159Schema, ::testing::ValuesIn(SchemaCases()), SchemaCaseName);

TEST(Cat0RelatedParameter_159, DescriptionsAreTheEngineTexts) {
    EXPECT_EQ(ET::ETEffect_0_159_1_relatedParameter::GetEffectDescription(), "<0_159_1>[关联参数2个参数]");
}

TEST(Cat0RelatedParameter_159, CapabilityMarkers) {
    // The cast goes from the loaded effect to the marker interface at run time and yields null if
    // the class does not derive from it, so dropping that base would fail here.
    EXPECT_NE(std::dynamic_pointer_cast<Modrel::IMdRelatedEffect>(MakeLoaded("0_159_0")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Modrel::IMdRelatedEffect>(MakeLoaded("0_159_1")), nullptr);
}

// Checks the status and the pixels separately, because an effect could report UnRender and still
// have written to its target.
TEST(Cat0RelatedCarriers, ReportUnRenderAndLeaveTheOutputUntouched) {
    for (const char* key : {"0_159_0", "0_159_1"}) {
        for (int order = 0; order < 2; ++order) {
            auto effect = MakeLoaded(key);
            // A parameter value is set first, to show that having one does not make the carrier
            // draw.
            effect->UpdateEffectParameterAsync(Param("_RelatedParameters0", ET::ETParamType::RelatedParameters, 0.5));
            auto out = MakeTarget();
            // Fills the target with a known picture before the render, so that a clear or a stray
            // write would show in the comparison below. Two different pictures are used in turn.
            orvik::gpu::Graphics::Blit(MakeTexture(Fixture(order)), out);
            EXPECT_EQ(effect->Render(nullptr, out).GetResult(), ET::ETRenderStatus::UnRender) << key;
            EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*out), Fixture(order)) << key;
            EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
        }
    }
}

}  // namespace
}  // namespace related_parameter_test
