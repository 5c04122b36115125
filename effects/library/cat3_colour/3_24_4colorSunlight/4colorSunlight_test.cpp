// The four-colour sunlight 3_24_0 and 3_24_1: schemas, the lights against a CPU reference, the
// points moved into an enlarged canvas, and 3_24_1 drawing through its 3_24_0 child.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_24_4colorSunlight/ETFourColorSunlight.h"
#include "effects/library/cat3_colour/testing/FourColourTestSupport.h"

namespace effect_4color_sunlight_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

// Spelled out by hand instead of calling four_colour's parameter functions, so a changed default,
// label or range there shows up as a mismatch. The two versions differ in their default points:
// 3_24_0 has them at the left and top of the unit square and inside it, 3_24_1 at its four
// corners, (0, 1), (1, 1), (1, 0) and (0, 0).
std::vector<KeySpec> SunlightSpecs() {
    // Both versions have the same default colours, so the two rows share these strings.
    const char* a = "RGBA(1, 0, 0, 1)";
    const char* b = "RGBA(0.9528302, 0.3664561, 0.3101193, 1)";
    const char* c = "RGBA(0, 1, 0.5174835, 1)";
    const char* d = "RGBA(0, 0, 0, 1)";
    return {
        {"3_24_0", &ET::ETEffect_3_24_0_4colorSunlight::GetEffectDescription, "<3_24_0>[四色阳光]", 20220417,
         {{"_Position1", ETParamType::Vector4, "(0, 0.65, 0, 0)", "点 1"},
          {"_ColorA", ETParamType::Color, a, "颜色 1"},
          DoubleSlider("_RadiusA", "1", "半径 1", 0, 2),
          {"_Position2", ETParamType::Vector4, "(0.1, 0.79, 0, 0)", "点 2"},
          {"_ColorB", ETParamType::Color, b, "颜色 2"},
          DoubleSlider("_RadiusB", "1", "半径 2", 0, 2),
          {"_Position3", ETParamType::Vector4, "(0, 1, 0, 0)", "点 3"},
          {"_ColorC", ETParamType::Color, c, "颜色 3"},
          DoubleSlider("_RadiusC", "1", "半径 3", 0, 2),
          {"_Position4", ETParamType::Vector4, "(0.33, 0.36, 0, 0)", "点 4"},
          {"_ColorD", ETParamType::Color, d, "颜色 4"},
          DoubleSlider("_RadiusD", "1", "半径 4", 0, 2),
          DoubleSlider("_Intensity", "1", "混合", 0, 2)}},
        {"3_24_1", &ET::ETEffect_3_24_1_4colorSunlight::GetEffectDescription, "<3_24_1>[四色阳光]", 20220417,
         {DoubleSlider("_Position1X", "0", "点1的X", -2.5, 3.5), DoubleSlider("_Position1Y", "1", "点1的Y", -2.5, 3.5),
          {"_ColorA", ETParamType::Color, a, "颜色 1"}, DoubleSlider("_RadiusA", "1", "半径 1", 0, 2),
          DoubleSlider("_Position2X", "1", "点2的X", -2.5, 3.5), DoubleSlider("_Position2Y", "1", "点2的Y", -2.5, 3.5),
          {"_ColorB", ETParamType::Color, b, "颜色 2"}, DoubleSlider("_RadiusB", "1", "半径 2", 0, 2),
          DoubleSlider("_Position3X", "1", "点3的X", -2.5, 3.5), DoubleSlider("_Position3Y", "0", "点3的Y", -2.5, 3.5),
          {"_ColorC", ETParamType::Color, c, "颜色 3"}, DoubleSlider("_RadiusC", "1", "半径 3", 0, 2),
          DoubleSlider("_Position4X", "0", "点4的X", -2.5, 3.5), DoubleSlider("_Position4Y", "0", "点4的Y", -2.5, 3.5),
          {"_ColorD", ETParamType::Color, d, "颜色 4"}, DoubleSlider("_RadiusD", "1", "半径 4", 0, 2),
          DoubleSlider("_Intensity", "1", "混合", 0, 2)}},
    };
}

