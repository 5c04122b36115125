// Long shadows 5_7_0, 5_7_1, 5_7_2 and 5_7_6: schemas, the copy when there is nothing to cast,
// the values sent to the shader (cubed or smoothed solid share, converted length, direction, fade
// table and the pass it picks), the canvas growth, SetupParams, and the shadow's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "effects/library/cat5_key/5_7_mxLongShadow/ETLongShadowEffects.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace long_shadow_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// Tests that hold for all four versions loop over this array. The tests that name a shorter list
// cover behaviour not shared by all, such as canvas growth, which 5_7_0 lacks.
const char* const kShadowKeys[] = {"5_7_0", "5_7_1", "5_7_2", "5_7_6"};
// Builds the full shader name that a recorded draw must carry, so "5_7_2" gives
// "ETEffect_5_7_2_mxLongShadow".
std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_mxLongShadow"; }

// Here key is the property name, such as "_Color1", not the effect key. The colour goes in as an
// effect parameter, not as a direct write to the material.
void SetColor(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}

// Columns are property name, type, default as text, description, then control style and limits.
// _Degree accepts -600 to 600, wider than one turn, and the direction test below uses -600 for
// that reason.
std::vector<ParamSpec> SingleColourRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
            {"_Degree", ETParamType::Double, "60", "0-360 度", Style::Slider, -600, 600},
            {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
            {"_Iterations", ETParamType::Double, "0.3", "强度", Style::Slider, 0, 1},
            {"_Opacity", ETParamType::Double, "1", "阿尔法", Style::Slider, 0, 1},
            {"_Scale", ETParamType::Double, "0", "缩放", Style::Slider, 0, 1},
            {"_Fill", ETParamType::Double, "1", "填充", Style::Slider, 0, 1},
            {"_Solid", ETParamType::Double, "1", "固态", Style::Slider, 0, 1},
            {"_Fade", ETParamType::Double, "1", "褪色", Style::Slider, 0, 1}};
}

class LongShadowSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(LongShadowSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// 5_7_6 spells out its rows because it shares only part of the common list: _Color is gone, two
// colours follow _Fade, and the gradient settings come last.
INSTANTIATE_TEST_SUITE_P(
    LongShadow, LongShadowSchema,
    ::testing::Values(
        KeySpec{"5_7_0", &ET::ETEffect_5_7_0_mxLongShadow::GetEffectDescription, "<5_7_0>[MX][长阴影]", 20220516,
                SingleColourRows()},
        KeySpec{"5_7_1", &ET::ETEffect_5_7_1_mxLongShadow::GetEffectDescription, "<5_7_1>[MX][长阴影]", 20220531,
                SingleColourRows()},
        KeySpec{"5_7_2", &ET::ETEffect_5_7_2_mxLongShadow::GetEffectDescription, "<5_7_2>[MX][长阴影]", 20220531,
                SingleColourRows()},
        KeySpec{"5_7_6", &ET::ETEffect_5_7_6_mxLongShadow::GetEffectDescription, "<5_7_6>[MX][长阴影]", 20240909,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                 {"_Degree", ETParamType::Double, "60", "0-360 度", Style::Slider, -600, 600},
                 {"_Iterations", ETParamType::Double, "0.3", "强度", Style::Slider, 0, 1},
                 {"_Opacity", ETParamType::Double, "1", "阿尔法", Style::Slider, 0, 1},
                 {"_Scale", ETParamType::Double, "0", "缩放", Style::Slider, 0, 1},
                 {"_Fill", ETParamType::Double, "1", "填充", Style::Slider, 0, 1},
                 {"_Solid", ETParamType::Double, "1", "固态", Style::Slider, 0, 1},
                 {"_Fade", ETParamType::Double, "1", "褪色", Style::Slider, 0, 1},
                 {"_Color1", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色1"},
                 {"_Color2", ETParamType::Color, "RGBA(0, 0, 0, 0)", "颜色2"},
                 {"_Type", ETParamType::Int, "0", "模式", Style::List, 0, 0, {{"梯度", "0"}, {"径向", "1"}}},
                 {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                 {"_Range", ETParamType::Double, "0", "渐变范围", Style::Slider, 0, 100},
                 {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360}}}),
    KeySpecName);

// An opaque red 4 x 4 square at x 8..11, y 14..17 on a transparent 32 x 32 picture.
Image SquareFixture() {
    return MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        // Half-open bounds give exactly four columns and four rows. Right of the square 20 columns
        // stay free, but only 8 on the left and 14 rows above and below, so a 16-pixel shadow fits
        // whole only at 90 degrees.
        const bool in = x >= 8 && x < 12 && y >= 14 && y < 18;
        return in ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
}

// A black, fully opaque shadow of half the width, solid, without fading.
void SetBlackSolidShadow(ET::ETEffect& e, const std::string& key, double degree) {
    // Call this before changing single values: it writes _Fade and _Solid itself and would
    // overwrite an earlier setting. _Opacity, _Fill and _Scale keep their defaults of 1, 1 and 0.
    SetDouble(e, "_Degree", degree);
    // On the 32-pixel picture 0.5 makes a shadow of 16 pixels, the length that the pixel tests
    // count with.
    SetDouble(e, "_Iterations", 0.5);
    SetDouble(e, "_Fade", 0);
    SetDouble(e, "_Solid", 1);
    // 5_7_6 has no _Color. Both ends of its gradient are made the same black, so the shadow colour
    // does not depend on position; the default _Color2 is fully transparent and would thin the
    // shadow out.
    if (key == "5_7_6") {
        SetColor(e, "_Color1", {0, 0, 0, 1});
        SetColor(e, "_Color2", {0, 0, 0, 1});
    } else {
        SetColor(e, "_Color", {0, 0, 0, 1});
    }
}

// ---- every key, both fixtures -------------------------------------------------------------------

TEST(LongShadow, EveryKeyRendersBothFixturesWithOneDrawOfItsShader) {
    for (const char* key : kShadowKeys)
        for (const Image& fixture : {SquareFixture(), GradientFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            // 135 degrees points right and down, since rows run bottom-up, so the shadow falls on
            // the empty area beside the square.
            SetDouble(*e, "_Degree", 135);
            // The recorder has to exist before the render, or the draw would not be in it.
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);
            // ASSERT rather than EXPECT, because the next line reads rec[0] and must not run on an
            // empty record.
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, ShaderOf(key));
            // The default shadow shows, on the transparent backdrop of the square most.
            EXPECT_GT(MaxDifference(out, fixture), fixture.w == 32 ? 150 : 40);
        }
}

// ---- the copy ------------------------------------------------------------------------------------

TEST(LongShadow, NothingToCastCopiesTheInputExactly) {
    struct Case {
        double iterations, opacity, fill;
        bool copies;
    };
    // Two conditions lead to a copy: a length of 0, or opacity and fill both 0. The last two rows
    // leave just one of opacity and fill at 0, which must still run the shader, as a shadow or a
    // dimmed layer remains to be drawn.
    const Case cases[] = {{0, 1, 1, true}, {0, 0, 0, true}, {0.3, 0, 0, true}, {0.3, 0, 0.5, false},
                          {0.3, 0.5, 0, false}};
    for (const char* key : kShadowKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " iterations " + std::to_string(c.iterations) + " opacity " +
                         std::to_string(c.opacity) + " fill " + std::to_string(c.fill));
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Iterations", c.iterations);
            SetDouble(*e, "_Opacity", c.opacity);
            SetDouble(*e, "_Fill", c.fill);
            const Image in = SquareFixture();
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, in);
            // A copy counts as a draw too, so one entry is expected in either case and isCopy()
            // tells them apart.
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].isCopy(), c.copies);
            // The copy is compared without tolerance: each pixel must come out unchanged,
            // including the fully transparent ones.
            if (c.copies) EXPECT_EQ(out, in);
            else EXPECT_EQ(rec[0].shader, ShaderOf(key));
        }
}

