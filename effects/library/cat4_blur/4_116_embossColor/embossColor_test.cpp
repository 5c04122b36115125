// The colour emboss family of category 4 (4_116_0 … 4_116_4): schemas, the plain versions' relief
// against a CPU reference, and the strobe versions: their seed from the frame context, the height
// and angle drawn from the platform's generator, and the hand-over to their plain child.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/library/cat4_blur/4_116_embossColor/ETEmbossColorShared.h"
#include "effects/library/cat4_blur/testing/EmbossTestSupport.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/runtime/Random.h"

namespace emboss_color_test {
namespace {

using cat4test::Image;
using embosstest::EmbossValues;
using embosstest::Relief;
using ET::ETParamType;
using Style = cat4test::Style;

// ---- schemas ------------------------------------------------------------------------------------

std::vector<cat4test::ParamSpec> PlainSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Height", ETParamType::Double, "3", "高度", Style::Slider, -15, 15},
            {"_Contrast", ETParamType::Double, "1", "对比度调节", Style::Slider, 0, 2},
            {"_Rotation", ETParamType::Double, "0", "角度", Style::Slider, 0, 360},
            {"_Intensity", ETParamType::Double, "0", "与原图混合", Style::Slider, 0, 1}};
}
std::vector<cat4test::ParamSpec> StrobeSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Contrast", ETParamType::Double, "1", "对比度调节"},
            {"_Intensity", ETParamType::Double, "0", "与原图混合"}};
}

class EmbossColorSchema : public ::testing::TestWithParam<cat4test::KeySpec> {};