// Parameterised by KeySpec, so a wrong schema in one version fails under its own test name and
// leaves the other version's result alone.
class SunlightSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(SunlightSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// ValuesIn copies the elements, so the temporary vector does not have to outlive this line.
INSTANTIATE_TEST_SUITE_P(FourColorSunlight, SunlightSchema, ::testing::ValuesIn(SunlightSpecs()), KeySpecName);

// Index i belongs to point i + 1: "_ColorA" and "_RadiusA" go with "_Position1". The setters and
// the checks below rely on this order.
const char* const kColourKeys[] = {"_ColorA", "_ColorB", "_ColorC", "_ColorD"};
const char* const kRadiusKeys[] = {"_RadiusA", "_RadiusB", "_RadiusC", "_RadiusD"};

// Four lights on pixel centres of a 16x8 canvas (aspect 2).
FourPoints Lights(std::array<double, 4> radii) {
    FourPoints p;
    // A coordinate is (column + 0.5) / 16 or (row + 0.5) / 8, so the third light sits on column
    // 14, row 6. With a light exactly on a pixel centre, that pixel can be compared with the
    // light's own colour.
    p.at = {{{1.5 / 16, 1.5 / 8}, {14.5 / 16, 1.5 / 8}, {14.5 / 16, 6.5 / 8}, {5.5 / 16, 5.5 / 8}}};
    // The last colour has a half blue and an alpha of 0.6, so scaling and clamping are exercised
    // on values between 0 and 1 and on alpha too.
    p.colour = {{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0.5, 0.6}}};
    // The reference weighs a light by its squared radius: 0.5 gives 0.25, 1.5 gives 2.25, and 0
    // removes the light.
    for (size_t i = 0; i < 4; ++i) p.scale[i] = radii[i] * radii[i];
    return p;
}

// The effect gets the plain radii, the reference the squares in p.scale. Pass the same radii that
// built p, or the two pictures describe different lights.
void SetLightsOn3240(ET::ETEffect& e, const FourPoints& p, std::array<double, 4> radii, double intensity) {
    for (size_t i = 0; i < 4; ++i) {
        // The keys count from 1, the arrays from 0. Narrowing to float loses nothing here, because
        // the coordinates of Lights are multiples of 1/32.
        SetVector(e, "_Position" + std::to_string(i + 1),
                  orvik::Vector4(static_cast<float>(p.at[i][0]), static_cast<float>(p.at[i][1]), 0, 0));
        SetColor(e, kColourKeys[i], ToColor(p.colour[i]));
        SetDouble(e, kRadiusKeys[i], radii[i]);
    }
    SetDouble(e, "_Intensity", intensity);
}

// Same lights through the slider keys: a point is split into two doubles, since this version's
// schema has no "_Position1" vector.
void SetLightsOn3241(ET::ETEffect& e, const FourPoints& p, std::array<double, 4> radii, double intensity) {
    for (size_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        SetDouble(e, "_Position" + n + "X", p.at[i][0]);
        SetDouble(e, "_Position" + n + "Y", p.at[i][1]);
        SetColor(e, kColourKeys[i], ToColor(p.colour[i]));
        SetDouble(e, kRadiusKeys[i], radii[i]);
    }
    SetDouble(e, "_Intensity", intensity);
}

// ---- the lights -------------------------------------------------------------------------------

struct LightCase {
    // Goes into the trace, so a failure tells which case it came from.
    const char* name;
    // Plain radii in the order of kRadiusKeys, before squaring.
    std::array<double, 4> radii;
    // Multiplies the mixed colour, alpha included: 1 keeps it and 0.5 halves it.
    double intensity;
};

// In "unequalRadii" the squares run from 0.0625 to 2.25, a ratio of 36, so a shader weighing by
// the plain radius, a ratio of 6, would miss the reference.
const LightCase kLightCases[] = {
    {"equal", {1, 1, 1, 1}, 1},
    {"unequalRadii", {0.5, 1.5, 1, 0.25}, 1},
    {"oneDark", {1, 0, 1, 1}, 1},  // radius 0: the green light is gone
    {"half", {1, 1, 1, 1}, 0.5},
    {"doubled", {1, 0.7, 1, 1}, 2},  // beyond 1 the mix overshoots and clamps
};