// ---- values sent to the shader ---------------------------------------------------------------------

TEST(LongShadow, SolidShareIsCubedSmoothedOrPassedOn) {
    struct Case {
        const char* key;
        double solid, sent;
    };
    // 0.5^3 = 0.125; SmoothStep(0, 1, 0.5) = 0.5; SmoothStep(0, 1, 0.25) = 0.0625 * 2.5.
    const Case cases[] = {{"5_7_0", 0.5, 0.125},   {"5_7_0", 0.25, 0.015625}, {"5_7_1", 0.5, 0.5},
                          {"5_7_1", 0.25, 0.25},   {"5_7_2", 0.5, 0.5},       {"5_7_2", 0.25, 0.15625},
                          {"5_7_6", 0.25, 0.15625}, {"5_7_2", 1.5, 1.0},       {"5_7_6", -0.5, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " solid " + std::to_string(c.solid));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Solid", c.solid);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SquareFixture());
        ASSERT_EQ(rec.size(), 1u);
        // The value is taken from the recorded draw, because the material keeps the share as given
        // and the conversion shows only in what is sent.
        EXPECT_FLOAT_EQ(rec[0].Float("_Solid"), static_cast<float>(c.sent));
    }
}

TEST(LongShadow, LengthIsConvertedToTheEnlargedTexture) {
    struct Case {
        const char* key;
        bool withRecord;
        float sent;
    };
    // 0.3 x 500 / 800 = 0.1875; 5_7_0 never converts.
    const Case cases[] = {{"5_7_1", true, 0.1875f}, {"5_7_2", true, 0.1875f}, {"5_7_6", true, 0.1875f},
                          {"5_7_1", false, 0.3f},   {"5_7_2", false, 0.3f},   {"5_7_6", false, 0.3f},
                          {"5_7_0", true, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.withRecord ? " with a size record" : " without one"));
        auto e = MakeLoaded(c.key);
        // The record is built in each case but handed over only when withRecord is set; the other
        // rows show that the length then goes out as 0.3.
        auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
        // Width and height shrink by different ratios on purpose: 500 / 800 gives 0.1875, while
        // 300 / 600 would give 0.15, so using the height would fail the test.
        record->oriRenderSize = {500, 300};
        record->expandedSize = {800, 600};
        // The record must arrive before the render, since the conversion shows in the drawn value.
        // The texture drawn is only 32 x 32, so the expected numbers come from the record and not
        // from the real texture size.
        if (c.withRecord) e->ExpandSize(record);
        SetDouble(*e, "_Iterations", 0.3);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SquareFixture());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_FLOAT_EQ(rec[0].Float("_Iterations"), c.sent);
    }
}

TEST(LongShadow, ARecordWithoutEnlargedWidthKeepsTheLength) {
    auto e = MakeLoaded("5_7_2");
    auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
    record->oriRenderSize = {500, 300};
    // Dividing by this width would send an infinite length. The effect is expected to leave 0.3 as
    // it is.
    record->expandedSize = {0, 0};
    e->ExpandSize(record);
    SetDouble(*e, "_Iterations", 0.3);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, SquareFixture());
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FLOAT_EQ(rec[0].Float("_Iterations"), 0.3f);
}

TEST(LongShadow, DirectionIsTheSineAndCosineOfTheDegree) {
    struct Case {
        double degree;
        float x, y;
    };
    // x is the sine and y the cosine, so 0 degrees points up and 90 points right. -600 is the same
    // angle as 120 after two full turns, which gives 0.8660254 and -0.5.
    const Case cases[] = {{90, 1, 0}, {0, 0, 1}, {180, 0, -1}, {30, 0.5f, 0.8660254f}, {-600, 0.8660254f, -0.5f}};
    for (const char* key : {"5_7_2", "5_7_6"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " degree " + std::to_string(c.degree));
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Degree", c.degree);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, SquareFixture());
            ASSERT_EQ(rec.size(), 1u);
            const orvik::Vector4 d = rec[0].Vector("_Direction");
            // A small tolerance is needed because the sine of 180 degrees, computed from a rounded
            // pi, is not exactly 0.
            EXPECT_NEAR(d.x, c.x, 2e-6);
            EXPECT_NEAR(d.y, c.y, 2e-6);
            EXPECT_EQ(d.z, 0.0f);
            EXPECT_EQ(d.w, 0.0f);
        }
}

