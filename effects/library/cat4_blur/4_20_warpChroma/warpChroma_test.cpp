// The warp chroma effects (4_20_0, 4_20_1): schema, the angle conversion, the copy below three
// steps, the white balance (hand-computed first iteration, the whole loop against a CPU
// reference, three black colours), version 1's hue / saturation / value colours and "_Col", the
// ratio of the layer image, the anchor marker, and the blurred pixels against a CPU reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_20_warpChroma/ETEffect_4_20_0_warpChroma.h"
#include "effects/library/cat4_blur/4_20_warpChroma/ETEffect_4_20_1_warpChroma.h"
#include "effects/library/cat4_blur/4_20_warpChroma/ETWarpChromaShared.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace warp_chroma_test {
namespace {

using cat4test::Image;
using ET::ETParamType;
using orvik::Color;
using orvik::Vector4;
using Style = cat4test::Style;
// The angle cases and the reference blur take pi from here, in double precision, so rounding to
// single precision enters only on the effect's side of a comparison.
constexpr double kPi = std::numbers::pi;

// Both key specs below receive this same list, so a changed name, type, default, label or range in
// the shared parameters must be repeated here. In the slider rows the last two numbers are the
// lower and upper end.
std::vector<cat4test::ParamSpec> Schema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_ColorRed", ETParamType::Color, "RGBA(1, 0, 0, 1)", "颜色1"},
            {"_ColorGreen", ETParamType::Color, "RGBA(0, 1, 0, 1)", "颜色2"},
            {"_ColorBlue", ETParamType::Color, "RGBA(0, 0, 1, 1)", "颜色3"},
            {"_StepSize", ETParamType::Int, "3", "程度", Style::Slider, 3, 100},
            {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "位置"},
            {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
            {"_ScaleZ", ETParamType::Double, "1", "距离", Style::Slider, 0.01, 10},
            {"_Balance", ETParamType::Int, "0", "白平衡", Style::Slider, 0, 1}};
}

class WarpChromaSchema : public ::testing::TestWithParam<cat4test::KeySpec> {};
TEST_P(WarpChromaSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { cat4test::ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Keys, WarpChromaSchema,
    ::testing::Values(cat4test::KeySpec{"4_20_0", &ET::ETEffect_4_20_0_warpChroma::GetEffectDescription,
                                        "<4_20_0>[色度模糊][AE_S_WarpChroma]", 20231019, Schema()},
                      cat4test::KeySpec{"4_20_1", &ET::ETEffect_4_20_1_warpChroma::GetEffectDescription,
                                        "<4_20_1>[色度模糊][性能优化]", 20240422, Schema()}),
    cat4test::KeySpecName);

void SetColor(ET::ETEffect& e, const std::string& key, Color c) {
    e.UpdateEffectParameterAsync(cat4test::Param(key, ETParamType::Color, c));
}
// The z and w parts are 0, and the marker test later expects exactly this vector to arrive at the
// point child.
void SetAnchor(ET::ETEffect& e, float x, float y) {
    e.UpdateEffectParameterAsync(cat4test::Param("_Anchor", ETParamType::Vector4, Vector4{x, y, 0, 0}));
}
// The frame rate and length are fixed at 30 and 10, and these tests do not vary them. The preview
// size stays at 0 x 0 except in the marker test, which passes the layer's size.
void SetFrame(ET::ETEffect& e, bool dots, int previewW = 0, int previewH = 0) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.TotalFrame = 10;
    ctx.ShowUIDots = dots;
    ctx.PreviewSize = orvik::Vector2Int(previewW, previewH);
    e.SetFPSParameter(ctx);
}

// The draws of the effect's own shader in one render of `in` into a w x h target.
struct Rendered {
    // In a blurred render "own" holds two draws, the map pass at index 0 and the draw pass at
    // index 1; the tests assert that size before they index it. "all" also has the draws of other
    // shaders, such as the copy or the marker.
    std::vector<orvik::gpu::RecordedDraw> own, all;
    Image out;
};
// The recorder is created before the render so that it exists while the draws happen, and the
// lists are taken from it before it goes out of scope. The shader name separates the effect's own
// draws from those of its child.
Rendered Render(ET::ETEffect& e, const Image& in, int w = 0, int h = 0) {
    orvik::gpu::DrawRecorder rec;
    Rendered r;
    r.out = cat4test::RenderRoot(e, in, w, h);
    r.own = rec.DrawsOf(e.ShaderName());
    r.all = rec.Draws();
    return r;
}