TEST(FourColorSunlight, BothVersionsDrawTheWeightedLightsOfTheirPoints) {
    // These versions have no input parameter, so the reference lays the lights over transparent
    // black.
    const Image none = Flat(16, 8, {0, 0, 0, 0});
    for (const char* key : {"3_24_0", "3_24_1"}) {
        for (const LightCase& c : kLightCases) {
            SCOPED_TRACE(std::string(key) + " " + c.name);
            const FourPoints p = Lights(c.radii);
            // A new effect for each case, so no radius or intensity carries over from the case
            // before.
            auto e = MakeLoaded(key);
            if (std::string(key) == "3_24_0")
                SetLightsOn3240(*e, p, c.radii, c.intensity);
            else
                SetLightsOn3241(*e, p, c.radii, c.intensity);
            // The size has to be the 16x8 that Lights assumes; on another canvas the points would
            // fall off the pixel centres.
            const Image got = RenderRoot(*e, none, 16, 8);
            const Image want = FourColourReference(none, p, c.intensity);
            EXPECT_LE(MaxDifference(got, want), 2);
            // On each lit point its own colour holds (times the intensity, clamped).
            for (size_t i = 0; i < 4; ++i) {
                // A light of radius 0 has no weight even on its own point, so that pixel shows a
                // mix of the others.
                if (c.radii[i] == 0) continue;
                // The cast drops the half: 14.5 / 16 * 16 is 14.5 and gives column 14.
                const int x = static_cast<int>(p.at[i][0] * 16), y = static_cast<int>(p.at[i][1] * 8);
                // Worked for the fourth light's blue, 0.5: intensity 0.5 gives 63.75, rounded to
                // 64, and intensity 2 gives 255. Its alpha of 0.6 doubles to 1.2 and clamps to
                // 255.
                for (size_t ch = 0; ch < 4; ++ch)
                    EXPECT_NEAR(got.at(x, y, static_cast<int>(ch)),
                                std::lround(std::clamp(p.colour[i][ch] * c.intensity, 0.0, 1.0) * 255), 2)
                        << "point " << i << " channel " << ch;
            }
        }
    }
}

// With every radius 0 no light is left: the output (holding other pixels before) is transparent black.
TEST(FourColorSunlight, EveryRadiusZeroLeavesTransparentBlack) {
    auto e = MakeLoaded("3_24_0");
    for (const char* r : kRadiusKeys) SetDouble(*e, r, 0.0);
    // The target starts with opaque pixels, so a draw that is skipped or blended over the old
    // content would leave them visible and fail.
    auto out = TargetHolding(Flat(8, 8, {50, 60, 70, 255}));
    RenderInto(*e, out);
    EXPECT_EQ(ReadBack(*out), Flat(8, 8, {0, 0, 0, 0}));
}

// ---- the points in the canvas, and 3_24_1's child ---------------------------------------------

// 3_24_1 with its defaults hands its child the four corners, z and w 0, and its colours and radii;
// the sliders stay in its own material.
TEST(FourColorSunlight, SliderVersionDrawsThroughItsChildWithTheCorners) {
    auto e = MakeLoaded("3_24_1");
    // These three values differ from the defaults both versions share; with the defaults, a child
    // that received nothing would pass as well.
    SetDouble(*e, "_RadiusC", 0.4);
    SetDouble(*e, "_Intensity", 0.75);
    SetColor(*e, "_ColorB", orvik::Color(0.2f, 0.3f, 0.4f, 1.0f));
    // The recorder has to exist before the render to see its draws.
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, Flat(8, 8, {0, 0, 0, 0}), 12, 8);
    // One draw in total: the slider version adds none of its own to that of its child.
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_3_24_0_4colorSunlight");
    ExpectCornerPoints(rec[0]);
    EXPECT_FLOAT_EQ(rec[0].Float("_RadiusC"), 0.4f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Intensity"), 0.75f);
    EXPECT_FLOAT_EQ(rec[0].Vector("_ColorB").y, 0.3f);
    // The aspect comes from the 12x8 output, 12 / 8 = 1.5, and not from the square 8x8 image
    // passed in.
    EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 1.5f);
    EXPECT_EQ(rec[0].floats.count("_Position1X"), 0u);
    // Looked up after the render because this version gets or creates its child on use, not at
    // initialisation.
    auto child = e->GetCacheEffect("3_24_0");
    ASSERT_TRUE(child);
    using F = ET::ETShaderFactory;
    // The slider's default of 1 is still in the parent's material, while the forwarded radius has
    // arrived in the child's.
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Position2X), 1.0f);
    EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_RadiusC), 0.4f);
}