// t = (x - e0) / (e1 - e0) limited to 0..1, t t (3 - 2 t), single precision.
float SmoothStepRef(float e0, float e1, float x) {
    // With e0 and e1 both 0 and x above 0 the quotient is infinite and the clamp turns it into 1,
    // which is how fade 0 gives ones. At x = 0 it would be 0 / 0, so callers must not ask for
    // entry 0 with fade 0.
    float t = (x - e0) / (e1 - e0);
    // The clamp also settles a negative e1: for fade -0.2 each positive x gives a negative t, so
    // the result is 0.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The fade table entry k = SmoothStep(0, fade, k / 150) (k = 1..150), entry 0 = 0; pass 1 only for a
// table of ones, whatever pass the caller asks for.
TEST(LongShadow, FadeTablePicksThePass) {
    struct Case {
        double fade;
        int pass;
    };
    // Fade 1/150 already reaches 1 at entry 1, so entries 1 to 150 are ones and pass 1 is chosen;
    // entry 0 stays 0 and does not count. Fade 0.02 is 3/150, so entries 1 and 2 are about 0.259
    // and 0.741, which calls for pass 0. Fade -0.2 gives zeros, also pass 0.
    const Case cases[] = {{0, 1}, {1.0 / 150.0, 1}, {0.5, 0}, {1, 0}, {-0.2, 0}, {0.02, 0}};
    for (const char* key : {"5_7_2", "5_7_6"})
        for (const Case& c : cases)
            for (int askedPass : {0, 1}) {
                SCOPED_TRACE(std::string(key) + " fade " + std::to_string(c.fade) + " asked " +
                             std::to_string(askedPass));
                auto e = MakeLoaded(key);
                // Drawn as a parent draws it: material values set, then DoBlit.
                auto out = MakeTarget(32, 32);
                // These calls write the material directly, so they must come before DoBlit, which
                // draws from what the material holds.
                e->SetupDoubleValue("_Fade", F::P_Fade, c.fade);
                // The length must be above 0, as a length of 0 leads to a plain copy instead of
                // the shader draw.
                e->SetupDoubleValue("_Iterations", F::P_Iterations, 0.3);
                e->SetupUrlInputValue("_InputTex", F::P_InputTex, MakeTexture(SquareFixture()), "");
                orvik::gpu::DrawRecorder rec;
                // The asked pass is tried as 0 and as 1 for each fade, and the recorded pass has
                // to be the same both times.
                EXPECT_EQ(e->DoBlit(0, 0, out, askedPass), ET::ETRenderStatus::Rendered);
                ASSERT_EQ(rec.size(), 1u);
                EXPECT_EQ(rec[0].pass, c.pass);
                // Read after the draw, because the table is filled in from the fade while drawing.
                const std::vector<float> table = e->GetMatFloatArray(F::P_Values);
                // Indices 0 to 150 make 151 entries, one for each copy of the layer that the
                // shadow is made of.
                ASSERT_EQ(table.size(), 151u);
                EXPECT_EQ(table[0], 0.0f);
                // The comparison is exact, so SmoothStepRef has to keep to single precision and to
                // this order of operations; computing in double could differ in the last bit.
                for (int k = 1; k <= 150; ++k)
                    EXPECT_EQ(table[static_cast<size_t>(k)],
                              SmoothStepRef(0.0f, static_cast<float>(c.fade), static_cast<float>(k) / 150.0f))
                        << "entry " << k;
            }
}

TEST(LongShadow, FadeTableValuesByHand) {
    auto e = MakeLoaded("5_7_2");
    // Fade 0.5 puts the end of the ramp at entry 75, since 75 / 150 = 0.5, so both the rising part
    // and the flat part can be checked.
    SetDouble(*e, "_Fade", 0.5);
    RenderRoot(*e, SquareFixture());
    const std::vector<float> table = e->GetMatFloatArray(F::P_Values);
    ASSERT_EQ(table.size(), 151u);
    // k = 30: t = 0.2 / 0.5 = 0.4, 0.16 x 2.2 = 0.352; k = 75 and beyond: 1.
    EXPECT_NEAR(table[30], 0.352f, 1e-6);
    EXPECT_EQ(table[75], 1.0f);
    EXPECT_EQ(table[150], 1.0f);
    // Entry 74 has t = 74 / 75 and comes to about 0.9995, which shows that the ramp does not reach
    // 1 one step early.
    EXPECT_LT(table[74], 1.0f);
}

// The other versions draw the pass they are asked for.
TEST(LongShadow, SingleColourVersionsDrawTheAskedPass) {
    for (const char* key : {"5_7_0", "5_7_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        // Fade 0 is the value that makes 5_7_2 and 5_7_6 switch to pass 1; in these two versions
        // the draw must stay at pass 0.
        SetDouble(*e, "_Fade", 0);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SquareFixture());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 1.0f);
    }
}