Vector4 V(const Color& c) { return Vector4{c.r, c.g, c.b, c.a}; }
// The tolerance holds for each component by itself, and a tolerance of 0 demands equality. The
// checks do not stop the test, so one run reports all four components and the label says which
// vector was meant.
void ExpectVectorNear(const Vector4& got, const Vector4& want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
    EXPECT_NEAR(got.w, want.w, tol) << what;
}

// ---- angle, copy, ratio -----------------------------------------------------------------------------

struct AngleCase {
    // The expected value is written out by hand instead of being computed with the effect's
    // formula, so a wrong sign or factor in the conversion shows up.
    const char* key;
    double degrees, radians;
};
class WarpChromaAngle : public ::testing::TestWithParam<AngleCase> {};
// The value is read from the draw pass as the shader receives it, after SetupDoubleValue. For 90
// degrees that is 90 * pi / (-180) = -pi / 2.
TEST_P(WarpChromaAngle, ReachesTheShaderAsReversedRadians) {
    auto e = cat4test::MakeLoaded(GetParam().key);
    SetFrame(*e, false);
    cat4test::SetDouble(*e, "_Angle", GetParam().degrees);
    const Rendered r = Render(*e, cat4test::GradientFixture());
    ASSERT_EQ(r.own.size(), 2u);
    EXPECT_NEAR(r.own[1].Float("_Angle"), GetParam().radians, 1e-6);
}
// The negative input checks that the sign is flipped and not merely set: -180 degrees gives +pi.
INSTANTIATE_TEST_SUITE_P(Cases, WarpChromaAngle,
                         ::testing::Values(AngleCase{"4_20_0", 90, -kPi / 2}, AngleCase{"4_20_1", 90, -kPi / 2},
                                           AngleCase{"4_20_0", -180, kPi}, AngleCase{"4_20_1", 30, -kPi / 6},
                                           AngleCase{"4_20_0", 0, 0}));

class WarpChromaKeys : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Keys, WarpChromaKeys, ::testing::Values("4_20_0", "4_20_1"));

TEST_P(WarpChromaKeys, BelowThreeStepsCopiesTheLayerAndThreeRender) {
    // All but the blue channel vary across the image, alpha included, so a flipped, shifted or
    // opaque copy would differ from the input.
    const Image in = cat4test::MakeImage(20, 14, [](int x, int y) { return std::array<int, 4>{x * 12, 250 - y * 15, 128, 100 + x * 7}; });
    auto e = cat4test::MakeLoaded(GetParam());
    SetFrame(*e, false);
    cat4test::SetInt(*e, "_StepSize", 2);
    // The scale is at the top of its range and stays set for the second render, where the large
    // shift makes the blur clearly different from the input. At two steps it must have no effect
    // at all.
    cat4test::SetDouble(*e, "_ScaleZ", 10);
    const Rendered copy = Render(*e, in);
    EXPECT_TRUE(copy.own.empty());
    ASSERT_EQ(copy.all.size(), 1u);
    EXPECT_TRUE(copy.all[0].isCopy());
    EXPECT_EQ(cat4test::MaxDifference(copy.out, in), 0);

    // The same effect object is rendered again, so this also checks that a preceding copy does not
    // prevent the blur. Three is the smallest step count that draws.
    cat4test::SetInt(*e, "_StepSize", 3);
    const Rendered drawn = Render(*e, in);
    ASSERT_EQ(drawn.own.size(), 2u);
    // The versions use different pass pairs: 6 and 7 for "4_20_0", 0 and 1 for "4_20_1". The draw
    // pass follows the map pass directly in both.
    const int mapPass = std::string(GetParam()) == "4_20_0" ? 6 : 0;
    EXPECT_EQ(drawn.own[0].pass, mapPass);
    EXPECT_EQ(drawn.own[1].pass, mapPass + 1);
    // Comparing the ids proves that the draw pass samples the very target the map pass has just
    // filled.
    EXPECT_EQ(drawn.own[1].Texture("_InputTexA").id, drawn.own[0].target.id);
    EXPECT_GE(cat4test::MaxDifference(drawn.out, in), 10);
}

