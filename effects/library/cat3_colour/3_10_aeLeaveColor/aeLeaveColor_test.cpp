// Colour keeping 3_10_0 and 3_10_1: schemas, the copy shortcut, the two matching passes against a
// CPU reference, and the failure on an unknown mode.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "effects/library/cat3_colour/3_10_aeLeaveColor/ETLeaveColorBase.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace ae_leave_color_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::Color;

// Builds the expected schema of one variant; only the key, the texts and the upper limit of the
// tolerance slider vary. Defaults are compared in their parsed form, so the "1,1,1,1" of the
// schema appears as RGBA(1, 1, 1, 1) and the empty texture default as null.
KeySpec LeaveColorSpec(const char* key, std::string (*description)(), const char* text, double levelMax) {
    return {key, description, text, 20220105,
            {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
             {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "要保留的颜色"},
             {"_Opacity", ETParamType::Double, "0", "脱色量", Style::Slider, 0, 1},
             {"_Level", ETParamType::Double, "0", "容差", Style::Slider, 0, levelMax},
             {"_Intensity", ETParamType::Double, "0", "边缘柔和度", Style::Slider, 0, 1},
             {"_Mode", ETParamType::Int, "0", "匹配颜色", Style::List, 0, 0, {{"RGB", "0"}, {"Hue", "1"}}}}};
}

class LeaveColorSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(LeaveColorSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    LeaveColor, LeaveColorSchema,
    ::testing::Values(LeaveColorSpec("3_10_0", &ET::ETEffect_3_10_0_aeLeaveColor::GetEffectDescription, "<3_10_0>[AE][保留颜色]", 0.499),
                      LeaveColorSpec("3_10_1", &ET::ETEffect_3_10_1_aeLeaveColor::GetEffectDescription, "<3_10_1>[AE][保留颜色]", 1)),
    KeySpecName);

// The numbers matter in two places: DoBlit passes them on as the pass index, and the schema lists
// them as the values "0" and "1".
TEST(LeaveColor, ModeValuesAreTheMatchPasses) {
    EXPECT_EQ(ET::ETEffect_3_10_0_aeLeaveColor::Mode::RGB, 0);
    EXPECT_EQ(ET::ETEffect_3_10_0_aeLeaveColor::Mode::Hue, 1);
    EXPECT_EQ(ET::ETEffect_3_10_1_aeLeaveColor::Mode::RGB, 0);
    EXPECT_EQ(ET::ETEffect_3_10_1_aeLeaveColor::Mode::Hue, 1);
}

// One set of parameter values, read by both MakeLeave and LeaveReference, so that the effect and
// the CPU formula work from the same numbers.
struct LeaveValues {
    Color keep;
    double opacity, level, intensity;
    int mode;
};

// The mode is not checked here, which lets the tests below set 2, a mode without a pass.
std::shared_ptr<ET::ETEffect> MakeLeave(const std::string& key, const LeaveValues& v) {
    auto e = MakeLoaded(key);
    SetColor(*e, "_Color", v.keep);
    SetDouble(*e, "_Opacity", v.opacity);
    SetDouble(*e, "_Level", v.level);
    SetDouble(*e, "_Intensity", v.intensity);
    SetInt(*e, "_Mode", v.mode);
    return e;
}

// The kept share w of a pixel: 1 within the tolerance of the kept colour, falling linearly to 0
// over the softness beyond it; the rest of the colour goes to the Rec. 601 grey by opacity (1 - w).
Rgba LeaveReference(const Rgba& p, const LeaveValues& v) {
    double d;
    if (v.mode == 0) {
        // Dividing by sqrt(3), the distance from black to white, brings d into 0..1, the scale of
        // the tolerance. Pure red against pure blue gives sqrt(2) / sqrt(3), about 0.816.
        d = std::sqrt((p[0] - v.keep.r) * (p[0] - v.keep.r) + (p[1] - v.keep.g) * (p[1] - v.keep.g) +
                      (p[2] - v.keep.b) * (p[2] - v.keep.b)) / std::sqrt(3.0);
    } else {
        const double h = std::abs(RgbToHsv(p[0], p[1], p[2])[0] - RgbToHsv(v.keep.r, v.keep.g, v.keep.b)[0]);
        // Hue is a circle of length 1, so the shorter way round counts: hues 0.95 and 0.05 are 0.9
        // apart directly but give d = 0.1. No distance exceeds 0.5.
        d = std::min(h, 1 - h);
    }
    // Softness 0 has its own branch because the ramp would divide by zero; a distance equal to the
    // level is still kept. With level 0.1, softness 0.3 and d = 0.25, w = 1 - 0.15 / 0.3 = 0.5.
    const double w = v.intensity > 0 ? std::clamp(1 - (d - v.level) / v.intensity, 0.0, 1.0) : (d <= v.level ? 1.0 : 0.0);
    // With w = 0.5 and opacity 0.7, k is 0.35: the pixel moves 35 percent of the way to its grey.
    const double k = v.opacity * (1 - w), grey = Luma601(p[0], p[1], p[2]);
    return {p[0] + (grey - p[0]) * k, p[1] + (grey - p[1]) * k, p[2] + (grey - p[2]) * k, p[3]};
}