TEST(LongShadow, RatioIsTheOutputsWidthOverHeight) {
    for (const char* key : kShadowKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        orvik::gpu::DrawRecorder rec;
        SetTexture(*e, "_InputTex", MakeTexture(SquareFixture()));
        // The target's shape differs from that of the square input. A ratio taken from the input
        // would be 1 instead of about 2.667.
        RenderInto(*e, MakeTarget(48, 18));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), static_cast<float>(48.0 / 18.0));
    }
}

// ---- canvas growth ---------------------------------------------------------------------------------

TEST(LongShadow, ExpandGrowsTheCanvasByTheLengthOnEverySide) {
    struct Case {
        double iterations;
        orvik::Vector2Int expanded, result;
    };
    // Each side is multiplied by 1 + 2 x iterations, room for the length at both ends, and then
    // rounded. 0.25 gives the factor 1.5 and 0.5 doubles the size.
    const Case cases[] = {
        {0.25, {5, 7}, {8, 10}},        // 7.5 -> 8 and 10.5 -> 10, ties to even
        {0.25, {3, 1}, {4, 2}},         // 4.5 -> 4, 1.5 -> 2
        {0, {5, 7}, {5, 7}},            // unchanged
        {0.3, {100, 50}, {160, 80}},    // factor 1.6
        {0.5, {1080, 1920}, {2160, 3840}},
    };
    for (const char* key : {"5_7_1", "5_7_2", "5_7_6"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(c.iterations));
            auto e = MakeLoaded(key);
            // The growth is reached through a separate interface. The pointer only borrows the
            // effect, which e continues to own.
            auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(e.get());
            ASSERT_NE(expanding, nullptr);
            SetDouble(*e, "_Iterations", c.iterations);
            // The parameter counts, not what the material holds.
            e->SetupDoubleValue("_Iterations", F::P_Iterations, 0.9);
            Modrel::MdExpandSizeEntity size;
            // Growth starts from the size already in expandedSize, so an earlier enlargement is
            // included; the original render size is left unset here.
            size.expandedSize = c.expanded;
            const orvik::Vector2Int got = expanding->Expand(0, size);
            EXPECT_EQ(got.x, c.result.x);
            EXPECT_EQ(got.y, c.result.y);
        }
    // 5_7_0 must not offer the interface at all, which fits with it sending its length
    // unconverted.
    auto plain = MakeLoaded("5_7_0");
    EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(plain.get()), nullptr);
}