TEST_P(EmbossColorSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { cat4test::ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Members, EmbossColorSchema,
    ::testing::Values(
        cat4test::KeySpec{"4_116_0", &ET::ETEffect_4_116_0_embossColor::GetEffectDescription, "<4_116_0>[彩色浮雕]", 20211021, PlainSchema()},
        cat4test::KeySpec{"4_116_1", &ET::ETEffect_4_116_1_embossColor2::GetEffectDescription, "<4_116_1>[彩色浮雕(爆炸频闪)]", 20211021,
                          StrobeSchema()},
        cat4test::KeySpec{"4_116_2", &ET::ETEffect_4_116_2_embossColor::GetEffectDescription, "<4_116_2>[彩色浮雕]", 20211021, PlainSchema()},
        cat4test::KeySpec{"4_116_3", &ET::ETEffect_4_116_3_embossColor2::GetEffectDescription, "<4_116_3>[彩色浮雕(爆炸频闪)]", 20220615,
                          StrobeSchema()},
        cat4test::KeySpec{"4_116_4", &ET::ETEffect_4_116_4_embossColor::GetEffectDescription, "<4_116_4>[彩色浮雕][预乘Alpha]", 20231010,
                          PlainSchema()}),
    cat4test::KeySpecName);

// ---- plain versions -----------------------------------------------------------------------------

struct ReliefCase {
    const char* name;
    const char* key;
    bool premultiplied;
    EmbossValues values;
};
void PrintTo(const ReliefCase& c, std::ostream* os) { *os << c.name; }

class EmbossColorRelief : public ::testing::TestWithParam<ReliefCase> {};

TEST_P(EmbossColorRelief, OnePassMatchesTheReferenceOnBothFixtures) {
    const ReliefCase& c = GetParam();
    embosstest::ExpectReliefOnBothFixtures(c.key, Relief::TwoTapColour, c.premultiplied, c.values);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmbossColorRelief,
                         ::testing::Values(ReliefCase{"v0_Defaults", "4_116_0", false, {}},
                                           ReliefCase{"v0_NegativeHeightUpSomeSource", "4_116_0", false, {-6, 1.5, 90, 0.4}},
                                           ReliefCase{"v2_Defaults", "4_116_2", false, {}},
                                           ReliefCase{"v2_Diagonal", "4_116_2", false, {2, 0.8, 135, 0}},
                                           ReliefCase{"v4_Defaults", "4_116_4", true, {}},
                                           ReliefCase{"v4_FromBehindSomeSource", "4_116_4", true, {4, 1, 180, 0.5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- strobe versions ----------------------------------------------------------------------------

ET::ETEffect_Ability_FPS_Struct Context(std::int32_t fps, std::int64_t rfi, std::int64_t current, std::int64_t total,
                                        std::int64_t clipStart, std::int64_t clipEnd) {
    ET::ETEffect_Ability_FPS_Struct c;
    c.FPS = fps;
    c.RFI = rfi;
    c.CurrentFrame = current;
    c.TotalFrame = total;
    c.ClipStartIndex = clipStart;
    c.ClipEndIndex = clipEnd;
    return c;
}

struct SeedCase {
    const char* name;
    const char* key;
    ET::ETEffect_Ability_FPS_Struct context;
    std::int32_t seed;  // by hand from the formula of the key
};
void PrintTo(const SeedCase& c, std::ostream* os) { *os << c.name; }

std::int32_t SeedOf(const std::string& key, ET::ETEffect& e) {
    if (key == "4_116_1") return dynamic_cast<ET::ETEffect_4_116_1_embossColor2&>(e).StrobeSeed();
    return dynamic_cast<ET::ETEffect_4_116_3_embossColor2&>(e).StrobeSeed();
}

// 4_116_1: S = (|tpf (end - start)| + (RFI / FPS - tpf start)) x 30, a new seed every 1/30 s of
// render time. At 32 fps with the clip from frame 8 to 72: tpf x 64 = 2, tpf x 8 = 0.25, so
// RFI 40 -> (2 + 1) x 30 = 90, RFI 41 -> (2 + 1.03125) x 30 = 90.9375 -> 90, RFI 42 -> 91.875 -> 91.
// 4_116_3: S = (|tpf TotalFrame| + whole seconds of CurrentFrame) x 30. At 32 fps with 64 frames
// (2 s): CurrentFrame 31 -> (2 + 0) x 30 = 60, 32 and 63 -> 90, 64 -> 120; at 30 fps with 300
// frames: CurrentFrame 0 and 29 -> 300, 30 -> 330. Without a frame rate the seed is 0.
const std::vector<SeedCase>& SeedCases() {
    static const std::vector<SeedCase> cases = {
        {"v1_Rfi40", "4_116_1", Context(32, 40, 0, 0, 8, 72), 90},
        {"v1_Rfi41SameThirtieth", "4_116_1", Context(32, 41, 7, 500, 8, 72), 90},
        {"v1_Rfi42NextThirtieth", "4_116_1", Context(32, 42, 0, 0, 8, 72), 91},
        {"v1_NoFrameRate", "4_116_1", Context(0, 42, 0, 0, 8, 72), 0},
        {"v3_Frame31", "4_116_3", Context(32, 31, 31, 64, 0, 0), 60},
        {"v3_Frame32", "4_116_3", Context(32, 0, 32, 64, 0, 0), 90},
        {"v3_Frame63SameSecond", "4_116_3", Context(32, 900, 63, 64, 5, 9), 90},
        {"v3_Frame64", "4_116_3", Context(32, 64, 64, 64, 0, 0), 120},
        {"v3_30fpsFrame0", "4_116_3", Context(30, 0, 0, 300, 0, 0), 300},
        {"v3_30fpsFrame29", "4_116_3", Context(30, 0, 29, 300, 0, 0), 300},
        {"v3_30fpsFrame30", "4_116_3", Context(30, 0, 30, 300, 0, 0), 330},
        {"v3_NoFrameRate", "4_116_3", Context(0, 0, 30, 300, 0, 0), 0},
    };
    return cases;
}

class EmbossColorStrobe : public ::testing::TestWithParam<SeedCase> {};

// The child receives the height and angle that the platform generator seeded with S gives first
// (a float in the closed range 0..110, then an integer in -180..179), and the parent's own
// contrast and intensity; the picture is the child's relief with those values.
TEST_P(EmbossColorStrobe, ChildDrawsWithTheHeightAndAngleOfTheSeed) {
    const SeedCase& c = GetParam();
    orvik::Random random(c.seed);
    const float height = random.RangeInclusive(0.0f, 110.0f);
    const std::int32_t angle = random.RangeInt(-180, 180);

    for (const Image& input : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
        SCOPED_TRACE(std::to_string(input.w) + "x" + std::to_string(input.h));
        auto effect = cat4test::MakeLoaded(c.key);
        effect->SetFPSParameter(c.context);
        EXPECT_EQ(SeedOf(c.key, *effect), c.seed);
        cat4test::SetDouble(*effect, "_Contrast", 0.7);
        cat4test::SetDouble(*effect, "_Intensity", 0.2);
        orvik::gpu::DrawRecorder rec;
        const Image got = cat4test::RenderRoot(*effect, input);
        ASSERT_EQ(rec.size(), 1u);
        const auto& d = rec[0];
        EXPECT_EQ(d.shader, std::string(c.key) == "4_116_1" ? "ETEffect_4_116_0_embossColor" : "ETEffect_4_116_2_embossColor");
        EXPECT_EQ(d.pass, 0);
        EXPECT_FLOAT_EQ(d.Float("_Height"), height);
        EXPECT_FLOAT_EQ(d.Float("_Rotation"), static_cast<float>(angle));
        EXPECT_FLOAT_EQ(d.Float("_Contrast"), 0.7f);
        EXPECT_FLOAT_EQ(d.Float("_Intensity"), 0.2f);
        // The picture is the plain child's own render with those values (the plain versions are
        // checked against the CPU reference above; heights up to 110 magnify sampling rounding too
        // much for a pixel reference here).
        auto plain = cat4test::MakeLoaded(std::string(c.key) == "4_116_1" ? "4_116_0" : "4_116_2");
        cat4test::SetDouble(*plain, "_Height", height);
        cat4test::SetDouble(*plain, "_Rotation", angle);
        cat4test::SetDouble(*plain, "_Contrast", 0.7);
        cat4test::SetDouble(*plain, "_Intensity", 0.2);
        EXPECT_EQ(got, cat4test::RenderRoot(*plain, input));
        EXPECT_GE(cat4test::MaxDifference(got, input), 40) << "a relief, not the picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EmbossColorStrobe, ::testing::ValuesIn(SeedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Equal frame contexts give equal values in separate effects; the next second (4_116_3) or the
// next thirtieth of a second (4_116_1) gives other ones.
TEST(EmbossColorStrobeTime, EqualContextsDrawEqualValuesAndTheNextStepOtherOnes) {
    auto drawn = [](const char* key, const ET::ETEffect_Ability_FPS_Struct& context) {
        auto effect = cat4test::MakeLoaded(key);
        effect->SetFPSParameter(context);
        orvik::gpu::DrawRecorder rec;
        cat4test::RenderRoot(*effect, cat4test::GradientFixture());
        return std::pair<float, float>(rec.Draws().at(0).Float("_Height"), rec.Draws().at(0).Float("_Rotation"));
    };
    EXPECT_EQ(drawn("4_116_3", Context(30, 0, 45, 300, 0, 0)), drawn("4_116_3", Context(30, 0, 45, 300, 0, 0)));
    EXPECT_EQ(drawn("4_116_3", Context(30, 0, 30, 300, 0, 0)), drawn("4_116_3", Context(30, 17, 59, 300, 3, 4)));
    EXPECT_NE(drawn("4_116_3", Context(30, 0, 59, 300, 0, 0)), drawn("4_116_3", Context(30, 0, 60, 300, 0, 0)));
    EXPECT_EQ(drawn("4_116_1", Context(32, 40, 0, 0, 8, 72)), drawn("4_116_1", Context(32, 41, 99, 7, 8, 72)));
    EXPECT_NE(drawn("4_116_1", Context(32, 41, 0, 0, 8, 72)), drawn("4_116_1", Context(32, 42, 0, 0, 8, 72)));
}

TEST(EmbossColorStrobeSeed, ValuesBeyondThirtyTwoBitsWrapModulo2To32) {
    // 4_116_3 at 1 fps: S = (TotalFrame + CurrentFrame) x 30; 2^32 / 30 frames wrap to small seeds.
    auto effect = cat4test::MakeLoadedAs<ET::ETEffect_4_116_3_embossColor2>("4_116_3");
    effect->SetFPSParameter(Context(1, 0, 143165577, 0, 0, 0));  // 143165577 x 30 = 2^32 + 14
    EXPECT_EQ(effect->StrobeSeed(), 14);
    effect->SetFPSParameter(Context(1, 0, 71582789, 0, 0, 0));  // x 30 = 2147483670 = 2^31 + 22
    EXPECT_EQ(effect->StrobeSeed(), INT32_MIN + 22);
}

}  // namespace
}  // namespace emboss_color_test