TEST(LeaveColor, PassOfTheModeMatchesTheReference) {
    // Every case keeps the opacity above 0 and the level below 1; otherwise the shortcut would
    // copy the input and no matching pass would run.
    const LeaveValues cases[] = {
        {Color(1, 0, 0, 1), 1.0, 0.2, 0.0, 0},          // hard edge by RGB distance
        {Color(0.2f, 0.6f, 0.9f, 1), 0.7, 0.1, 0.3, 0},  // soft edge, partial desaturation
        {Color(1, 0, 0, 1), 1.0, 0.05, 0.1, 1},          // reds by hue
        {Color(0, 1, 0.5f, 1), 0.5, 0.02, 0.2, 1},       // soft hue edge
    };
    for (const char* key : {"3_10_0", "3_10_1"})
        for (const LeaveValues& v : cases) {
            SCOPED_TRACE(std::string(key) + " mode " + std::to_string(v.mode) + " level " + std::to_string(v.level));
            auto e = MakeLeave(key, v);
            for (const Image& in : ColourFixtures({230, 40, 30, 255})) {
                // A new recorder for each image makes the count below cover this one render only.
                orvik::gpu::DrawRecorder rec;
                const Image got = RenderRoot(*e, in);
                ASSERT_EQ(rec.size(), 1u);
                EXPECT_EQ(rec[0].pass, v.mode);
                // Two 8-bit steps of slack leave room for rounding between the shader's result and
                // the double arithmetic of the reference.
                EXPECT_LE(MaxDifference(got, MapPixels(in, [&](const Rgba& p) { return LeaveReference(p, v); })), 2);
            }
        }
}

// A saturated red beside a saturated blue, kept red by hue: the red stays, the blue goes grey.
TEST(LeaveColor, HueModeKeepsTheHueAndGreysTheRest) {
    // The first pixel has a hue of about 0.009, within the tolerance 0.05 of pure red. The second
    // has about 0.658, a circular distance of 0.342, so with softness 0 it loses all its colour.
    const Image in = MakeImage(2, 1, [](int x, int) -> std::array<int, 4> {
        return x == 0 ? std::array<int, 4>{200, 20, 10, 255} : std::array<int, 4>{10, 20, 200, 255};
    });
    auto e = MakeLeave("3_10_1", {Color(1, 0, 0, 1), 1.0, 0.05, 0.0, 1});
    const Image got = RenderRoot(*e, in);
    // For the kept pixel k is 0, so its channels must come back exactly.
    EXPECT_EQ(got.at(0, 0, 0), 200);
    EXPECT_EQ(got.at(0, 0, 2), 10);
    // The sum is 2.99 + 11.74 + 22.8 = 37.53, which lround takes to 38.
    const int grey = static_cast<int>(std::lround(0.299 * 10 + 0.587 * 20 + 0.114 * 200));  // 37
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got.at(1, 0, c), grey, 1);
}

// Exact opacity 0 (any key) or exact tolerance 1 copies the input bit for bit, even with a mode
// that has no pass.
TEST(LeaveColor, ExactZeroOpacityOrFullToleranceCopiesTheInput) {
    // The first two cases hold only the opacity condition and the last two only the level
    // condition, so each half of the shortcut is tested by itself.
    const LeaveValues cases[] = {
        {Color(1, 0, 0, 1), 0.0, 0.3, 0.5, 0}, {Color(1, 0, 0, 1), 0.0, 0.0, 0.0, 2},
        {Color(0, 1, 0, 1), 1.0, 1.0, 0.0, 0}, {Color(0, 1, 0, 1), 0.8, 1.0, 0.2, 2}};
    for (const char* key : {"3_10_0", "3_10_1"})
        for (const LeaveValues& v : cases) {
            SCOPED_TRACE(std::string(key) + " opacity " + std::to_string(v.opacity) + " level " + std::to_string(v.level));
            auto e = MakeLeave(key, v);
            for (const Image& in : ColourFixtures({90, 160, 30, 200})) {
                orvik::gpu::DrawRecorder rec;
                EXPECT_EQ(RenderRoot(*e, in), in);
                // The copy is itself recorded as a draw, hence one entry and not zero.
                ASSERT_EQ(rec.size(), 1u);
                EXPECT_TRUE(rec[0].isCopy());
            }
        }
}

TEST(LeaveColor, UnknownModeFailsNamingIt) {
    for (const char* key : {"3_10_0", "3_10_1"}) {
        // Opacity 0.5 and level 0.2 stay clear of the shortcut, which would return before the mode
        // is examined.
        auto e = MakeLeave(key, {Color(1, 0, 0, 1), 0.5, 0.2, 0.0, 2});
        SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {1, 2, 3, 255})));
        auto out = MakeTarget(8, 8);
        try {
            // Render and GetResult both stand inside the try, so the error is caught whichever of
            // them throws it.
            e->Render(nullptr, out).GetResult();
            // ADD_FAILURE records the failure without leaving the test, so the second key is still
            // tried.
            ADD_FAILURE() << key << " rendered mode 2";
        } catch (const std::exception& ex) {
            EXPECT_EQ(std::string(ex.what()), "没有实现这种类型 _mode=2") << key;
        }
    }
}

}  // namespace
}  // namespace ae_leave_color_test