// ---- SetupParams ------------------------------------------------------------------------------------

class ETEffect_5_7_2_mxLongShadow final : public cat5test::SetterLog<ET::ETEffect_5_7_2_mxLongShadow> {};
// Inside this namespace the plain class name means the logging subclass, so the real effect has to
// be written with ET:: in front. The subclass collects setter calls as text in calls and the
// textures themselves in textures.
class ETEffect_5_7_6_mxLongShadow final : public cat5test::SetterLog<ET::ETEffect_5_7_6_mxLongShadow> {};

TEST(LongShadow, SetupParamsSetsEveryPropertyInItsOrder) {
    auto tex = MakeTexture(SquareFixture());
    {
        auto e = ET::ETEffect::New<ETEffect_5_7_2_mxLongShadow>();
        // All numbers differ, so two swapped arguments would show up in the log.
        e->SetupParams(tex, 30, orvik::Color(0.25f, 0.5f, 0.75f, 1), 0.2, 0.4, 0.6, 0.8, 0.5, 0.25);
        // The log is compared as text, in order. Doubles are written with 17 significant digits,
        // which is why 0.2 reads 0.20000000000000001.
        const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"", "Double _Degree 30",
                                               "Color _Color 0.25,0.5,0.75,1",     "Double _Iterations 0.20000000000000001",
                                               "Double _Opacity 0.40000000000000002", "Double _Scale 0.59999999999999998",
                                               "Double _Fill 0.80000000000000004", "Double _Solid 0.5",
                                               "Double _Fade 0.25"};
        EXPECT_EQ(e->calls, want);
        // The log line only says "texture", so the object itself is checked separately, first as
        // passed to the setter and then as held by the material.
        ASSERT_EQ(e->textures.size(), 1u);
        EXPECT_EQ(e->textures[0], tex);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Solid), 0.5f);  // stored as given; smoothed in the draw
    }
    {
        auto e = ET::ETEffect::New<ETEffect_5_7_6_mxLongShadow>();
        // The order differs from 5_7_2: the numbers come straight after the degree, and both
        // colours follow the fade.
        e->SetupParams(tex, -45, 0.5, 0.75, 0.25, 0.125, 1, 0.5, orvik::Color(1, 0, 0, 1), orvik::Color(0, 0, 1, 0.5f),
                       1, orvik::Vector4(0.25f, -0.5f, 0, 0), 40, 90);
        const std::vector<std::string> want = {
            "UrlInput _InputTex texture \"\"", "Double _Degree -45",  "Double _Iterations 0.5",
            "Double _Opacity 0.75",          "Double _Scale 0.25",   "Double _Fill 0.125",
            "Double _Solid 1",               "Double _Fade 0.5",     "Color _Color1 1,0,0,1",
            "Color _Color2 0,0,1,0.5",       "Integer _Type 1",      "Vector4 _Position 0.25,-0.5,0,0",
            "Double _Range 40",              "Double _Angle 90"};
        EXPECT_EQ(e->calls, want);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
    }
}

// ---- pixels -----------------------------------------------------------------------------------------