TEST_P(WarpChromaKeys, RatioComesFromTheLayerImageNotTheOutput) {
    auto e = cat4test::MakeLoaded(GetParam());
    SetFrame(*e, false);
    // Layer and output have different shapes on purpose: 48 / 64 = 0.75, while 30 / 20 would give
    // 1.5. The map must likewise have the layer's 48 x 64 pixels, not the output's 30 x 20.
    const Rendered r = Render(*e, cat4test::Flat(48, 64, {100, 100, 100, 255}), 30, 20);
    ASSERT_EQ(r.own.size(), 2u);
    EXPECT_FLOAT_EQ(r.own[1].Float("_RatioWtoH"), 0.75f);
    EXPECT_EQ(r.own[0].target.width, 48);
    EXPECT_EQ(r.own[0].target.height, 64);
}

TEST_P(WarpChromaKeys, WithUIDotsTheMarkerIsDrawnAtTheAnchor) {
    const Image in = cat4test::Flat(32, 24, {40, 60, 80, 255});
    // A render without the marker but with the same anchor gives the reference picture, so a
    // difference between the two images comes from the marker and not from the blur.
    auto plain = cat4test::MakeLoaded(GetParam());
    SetFrame(*plain, false, 32, 24);
    // The anchor at the centre of pixel (12, 8), in the layer's 0..1 texture space.
    const float ax = 12.5f / 32, ay = 8.5f / 24;
    SetAnchor(*plain, ax, ay);
    const Image without = Render(*plain, in).out;

    auto e = cat4test::MakeLoaded(GetParam());
    SetFrame(*e, true, 32, 24);
    SetAnchor(*e, ax, ay);
    const Rendered r = Render(*e, in);
    ASSERT_EQ(r.own.size(), 2u);
    const orvik::gpu::RecordedDraw finalPass = r.own[1];
    EXPECT_EQ(finalPass.target.width, 32);
    EXPECT_EQ(finalPass.target.height, 24);
    // The marker belongs to the child's shader, so it has to be looked up among all draws; the
    // effect's own list still has just its two passes.
    const auto marks = std::count_if(r.all.begin(), r.all.end(), [](const auto& d) { return d.shader == "ETEffect_0_100_0_showPoints"; });
    ASSERT_EQ(marks, 1);
    for (const auto& d : r.all) {
        if (d.shader == "ETEffect_0_100_0_showPoints") {
            ExpectVectorNear(d.Vector("_Anchor"), Vector4{ax, ay, 0, 0}, 1e-6f, "marker position");
        }
    }
    // The marker's white disc at the anchor pixel (12, 8 from the bottom), the picture elsewhere.
    auto at = [](const Image& img, int x, int y) { return img.px[(y * img.w + x) * 4]; };
    // The lambda reads the red channel, which is 40 in the flat input, so a value of 240 or more
    // can only come from the disc. Pixel (30, 22) lies far from the anchor and must match the
    // plain render exactly.
    EXPECT_GE(at(r.out, 12, 8), 240);
    EXPECT_EQ(at(r.out, 30, 22), at(without, 30, 22));
    EXPECT_NE(at(without, 12, 8), at(r.out, 12, 8));
}

// ---- white balance ------------------------------------------------------------------------------------