struct CanvasCase {
    const char* name;
    // False renders without any expansion record, and the point must then arrive unchanged.
    bool record;
    orvik::Vector2Int original, expanded;
    // The value set on "_Position1" and the one the shader must receive. In "wider" x is 0.5 - 0.5
    // / 1.5 = 0.1667, while y keeps 0.3 because the height ratio is 1.
    orvik::Vector4 point, sent;
};

// Per axis 0.5 - (0.5 - p) / (expanded / original), z and w kept.
const CanvasCase kCanvasCases[] = {
    {"none", false, {64, 64}, {64, 64}, {0, 0.65f, 0.3f, 0.7f}, {0, 0.65f, 0.3f, 0.7f}},
    {"double", true, {64, 48}, {128, 96}, {0, 1, 0.3f, 0.7f}, {0.25f, 0.75f, 0.3f, 0.7f}},
    {"doubleCentre", true, {64, 48}, {128, 96}, {0.5f, 0.5f, 0, 0}, {0.5f, 0.5f, 0, 0}},
    {"wider", true, {1000, 800}, {1500, 800}, {0, 0.3f, 0, 1}, {0.16666669f, 0.3f, 0, 1}},
};

TEST(FourColorSunlight, PointsMoveWithAnEnlargedCanvas) {
    for (const CanvasCase& c : kCanvasCases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("3_24_0");
        // Keep this a named local: a record created inside the ExpandSize call would be gone
        // before the render reads it.
        const auto record = ExpansionRecord(c.original, c.expanded);  // the effect holds it weakly
        if (c.record) e->ExpandSize(record);
        SetVector(*e, "_Position1", c.point);
        SetVector(*e, "_Position3", {0.5f, 0.5f, 0, 0});
        orvik::gpu::DrawRecorder rec;
        // The 16x16 target matches none of the recorded sizes; the expected points follow from the
        // record's ratio alone.
        RenderRoot(*e, Flat(8, 8, {0, 0, 0, 0}), 16, 16);
        ASSERT_EQ(rec.size(), 1u);
        const orvik::Vector4 v = rec[0].Vector("_Position1");
        // x and y go through a division and get a tolerance; z and w are passed through and must
        // match exactly.
        EXPECT_NEAR(v.x, c.sent.x, 1e-6);
        EXPECT_NEAR(v.y, c.sent.y, 1e-6);
        EXPECT_EQ(v.z, c.sent.z);
        EXPECT_EQ(v.w, c.sent.w);
        // The centre stays.
        EXPECT_NEAR(rec[0].Vector("_Position3").x, 0.5f, 1e-6);
        EXPECT_NEAR(rec[0].Vector("_Position3").y, 0.5f, 1e-6);
    }
}

// The slider version's points reach the shader mapped by its child: (0, 1) on a canvas twice the
// layer becomes (0.25, 0.75), (1, 0) becomes (0.75, 0.25); and each render maps the points set,
// not the ones mapped last time.
TEST(FourColorSunlight, SliderVersionPointsMoveWithAnEnlargedCanvas) {
    auto e = MakeLoaded("3_24_1");
    const auto record = ExpansionRecord({32, 32}, {64, 64});  // the effect holds it weakly
    // No point is set, so the default corners are drawn. The record is given to the parent, yet
    // the mapped points must appear in the child's draw.
    e->ExpandSize(record);
    // The second round catches a mapping that feeds on its own result: x would go from 0.25 to 0.5
    // - 0.25 / 2 = 0.375.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // New in each round, so the count of 1 covers this render alone.
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {0, 0, 0, 0}), 16, 16);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_NEAR(rec[0].Vector("_Position1").x, 0.25f, 1e-6);
        EXPECT_NEAR(rec[0].Vector("_Position1").y, 0.75f, 1e-6);
        EXPECT_NEAR(rec[0].Vector("_Position3").x, 0.75f, 1e-6);
        EXPECT_NEAR(rec[0].Vector("_Position3").y, 0.25f, 1e-6);
    }
}

}  // namespace
}  // namespace effect_4color_sunlight_test