// The square's shadow lies only along the angle: the strip behind the square in that direction is
// black and opaque, everything else but the square (kept red) is transparent.
TEST(LongShadow, SquaresShadowLiesOnlyAlongTheDegree) {
    struct Dir {
        double degree;
        int dx, dy;  // the direction in pixels (rows bottom-up)
    };
    // Only directions along the axes are used, so the strip's edges fall on whole pixel borders
    // and each pixel is clearly inside or outside.
    const Dir dirs[] = {{90, 1, 0}, {0, 0, 1}, {180, 0, -1}, {270, -1, 0}};
    for (const char* key : kShadowKeys)
        for (const Dir& d : dirs) {
            SCOPED_TRACE(std::string(key) + " degree " + std::to_string(d.degree));
            auto e = MakeLoaded(key);
            SetBlackSolidShadow(*e, key, d.degree);
            const Image out = RenderRoot(*e, SquareFixture());
            int failures = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const bool square = x >= 8 && x < 12 && y >= 14 && y < 18;
                    // Distance behind the square along the direction, in pixels, and whether the
                    // pixel is within the square's extent across it.
                    int along = 0;
                    bool across = false;
                    if (d.dx != 0) {
                        // The count starts at 1 for the first pixel outside the square: x = 12
                        // towards the right (12 - 11), x = 7 towards the left (8 - 7).
                        along = d.dx > 0 ? x - 11 : 8 - x;
                        across = y >= 14 && y < 18;
                    } else {
                        // The same count for rows: y = 18 gives 1 going up and y = 13 gives 1
                        // going down.
                        along = d.dy > 0 ? y - 17 : 14 - y;
                        across = x >= 8 && x < 12;
                    }
                    const auto px = [&](int c) { return out.at(x, y, c); };
                    // The square is tested first, because the shadow also runs beneath it; at fill
                    // 1 the opaque red must cover that completely.
                    if (square) {
                        if (px(0) != 255 || px(1) != 0 || px(2) != 0 || px(3) != 255) ++failures;
                    } else if (across && along >= 1 && along <= 15) {
                        // A few levels of slack are allowed for blending and rounding. Pixel 16,
                        // the strip's far end, is left out of both this check and the next.
                        if (px(3) < 250 || px(0) > 2 || px(1) > 2 || px(2) > 2) ++failures;
                    } else if (!(across && along == 16)) {
                        if (px(3) != 0) ++failures;  // off the strip (the strip's far end aside)
                    }
                    if (failures == 1) {
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") = " << int(px(0)) << " " << int(px(1))
                                      << " " << int(px(2)) << " " << int(px(3));
                        // Raising the count to 2 keeps this report from firing again, so only the
                        // first bad pixel is printed. The final count is therefore one more than
                        // the number of bad pixels.
                        ++failures;
                    }
                }
            EXPECT_EQ(failures, 0);
        }
}

// With the default fade the solid shadow weakens along its length: the pixel at p behind the square
// gets the weight of the nearest copy that covers it fully, SmoothStep(0, 1, (150 - k) / 150) with
// k = ceil(150 p / 16) (the copies step 16 / 150 pixel along a length of 16).
TEST(LongShadow, FadeWeakensTheShadowAlongItsLength) {
    for (const char* key : kShadowKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetBlackSolidShadow(*e, key, 90);
        // Must follow the helper, which sets the fade to 0.
        SetDouble(*e, "_Fade", 1);
        const Image out = RenderRoot(*e, SquareFixture());
        for (int p = 1; p <= 14; ++p) {
            // The small subtraction keeps rounding noise from pushing a whole quotient up to the
            // next copy. For p = 8 the quotient is 75, t is 0.5 and the expected alpha 127.5; for
            // p = 1 it is 9.375, so k = 10 and alpha is about 252.
            const int k = static_cast<int>(std::ceil(150.0 * p / 16.0 - 1e-9));
            const double want = SmoothStepRef(0, 1, (150.0f - k) / 150.0f) * 255.0;
            EXPECT_NEAR(out.at(11 + p, 15, 3), want, 3.0) << "pixel " << p << " behind";
        }
    }
}