TEST(WarpChromaBalance, FirstIterationMovesOnlyTheBlueComponents) {
    // The channel sums start at 1, 1 and 0.5, so blue lacks t = 0.5. Colour 1 receives 0.5 / 3 =
    // 1/6 and t becomes 2/3; colour 2 receives half of that, 1/3, and t becomes 1; colour 3 would
    // reach 1.5 and is clamped to 1.
    const auto r = ET::warpchroma::WhiteBalance({{{1, 0, 0}, {0, 1, 0}, {0, 0, 0.5f}}}, 1);
    EXPECT_EQ(r.iterations, 1);
    const float want[3][3] = {{1, 0, 0.5f / 3}, {0, 1, 1.0f / 3}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(r.undivided[i][c], want[i][c], 1e-4) << i << "," << c;
    EXPECT_NEAR(r.sums[0], 1, 1e-6);
    EXPECT_NEAR(r.sums[1], 1, 1e-6);
    // Blue now sums to 1/6 + 1/3 + 1 = 1.5 and has become the largest channel. m is therefore the
    // maximum after the step, not the 1 it started from.
    EXPECT_NEAR(r.sums[2], 1.5, 1e-5);
    EXPECT_NEAR(r.m, 1.5, 1e-5);
}

// The loop as the white-balance text states it, in doubles (the effect works in floats).
std::array<std::array<double, 3>, 3> ReferenceBalance(std::array<std::array<double, 3>, 3> c) {
    // Fills d with each channel's distance to the largest sum and returns that sum. The largest
    // channel gets a deficit of 0, so the step below leaves it alone.
    auto measure = [&](std::array<double, 3>& d) {
        std::array<double, 3> s{};
        for (int ch = 0; ch < 3; ++ch) s[ch] = c[0][ch] + c[1][ch] + c[2][ch];
        const double m = std::max({s[0], s[1], s[2]});
        for (int ch = 0; ch < 3; ++ch) d[ch] = m - s[ch];
        return m;
    };
    // The deficits must be measured before the loop, because its condition already reads them;
    // colours that are balanced from the start skip it entirely.
    std::array<double, 3> d{};
    double m = measure(d);
    for (int it = 0; it < 20 && std::max({d[0], d[1], d[2]}) > 0.01; ++it) {
        for (int ch = 0; ch < 3; ++ch) {
            // t carries over from colour to colour within one channel. The old component is needed
            // to work out what was received, so it is overwritten only after t has been updated.
            double t = d[ch];
            const double a = std::min(c[0][ch] + t / 3, 1.0);
            t += a - c[0][ch];
            c[0][ch] = a;
            const double b = std::min(c[1][ch] + t * 0.5, 1.0);
            t += b - c[1][ch];
            c[1][ch] = b;
            c[2][ch] = std::min(c[2][ch] + t, 1.0);
        }
        // A step can lift a channel above the former maximum, so both m and the deficits are taken
        // anew before the condition is tested again.
        m = measure(d);
    }
    // This division needs a nonzero m, so three black colours do not belong in the case table that
    // uses this reference; they have a test of their own.
    for (auto& col : c)
        for (double& v : col) v /= m;
    return c;
}

struct BalanceCase {
    const char* name;
    std::array<Color, 3> colours;
};
class WarpChromaBalanced : public ::testing::TestWithParam<BalanceCase> {};

// Version 0 hands the balanced colours to its final pass, version 1 their hue / saturation /
// value and their sums.
TEST_P(WarpChromaBalanced, BothVersionsHandTheBalancedColoursToTheShader) {
    const auto& c = GetParam().colours;
    // The expected balance is computed once and serves both versions, since they share the
    // balancing and differ only in how they pass on the result.
    const auto want = ReferenceBalance({{{c[0].r, c[0].g, c[0].b}, {c[1].r, c[1].g, c[1].b}, {c[2].r, c[2].g, c[2].b}}});
    const char* keys[3] = {"_ColorRed", "_ColorGreen", "_ColorBlue"};
    for (const char* key : {"4_20_0", "4_20_1"}) {
        SCOPED_TRACE(key);
        auto e = cat4test::MakeLoaded(key);
        SetFrame(*e, false);
        for (int i = 0; i < 3; ++i) SetColor(*e, keys[i], c[i]);
        cat4test::SetInt(*e, "_Balance", 1);
        const Rendered r = Render(*e, cat4test::GradientFixture());
        ASSERT_EQ(r.own.size(), 2u);
        const orvik::gpu::RecordedDraw last = r.own[1];
        Vector4 sum{0, 0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            // Balancing affects red, green and blue; the alpha expected here is the one that was
            // set.
            const Color balanced(float(want[i][0]), float(want[i][1]), float(want[i][2]), c[i].a);
            sum = Vector4{sum.x + balanced.r, sum.y + balanced.g, sum.z + balanced.b, sum.w + balanced.a};
            // The tolerance leaves room for the gap between the effect's float loop, which may run
            // for 20 rounds, and the reference in doubles. "_Col" adds up three colours and gets a
            // wider one.
            const Vector4 expected = std::string(key) == "4_20_0" ? V(balanced) : ET::warpchroma::RgbToHsv(balanced);
            ExpectVectorNear(last.Vector(keys[i]), expected, 2e-4f, keys[i]);
        }
        if (std::string(key) == "4_20_1") {
            ExpectVectorNear(last.Vector("_Col"), sum, 5e-4f, "_Col");
        }
    }
}

// The cases take different routes through the loop. "DefaultsStay" has equal sums and skips it.
// "Bright" has sums of 2.2, 1.1 and 0.6, so green lacks 1.1 and colour 1 would rise from 0.8 to
// about 1.17, which exercises the clamp on the first colour. "Muted" has unequal alphas, which
// must survive.
INSTANTIATE_TEST_SUITE_P(
    Cases, WarpChromaBalanced,
    ::testing::Values(BalanceCase{"HalfBlue", {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 0.5f, 1)}},
                      BalanceCase{"DefaultsStay", {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)}},
                      BalanceCase{"Muted", {Color(0.2f, 0.1f, 0.05f, 0.5f), Color(0.3f, 0.6f, 0.1f, 1), Color(0.1f, 0.2f, 0.4f, 0.8f)}},
                      BalanceCase{"Bright", {Color(0.9f, 0.8f, 0.1f, 1), Color(0.7f, 0.2f, 0.2f, 1), Color(0.6f, 0.1f, 0.3f, 1)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WarpChromaBalance, DefaultColoursNeedNoIteration) {
    // Each channel sums to exactly 1, so the deficits are 0, no step runs and the division is by
    // 1. That is why exact comparison works here.
    const auto r = ET::warpchroma::WhiteBalance({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});
    EXPECT_EQ(r.iterations, 0);
    EXPECT_EQ(r.m, 1.0f);
    EXPECT_EQ(r.colours[1][1], 1.0f);
    EXPECT_EQ(r.colours[1][0], 0.0f);
}

TEST(WarpChromaBalance, HalfBlueEndsWithinTheToleranceOrAtTwentyIterations) {
    const auto r = ET::warpchroma::WhiteBalance({{{1, 0, 0}, {0, 1, 0}, {0, 0, 0.5f}}});
    // One step is not enough: it leaves sums of 1, 1 and 1.5, a deficit of 0.5 against the
    // tolerance of 0.01.
    EXPECT_GE(r.iterations, 2);
    EXPECT_LE(r.iterations, 20);
    // m minus the smallest sum is the largest deficit, the quantity the loop condition tests. The
    // loop may end for either reason, so both are accepted.
    const float lo = std::min({r.sums[0], r.sums[1], r.sums[2]});
    EXPECT_TRUE(r.iterations == 20 || r.m - lo <= 0.01f) << r.m - lo;
}

// Three black colours have channel sums of 0: the balance leaves them black instead of dividing
// by 0 (which would hand NaN colours to the shader).
TEST_P(WarpChromaKeys, BalancingThreeBlackColoursKeepsThemBlack) {
    auto e = cat4test::MakeLoaded(GetParam());
    SetFrame(*e, false);
    const char* keys[3] = {"_ColorRed", "_ColorGreen", "_ColorBlue"};
    for (const char* key : keys) SetColor(*e, key, Color(0, 0, 0, 1));
    cat4test::SetInt(*e, "_Balance", 1);
    const Rendered r = Render(*e, cat4test::Flat(16, 16, {200, 150, 100, 255}));
    ASSERT_EQ(r.own.size(), 2u);
    const orvik::gpu::RecordedDraw last = r.own[1];
    // Alpha takes no part in the balance and stays 1, so "_Col" in version 1 ends with 1 + 1 + 1 =
    // 3 in its last component. The tolerance of 0 also rejects NaN.
    for (const char* key : keys) ExpectVectorNear(last.Vector(key), Vector4{0, 0, 0, 1}, 0, key);
    if (std::string(GetParam()) == "4_20_1") {
        ExpectVectorNear(last.Vector("_Col"), Vector4{0, 0, 0, 3}, 0, "_Col");
    }
    // The stride of 4 visits the red byte of each pixel, which was 200 in the input.
    for (size_t i = 0; i < r.out.px.size(); i += 4) ASSERT_EQ(r.out.px[i], 0) << "no tint, no colour";
}

TEST(WarpChromaBalance, WithoutBalanceVersion0KeepsTheColoursAndVersion1ConvertsThem) {
    // The largest channel is blue in the first colour, red in the second, and a tie of red and
    // green in the third, so different branches of the hue are reached. "_Balance" is left at its
    // default of 0.
    const Color c1(0.2f, 0.4f, 0.6f, 0.5f), c2(0.9f, 0.3f, 0.1f, 1), c3(0.5f, 0.5f, 0.0f, 0.25f);
    for (const char* key : {"4_20_0", "4_20_1"}) {
        SCOPED_TRACE(key);
        auto e = cat4test::MakeLoaded(key);
        SetFrame(*e, false);
        SetColor(*e, "_ColorRed", c1);
        SetColor(*e, "_ColorGreen", c2);
        SetColor(*e, "_ColorBlue", c3);
        const Rendered r = Render(*e, cat4test::GradientFixture());
        ASSERT_EQ(r.own.size(), 2u);
        const orvik::gpu::RecordedDraw last = r.own[1];
        const bool v1 = std::string(key) == "4_20_1";
        // HSV by hand: c1 hue (4 + (0.2 - 0.4) / 0.4) / 6 = 7/12, s 0.4 / 0.6; c2 hue (0.3 - 0.1) / 0.8 / 6 = 1/24,
        // s 0.8 / 0.9; c3 hue 1/6 (yellow), s 1.
        ExpectVectorNear(last.Vector("_ColorRed"), v1 ? Vector4{7.0f / 12, 0.4f / 0.6f, 0.6f, 0.5f} : V(c1), 1e-5f, "1");
        ExpectVectorNear(last.Vector("_ColorGreen"), v1 ? Vector4{1.0f / 24, 0.8f / 0.9f, 0.9f, 1} : V(c2), 1e-5f, "2");
        ExpectVectorNear(last.Vector("_ColorBlue"), v1 ? Vector4{1.0f / 6, 1, 0.5f, 0.25f} : V(c3), 1e-5f, "3");
        if (v1) {
            // Without balancing the sums are those of the colours as set, for example red 0.2 +
            // 0.9 + 0.5 = 1.6, and alpha is summed along with them: 0.5 + 1 + 0.25 = 1.75. They
            // are sums of RGB, not of the converted values.
            ExpectVectorNear(last.Vector("_Col"), Vector4{1.6f, 1.2f, 0.7f, 1.75f}, 1e-5f, "_Col");
        }
    }
}

struct HsvCase {
    Color in;
    Vector4 hsv;
};
class WarpChromaHsv : public ::testing::TestWithParam<HsvCase> {};
TEST_P(WarpChromaHsv, MatchesTheHueChromaValueFormula) {
    ExpectVectorNear(ET::ETEffect_4_20_1_warpChroma::CGRGB_to_HSV(GetParam().in), GetParam().hsv, 1e-6f, "hsv");
}
// Black and grey have no chroma, so hue and saturation must come out as 0; for black the small
// term added to the value keeps the division defined. The half-transparent green checks that alpha
// passes through.
INSTANTIATE_TEST_SUITE_P(Cases, WarpChromaHsv,
                         ::testing::Values(HsvCase{Color(1, 0, 0, 1), Vector4{0, 1, 1, 1}},
                                           HsvCase{Color(0, 1, 0, 0.5f), Vector4{1.0f / 3, 1, 1, 0.5f}},
                                           HsvCase{Color(0, 0, 1, 1), Vector4{2.0f / 3, 1, 1, 1}},
                                           HsvCase{Color(0, 0, 0, 1), Vector4{0, 0, 0, 1}},
                                           HsvCase{Color(0.5f, 0.5f, 0.5f, 1), Vector4{0, 0, 0.5f, 1}}));

// ---- pixels ---------------------------------------------------------------------------------------------

double Bilinear(const Image& img, double u, double v, int ch) {
    // Subtracting 0.5 puts texel centres on whole numbers, and the clamp repeats the edge outside
    // the image. With a width of 24, u = 0.5 / 24 gives x = 0, and u = 1 gives 23.5, which is held
    // at 23.
    const double x = std::clamp(u * img.w - 0.5, 0.0, double(img.w - 1));
    const double y = std::clamp(v * img.h - 0.5, 0.0, double(img.h - 1));
    // On the last column or row the second neighbour is the first one again, so the lookup stays
    // inside the pixel array.
    const int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, img.w - 1), y1 = std::min(y0 + 1, img.h - 1);
    const double fx = x - x0, fy = y - y0;
    auto p = [&](int xx, int yy) { return img.px[(yy * img.w + xx) * 4 + ch] / 255.0; };
    return (p(x0, y0) * (1 - fx) + p(x1, y0) * fx) * (1 - fy) + (p(x0, y1) * (1 - fx) + p(x1, y1) * fx) * fy;
}

// The documented blur: luma map (8-bit), N steps along the shift, band colours, normalised by the
// weight sum (version 0) or by the colour sum times N / 3 (version 1).
Image ReferenceBlur(const Image& in, int n, double ax, double ay, double angleDeg, double scale, const std::array<Color, 3>& col,
                    bool v1) {
    // The copy supplies the size; all four channels of every pixel are overwritten below.
    Image out = in;
    const double a = angleDeg * kPi / -180.0;
    const double ratio = double(in.w) / in.h;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const auto* p = &in.px[(y * in.w + x) * 4];
            // The luma is rounded to a multiple of 1/255 because the effect reads it back from an
            // 8-bit map; an unrounded value would shift the samples slightly differently.
            const double m = std::round(std::clamp((0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0, 0.0, 1.0) * 255) / 255;
            const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
            // The shift grows with the distance from the anchor, has a constant part along the
            // angle, and is scaled by the luma, so a black pixel stays in place. At the anchor of
            // a 24 x 16 image, angle 0, scale 1 and full luma give 0.05 / 1.5 = 0.033, or 0.8
            // pixels to the side.
            const double sx = ((u - ax) * 0.1 + std::cos(a) * 0.05 / ratio) * scale * m;
            const double sy = ((v - ay) * 0.1 + std::sin(a) * 0.05) * scale * m;
            std::array<double, 3> acc{}, used{};
            double alpha = 0;
            for (int i = 0; i < n; ++i) {
                // t runs from 0 to 1 with both ends included, so n must be at least 2. Three steps
                // sample at 0, 0.5 and 1.
                const double t = double(i) / (n - 1);
                const double su = u - sx * t, sv = v - sy * t;
                const double sa = Bilinear(in, su, sv, 3);
                // Integer division splits the steps into three bands, one per colour. Seven steps
                // give bands of 3, 2 and 2 samples, and six give 2 each.
                const Color w = col[std::min(3 * i / n, 2)];
                const double wc[3] = {w.r, w.g, w.b};
                for (int c = 0; c < 3; ++c) {
                    // Colours are weighted by the alpha of their sample, so transparent pixels
                    // contribute little; the division by the mean alpha further down undoes this
                    // weighting.
                    acc[c] += wc[c] * Bilinear(in, su, sv, c) * sa;
                    used[c] += wc[c];
                }
                alpha += sa;
            }
            alpha /= n;
            const double sums[3] = {col[0].r + col[1].r + col[2].r, col[0].g + col[1].g + col[2].g, col[0].b + col[1].b + col[2].b};
            for (int c = 0; c < 3; ++c) {
                // The two norms agree when n is a multiple of 3: with six steps each colour is
                // used twice, and sums * 6 / 3 is the same. With seven steps pure red is used 3
                // times, while the version 1 formula gives 7 / 3.
                const double norm = v1 ? sums[c] * n / 3.0 : used[c];
                // A channel that none of the three colours contains has a norm of 0 and becomes 0
                // instead of NaN. The alpha check on the next line does the same for fully
                // transparent results.
                const double pre = norm > 1e-6 ? acc[c] / norm : 0.0;
                const double straight = alpha > 1e-6 ? pre / alpha : 0.0;
                out.px[(y * in.w + x) * 4 + c] = cat4test::Byte(int(std::lround(std::clamp(straight, 0.0, 1.0) * 255)));
            }
            out.px[(y * in.w + x) * 4 + 3] = cat4test::Byte(int(std::lround(alpha * 255)));
        }
    return out;
}

struct PixelCase {
    const char* name;
    const char* key;
    int steps;
    double ax, ay, angle, scale;
    std::array<Color, 3> colours;
};
class WarpChromaPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(WarpChromaPixels, MatchTheBlurFormula) {
    const PixelCase& c = GetParam();
    // The green tiles of 4 x 4 pixels give hard edges, red changes from pixel to pixel and alpha
    // rises to the right, so errors in direction, band order or alpha weighting become visible.
    const Image in = cat4test::MakeImage(24, 16, [](int x, int y) {
        return std::array<int, 4>{(x * 37 + y * 11) % 256, ((x / 4 + y / 4) % 2) ? 230 : 30, 255 - y * 12, 160 + x * 4};
    });
    auto e = cat4test::MakeLoaded(c.key);
    SetFrame(*e, false);
    cat4test::SetInt(*e, "_StepSize", c.steps);
    SetAnchor(*e, float(c.ax), float(c.ay));
    cat4test::SetDouble(*e, "_Angle", c.angle);
    cat4test::SetDouble(*e, "_ScaleZ", c.scale);
    SetColor(*e, "_ColorRed", c.colours[0]);
    SetColor(*e, "_ColorGreen", c.colours[1]);
    SetColor(*e, "_ColorBlue", c.colours[2]);
    const Image got = Render(*e, in).out;
    const Image want = ReferenceBlur(in, c.steps, c.ax, c.ay, c.angle, c.scale, c.colours, std::string(c.key) == "4_20_1");
    // A difference of up to 3 of 255 levels is accepted for precision and filtering on the GPU.
    // The second check requires a visible change, so an effect that merely copies its input cannot
    // pass.
    EXPECT_LE(cat4test::MaxDifference(got, want), 3);
    EXPECT_GE(cat4test::MaxDifference(got, in), 10);
}

const std::array<Color, 3> kRgb = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
// The channel sums are 1.75, 2 and 1.25, unlike the equal sums of the pure colours, so a
// normalisation that used one common divisor would tint the result.
const std::array<Color, 3> kWarm = {Color(1, 0.5f, 0, 1), Color(0.5f, 1, 0.25f, 1), Color(0.25f, 0.5f, 1, 1)};
// The version 0 cases include seven steps, where the bands are unequal; the version 1 cases use 6
// and 9, where they are equal.
INSTANTIATE_TEST_SUITE_P(Cases, WarpChromaPixels,
                         ::testing::Values(PixelCase{"V0Defaults", "4_20_0", 3, 0.5, 0.5, 0, 1, kRgb},
                                           PixelCase{"V0FarAnchorAngled", "4_20_0", 7, 0.1, 0.8, 60, 4, kWarm},
                                           PixelCase{"V1Defaults", "4_20_1", 6, 0.5, 0.5, 0, 2, kRgb},
                                           PixelCase{"V1Warm", "4_20_1", 9, 0.7, 0.2, -120, 3, kWarm}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace warp_chroma_test
