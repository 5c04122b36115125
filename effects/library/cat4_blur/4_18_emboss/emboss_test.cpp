// The emboss family of category 4 (4_18_0 … 4_18_2): schema, and each version's relief against a
// CPU reference on both fixtures (a flat picture gives flat mid-grey).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "effects/library/cat4_blur/4_18_emboss/ETEmbossShared.h"
#include "effects/library/cat4_blur/testing/EmbossTestSupport.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace emboss_test {
namespace {

using cat4test::Image;
using embosstest::EmbossValues;
using embosstest::Relief;
using ET::ETParamType;

std::vector<cat4test::ParamSpec> EmbossSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Height", ETParamType::Double, "3", "高度"},
            {"_Contrast", ETParamType::Double, "1", "对比度调节"},
            {"_Rotation", ETParamType::Double, "0", "角度"},
            {"_Intensity", ETParamType::Double, "0", "是否和原图做混合"}};
}

class EmbossSchemaTest : public ::testing::TestWithParam<cat4test::KeySpec> {};

TEST_P(EmbossSchemaTest, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { cat4test::ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Members, EmbossSchemaTest,
    ::testing::Values(cat4test::KeySpec{"4_18_0", &ET::ETEffect_4_18_0_emboss::GetEffectDescription, "<4_18_0>[浮雕]", 20211021, EmbossSchema()},
                      cat4test::KeySpec{"4_18_1", &ET::ETEffect_4_18_1_emboss::GetEffectDescription, "<4_18_1>[浮雕]", 20211021, EmbossSchema()},
                      cat4test::KeySpec{"4_18_2", &ET::ETEffect_4_18_2_emboss::GetEffectDescription, "<4_18_2>[浮雕][预乘Alpha]", 20211021,
                                        EmbossSchema()}),
    cat4test::KeySpecName);

struct ReliefCase {
    const char* name;
    const char* key;
    Relief kind;
    bool premultiplied;
    EmbossValues values;
};

void PrintTo(const ReliefCase& c, std::ostream* os) { *os << c.name; }

class EmbossRelief : public ::testing::TestWithParam<ReliefCase> {};

TEST_P(EmbossRelief, OnePassMatchesTheReferenceOnBothFixtures) {
    const ReliefCase& c = GetParam();
    embosstest::ExpectReliefOnBothFixtures(c.key, c.kind, c.premultiplied, c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmbossRelief,
    ::testing::Values(ReliefCase{"v0_Defaults", "4_18_0", Relief::TwoTapGrey, false, {}},
                      ReliefCase{"v0_UpNegativeHeightMoreContrastSomeSource", "4_18_0", Relief::TwoTapGrey, false, {-2, 1.5, 90, 0.25}},
                      ReliefCase{"v0_Diagonal", "4_18_0", Relief::TwoTapGrey, false, {1.5, 1, 45, 0}},
                      ReliefCase{"v1_Defaults", "4_18_1", Relief::SobelGrey, false, {}},
                      ReliefCase{"v1_FromBehindLowContrast", "4_18_1", Relief::SobelGrey, false, {4, 0.5, 180, 0}},
                      ReliefCase{"v1_Oblique", "4_18_1", Relief::SobelGrey, false, {2, 1, 300, 0.5}},
                      ReliefCase{"v2_Defaults", "4_18_2", Relief::TwoTapGrey, true, {}},
                      ReliefCase{"v2_DownSomeSource", "4_18_2", Relief::TwoTapGrey, true, {5, 1, 270, 0.3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EmbossFlat, AFlatOpaquePictureGivesFlatMidGreyAndFullMixGivesThePicture) {
    const Image flat = cat4test::Flat(16, 16, {40, 200, 90, 255});
    for (const char* key : {"4_18_0", "4_18_1", "4_18_2"}) {
        SCOPED_TRACE(key);
        auto effect = cat4test::MakeLoaded(key);
        cat4test::SetDouble(*effect, "_Height", 8.0);
        EXPECT_LE(cat4test::MaxDifference(cat4test::RenderRoot(*effect, flat), cat4test::Flat(16, 16, {128, 128, 128, 255})), 1);
        cat4test::SetDouble(*effect, "_Intensity", 1.0);
        EXPECT_LE(cat4test::MaxDifference(cat4test::RenderRoot(*effect, flat), flat), 1);
    }
}

}  // namespace
}  // namespace emboss_test