// Solid 0 gives the mean of the 151 copies: a 4-pixel square covered by the copies of a 16-pixel
// length holds 4 / (16 / 150) = 37.5 of them, alpha 37.5 / 151 inside the strip.
TEST(LongShadow, SoftShadowIsTheMeanOfTheCopies) {
    for (const char* key : {"5_7_1", "5_7_2", "5_7_6"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetBlackSolidShadow(*e, key, 90);
        // Set after the helper, which would put the share back to 1.
        SetDouble(*e, "_Solid", 0);
        const Image out = RenderRoot(*e, SquareFixture());
        // These columns stay clear of both ends of the strip, where fewer copies overlap. The
        // expected alpha is about 63.3, the same in each column because no fade is applied.
        for (int x = 16; x <= 22; ++x) EXPECT_NEAR(out.at(x, 16, 3), 37.5 / 151.0 * 255.0, 2.5) << x;
    }
}

// Opacity scales the shadow, fill the layer: the square at fill 0.5 over the black shadow beneath
// it is (0.5 red + 0.5 black, alpha 1); at fill 0 the shadow shows where the square was.
TEST(LongShadow, OpacityScalesTheShadowAndFillTheLayer) {
    for (const char* key : kShadowKeys) {
        SCOPED_TRACE(key);
        {
            auto e = MakeLoaded(key);
            SetBlackSolidShadow(*e, key, 90);
            SetDouble(*e, "_Opacity", 0.5);
            const Image out = RenderRoot(*e, SquareFixture());
            // Column 16 lies in the strip, five pixels behind the square, so only the shadow is
            // seen there: 0.5 x 255 = 127.5.
            EXPECT_NEAR(out.at(16, 15, 3), 127.5, 1.5);
            // The square stays fully red, so opacity must act on the shadow and not on the layer.
            EXPECT_EQ(out.at(9, 15, 0), 255);
        }
        {
            auto e = MakeLoaded(key);
            SetBlackSolidShadow(*e, key, 90);
            SetDouble(*e, "_Fill", 0.5);
            const Image out = RenderRoot(*e, SquareFixture());
            EXPECT_NEAR(out.at(9, 15, 0), 127.5, 1.5);
            // Alpha remains full although the layer is half transparent, because the opaque shadow
            // beneath fills the rest.
            EXPECT_EQ(out.at(9, 15, 3), 255);
        }
        {
            auto e = MakeLoaded(key);
            SetBlackSolidShadow(*e, key, 90);
            SetDouble(*e, "_Fill", 0);
            const Image out = RenderRoot(*e, SquareFixture());
            EXPECT_EQ(out.at(9, 15, 0), 0);
            EXPECT_GE(out.at(9, 15, 3), 250);
        }
    }
}

// 5_7_6 colours its shadow with the gradient: linear along _Angle 0 from _Color1 at the left edge to
// _Color2 at the right, t = (x + 0.5) / 32.
TEST(LongShadow, GradientVersionColoursTheShadowFromItsColourPair) {
    auto e = MakeLoaded("5_7_6");
    SetBlackSolidShadow(*e, "5_7_6", 90);
    // The colours replace the black pair from the helper, so they have to be set after it.
    SetColor(*e, "_Color1", {1, 0, 0, 1});
    SetColor(*e, "_Color2", {0, 0, 1, 1});
    const Image out = RenderRoot(*e, SquareFixture());
    // All three columns lie in the strip behind the square. At x = 18, t = 0.578, so red is about
    // 107.6 and blue about 147.4; alpha is full because both colours are opaque.
    for (int x : {13, 18, 24}) {
        const double t = (x + 0.5) / 32.0;
        EXPECT_NEAR(out.at(x, 15, 0), (1 - t) * 255, 1.5) << x;
        EXPECT_NEAR(out.at(x, 15, 2), t * 255, 1.5) << x;
        EXPECT_EQ(out.at(x, 15, 3), 255) << x;
    }
    // Radial: t = distance from the centre (in widths); the pixel (24, 15) is 8.5 px right, 0.5 px below.
    SetInt(*e, "_Type", 1);
    // The same effect is drawn again, so angle, length and colours carry over and only the
    // gradient type differs.
    const Image radial = RenderRoot(*e, SquareFixture());
    // The centre lies at 16 and the pixel's middle at 24.5 and 15.5. The distance 8.515 over the
    // width 32 gives t = 0.266, a blue of about 67.9.
    const double t = std::hypot(8.5, 0.5) / 32.0;
    EXPECT_NEAR(radial.at(24, 15, 2), t * 255, 1.5);
}

}  // namespace
}  // namespace long_shadow_test
