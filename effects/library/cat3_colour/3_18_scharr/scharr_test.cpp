// The edge family 3_18: the edge detection 3_18_0, the in-place blur 3_18_1 and the edge rays
// 3_18_2 and 3_18_3 (schemas, pixels on black-and-white steps, their children and temporaries).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_5_dilateErode.h"
#include "effects/library/cat3_colour/3_18_scharr/ETEffect_3_18_0_scharr.h"
#include "effects/library/cat3_colour/3_18_scharr/ETEffect_3_18_1_gaussianBlur.h"
#include "effects/library/cat3_colour/3_18_scharr/ETEffect_3_18_2_edgeRays.h"
#include "effects/library/cat3_colour/3_18_scharr/ETEffect_3_18_3_edgeRays.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace scharr_test {
namespace {

using namespace cat3test;
using orvik::gpu::DrawRecorder;
using orvik::gpu::GraphicsFormat;
using orvik::gpu::RenderTextureFormat;
using F = ET::ETShaderFactory;
using T = ET::ETParamType;

// ---- schemas --------------------------------------------------------------------------------

std::vector<ParamSpec> EdgeDetectionParams() {
    // The sliders work directly in the detector's own ranges. _EdgeShape starts at 0.5 here but at
    // 0.51 in both edge rays, so their entries spell out their lists instead of sharing this one.
    return {{"_InputTex", T::RetainInput, "null", "输入"},
            {"_Threshold", T::Double, "0.25", "发光阈值", Style::Slider, 0, 0.5},
            {"_Brightness", T::Double, "1", "亮度", Style::Slider, 0, 2},
            {"_Contrast", T::Double, "1", "对比度", Style::Slider, 0, 2},
            {"_EdgeShape", T::Double, "0.75", "边缘清晰度", Style::Slider, 0.5, 1},
            {"_Invert", T::Int, "0", "反相", Style::Slider, 0, 1}};
}

// Runs once for each KeySpec listed below. ExpectKeySpec does the checking, so a schema change in
// one of the effects has to be matched in its entry here.
class EdgeFamilySchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(EdgeFamilySchema, KeyClassSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

// The empty list of 3_18_1 is an expectation too: that effect declares no parameters, not even
// _InputTex. Between 3_18_2 and 3_18_3 the type of _Scale changes from Int (0..20) to Double
// (0..2), and threshold and contrast become 0..100 sliders, so values for one key don't carry over
// to the other.
INSTANTIATE_TEST_SUITE_P(
    EdgeFamily, EdgeFamilySchema,
    ::testing::Values(
        KeySpec{"3_18_0", &ET::ETEffect_3_18_0_scharr::GetEffectDescription, "<3_18_0>[边缘检测]", 20220129,
                EdgeDetectionParams()},
        KeySpec{"3_18_1", &ET::ETEffect_3_18_1_gaussianBlur::GetEffectDescription, "<3_18_1>[高斯模糊]", 20220129, {}},
        KeySpec{"3_18_2",
                &ET::ETEffect_3_18_2_edgeRays::GetEffectDescription,
                "<3_18_2>[边缘发光]",
                20220129,
                {{"_InputTex", T::RetainInput, "null", "输入"},
                 {"_Threshold", T::Double, "0.25", "发光阈值", Style::Slider, 0, 0.5},
                 {"_Radius", T::Double, "0", "发光半径", Style::Slider, 0, 200},
                 {"_Brightness", T::Double, "1", "亮度", Style::Slider, 0, 2},
                 {"_Contrast", T::Double, "1", "对比度", Style::Slider, 0, 2},
                 {"_EdgeShape", T::Double, "0.75", "边缘清晰度", Style::Slider, 0.51, 1},
                 {"_Color", T::Color, "RGBA(1, 1, 1, 1)", "发光颜色"},
                 {"_Intensity", T::Double, "1", "发光强度", Style::Slider, 0, 1},
                 {"_Scale", T::Int, "1", "膨胀系数", Style::Slider, 0, 20},
                 {"_Invert", T::Int, "0", "反相", Style::Slider, 0, 1}}},
        KeySpec{"3_18_3",
                &ET::ETEffect_3_18_3_edgeRays::GetEffectDescription,
                "<3_18_3>[边缘发光][性能优化]",
                20230412,
                {{"_InputTex", T::RetainInput, "null", "输入"},
                 {"_Threshold", T::Double, "10", "发光阈值", Style::Slider, 0, 100},
                 {"_Radius", T::Double, "24", "发光半径", Style::Slider, 0, 200},
                 {"_Brightness", T::Double, "0.8", "亮度", Style::Slider, 0, 2},
                 {"_Contrast", T::Double, "10", "对比度", Style::Slider, 0, 100},
                 {"_EdgeShape", T::Double, "0.9", "边缘清晰度", Style::Slider, 0.51, 1},
                 {"_Color", T::Color, "RGBA(0.99, 0.93, 0, 1)", "发光颜色"},
                 {"_Intensity", T::Double, "1", "发光强度", Style::Slider, 0, 1},
                 {"_Scale", T::Double, "0", "膨胀系数", Style::Slider, 0, 2},
                 {"_Invert", T::Int, "0", "反相", Style::Slider, 0, 1}}}),
    KeySpecName);

// ---- fixtures ---------------------------------------------------------------------------------

// 32 x 8, opaque: black in columns 0..15, white in columns 16..31. The Scharr magnitude is 1 in
// columns 15 and 16 and 0 elsewhere.
Image Step() {
    // The picture doesn't vary with y, so a whole column has one expected colour and the clamped
    // top and bottom rows behave like the rest. ExpectColumn relies on this.
    return MakeImage(32, 8, [](int x, int) -> std::array<int, 4> {
        const int v = x >= 16 ? 255 : 0;
        return {v, v, v, 255};
    });
}

// Every pixel of column x equals want (channels r, g, b), within tol.
void ExpectColumn(const Image& img, int x, std::array<int, 3> want, int tol) {
    // Alpha is left out: k stops at 2. The message names column, row and channel because one wrong
    // column fails once per row and channel.
    for (int y = 0; y < img.h; ++y)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(img.at(x, y, k), want[static_cast<size_t>(k)], tol) << "column " << x << " row " << y << " channel " << k;
}

// ---- 3_18_0 -------------------------------------------------------------------------------------

TEST(EdgeDetection, MarksTheStepAndLeavesFlatAreasFlatInvertedByInvert) {
    // Both settings share one expectation: edge is the value in the two step columns and 255 -
    // edge the value elsewhere. Not inverted that is 255 on 0, inverted 0 on 255.
    for (int invert : {0, 1}) {
        SCOPED_TRACE(invert);
        auto e = MakeLoaded("3_18_0");
        SetInt(*e, "_Invert", invert);
        const Image got = RenderRoot(*e, Step());
        const int edge = invert ? 0 : 255;
        for (int x = 0; x < 32; ++x) ExpectColumn(got, x, (x == 15 || x == 16) ? std::array{edge, edge, edge}
                                                                              : std::array{255 - edge, 255 - edge, 255 - edge}, 1);
    }
}

// ---- 3_18_1 -------------------------------------------------------------------------------------

// One 7-tap binomial step (1 6 15 20 15 6 1) / 64 along x or y, the taps s pixels apart, edge
// pixels repeated, rounded to bytes as an 8-bit target stores it.
Image GaussStep(const Image& in, int s, bool vertical) {
    // The weights add up to 64, the divisor below, so a flat area keeps its value: 90 x 64 / 64 =
    // 90.
    static const int w[7] = {1, 6, 15, 20, 15, 6, 1};
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        std::array<int, 4> out{};
        // Alpha is filtered like the colours, so the result can be compared over all four
        // channels.
        for (int k = 0; k < 4; ++k) {
            double sum = 0;
            for (int j = -3; j <= 3; ++j) {
                // Clamping the coordinate repeats the border pixel. At x = 0 with s = 3 the taps
                // -9, -6 and -3 all read column 0, which then weighs 1 + 6 + 15 + 20 = 42 of 64.
                const int px = vertical ? x : std::clamp(x + j * s, 0, in.w - 1);
                const int py = vertical ? std::clamp(y + j * s, 0, in.h - 1) : y;
                sum += w[j + 3] * in.at(px, py, k);
            }
            // The rounding belongs in every step, not just at the end, since the next step reads
            // the stored bytes: a sum of 100 gives 1.5625 and is passed on as 2.
            out[static_cast<size_t>(k)] = static_cast<int>(std::lround(sum / 64.0));
        }
        return out;
    });
}

// Three rounds with the step b x i + 1 for the declared base step b = 1: spacings 1, 2 and 3.
Image ThreeRounds(Image img) {
    // Each round filters the previous round's result, horizontally first and then vertically, in
    // the order of the effect's draws. Exact arithmetic would not care about that order, but the
    // rounding between the steps does.
    for (int s : {1, 2, 3}) img = GaussStep(GaussStep(img, s, false), s, true);
    return img;
}

// Uses one effect for two renders, so a step left over in it from the first render would show as a
// wider blur in the second.
TEST(InPlaceBlur, RenderedTwiceGivesTheSamePictureWithSteps123) {
    const Image in = GradientFixture();
    const Image want = ThreeRounds(in);
    auto e = MakeLoaded("3_18_1");
    std::vector<Image> renders;
    for (int i = 0; i < 2; ++i) {
        // The target must hold the picture before the render, because with no input bound the
        // effect blurs what the output already contains. A new target per round gives both renders
        // the same start.
        auto out = TargetHolding(in);
        RenderInto(*e, out);
        renders.push_back(ReadBack(*out));
        // The tolerance of 2 leaves room for rounding differences that build up over the six
        // passes.
        EXPECT_LE(MaxDifference(renders.back(), want), 2) << "render " << i;
    }
    // No tolerance here: both renders start from equal pixels and must use equal steps, so they
    // have to agree byte for byte.
    EXPECT_EQ(renders[0], renders[1]);
    // A blur changes this fixture.
    EXPECT_GT(MaxDifference(renders[0], in), 20);
}

// Checks the draw sequence rather than pixels. The second render goes into the same target and so
// blurs an already blurred picture, which doesn't matter here.
TEST(InPlaceBlur, DrawsThreeRoundsThroughOneTemporaryWithGrowingSteps) {
    auto e = MakeLoaded("3_18_1");
    auto out = TargetHolding(GradientFixture());
    for (int render = 0; render < 2; ++render) {
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 6u);
        // Read anew for each render, because the second one may be handed a different temporary.
        const auto* temp = rec[0].target.id;
        EXPECT_NE(temp, out.get());
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rec[i].pass, static_cast<int>(i % 2));
            // Integer division gives both passes of a round the same step: i = 0..5 yields 1, 1,
            // 2, 2, 3, 3. The second render must begin at 1 again.
            EXPECT_FLOAT_EQ(rec[i].Float("_Intensity"), static_cast<float>(i / 2 + 1));
            // Pass 0 goes from the output into the temporary and pass 1 back again. Target and
            // source are never the same texture, and the sixth draw leaves the result in the
            // output.
            EXPECT_EQ(rec[i].target.id, i % 2 == 0 ? temp : out.get());
            EXPECT_EQ(rec[i].Texture("_InputTex").id, i % 2 == 0 ? out.get() : temp);
            EXPECT_EQ(rec[i].target.width, 16);
        }
    }
}

// Covers use as a child effect, where the caller binds a source of its own and the output is only
// a destination.
TEST(InPlaceBlur, BlursTheTextureAParentBindsNotTheOutput) {
    const Image in = GradientFixture();
    const Image want = ThreeRounds(in);
    auto e = MakeLoaded("3_18_1");
    auto source = MakeTexture(in);
    // A flat grey makes a mix-up visible: blurring the output instead of the bound source would
    // leave 90 everywhere and miss the expected picture.
    auto out = TargetHolding(Flat(16, 16, {90, 90, 90, 255}));
    for (int i = 0; i < 2; ++i) {
        // The binding is made again before each blit, as a parent would do every frame. The check
        // at the end of the loop body shows that the blit itself doesn't replace it with the
        // output or the temporary.
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, source, "");
        EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_LE(MaxDifference(ReadBack(*out), want), 2) << "blit " << i;
        // The parent's binding is still there for its next use.
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex).get(), source.get());
    }
    // Both blits must have given back the temporary they drew through, otherwise the count would
    // grow with every frame.
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

// ---- edge rays ------------------------------------------------------------------------------------

struct RaysCase {
    // Serves as the test's name suffix as well as its printed form, so it must be unique within
    // the list and hold only letters, digits and underscores.
    const char* name;
    const char* key;
    int invert;
    // A double for both keys. The test casts it to int for 3_18_2, so cases for that key need
    // whole numbers.
    double scale;
    orvik::Color color;
    double intensity;
    // Expected columns: (first, last, colour).
    std::vector<std::pair<std::pair<int, int>, std::array<int, 3>>> columns;
};
// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const RaysCase& c, std::ostream* os) { *os << c.name; }

class EdgeRaysStep : public ::testing::TestWithParam<RaysCase> {};

// Renders the whole chain of edge map, dilation, blur and screen, and compares only final pixels,
// so both effects can share the test although their children differ.
TEST_P(EdgeRaysStep, MarksTheStepAndLeavesFlatAreasFlat) {
    const RaysCase& c = GetParam();
    auto e = MakeLoaded(c.key);
    SetInt(*e, "_Invert", c.invert);
    // The setter has to match the declared type: _Scale is an Int in 3_18_2 and a Double in
    // 3_18_3.
    if (std::string(c.key) == "3_18_2") SetInt(*e, "_Scale", static_cast<int>(c.scale));
    else SetDouble(*e, "_Scale", c.scale);
    SetColor(*e, "_Color", c.color);
    SetDouble(*e, "_Intensity", c.intensity);
    SetDouble(*e, "_Radius", 0);  // a blur of radius 0 keeps the glow as it is
    SetTexture(*e, "_InputTex", TargetHolding(Step()));
    auto out = MakeTarget(32, 8);
    RenderInto(*e, out);
    const Image got = ReadBack(*out);
    // Ranges include both ends, and a column in no range is not checked, such as column 14 in the
    // 3_18_3 cases. With _Scale 1 the edge in column 15 grows into column 14, hence the range
    // 14..15 in Rays2White. Growth to the right can't be seen, as white stays white under the
    // screen.
    for (const auto& [range, colour] : c.columns)
        for (int x = range.first; x <= range.second; ++x) ExpectColumn(got, x, colour, 3);
}

// 3_18_2 with its detector defaults: the edge map is 1 in columns 15 and 16, dilated by _Scale
// pixels, blurred by a radius of 0 (unchanged). A glow k of colour C is screened over the input:
// black becomes C k, white stays white. Colour (1, 0.5, 0) at 0.5: (127.5, 63.75, 0).
// Inverted the map is 1 everywhere but columns 15 and 16.
// 3_18_3 with its defaults: threshold 0.45, contrast 0.2 (exponent 5), brightness 0.8 and edge
// sharpness 0.9: a full step reads 1 -> 0.8, flat areas 0 (inverted: 0.2 and 1); no dilation.
// Yellow (0.99, 0.93, 0) at 0.8: (202, 190, 0); at 1: (252, 237, 0); at 0.2: (50, 47, 0).
INSTANTIATE_TEST_SUITE_P(
    EdgeRays, EdgeRaysStep,
    ::testing::Values(
        RaysCase{"Rays2White", "3_18_2", 0, 1, {1, 1, 1, 1}, 1,
                 {{{0, 13}, {0, 0, 0}}, {{14, 15}, {255, 255, 255}}, {{16, 31}, {255, 255, 255}}}},
        RaysCase{"Rays2Tinted", "3_18_2", 0, 1, {1, 0.5f, 0, 1}, 0.5,
                 {{{0, 13}, {0, 0, 0}}, {{14, 15}, {128, 64, 0}}, {{16, 31}, {255, 255, 255}}}},
        RaysCase{"Rays2Undilated", "3_18_2", 0, 0, {1, 0.5f, 0, 1}, 0.5,
                 {{{0, 14}, {0, 0, 0}}, {{15, 15}, {128, 64, 0}}, {{16, 31}, {255, 255, 255}}}},
        RaysCase{"Rays2Inverted", "3_18_2", 1, 0, {1, 0.5f, 0, 1}, 0.5,
                 {{{0, 14}, {128, 64, 0}}, {{15, 15}, {0, 0, 0}}, {{16, 31}, {255, 255, 255}}}},
        RaysCase{"Rays3DetectorDefaults", "3_18_3", 0, 0, {0.99f, 0.93f, 0, 1}, 1,
                 {{{0, 13}, {0, 0, 0}}, {{15, 15}, {202, 190, 0}}, {{16, 31}, {255, 255, 255}}}},
        RaysCase{"Rays3Inverted", "3_18_3", 1, 0, {0.99f, 0.93f, 0, 1}, 1,
                 {{{0, 13}, {252, 237, 0}}, {{15, 15}, {50, 47, 0}}, {{16, 31}, {255, 255, 255}}}}),
    [](const ::testing::TestParamInfo<RaysCase>& info) { return std::string(info.param.name); });

// Setting a detector value on the parent must reach the edge child at once, without a render,
// while the parent keeps its own copy for later reads.
TEST(EdgeRays, DetectorValuesReachTheEdgeChildAndStayOnTheEffect) {
    struct Case {
        const char* key;
        const char* childShader;
    };
    for (const Case& c : {Case{"3_18_2", "ETEffect_3_18_0_scharr"}, Case{"3_18_3", "ETEffect_4_75_0_scharr"}}) {
        SCOPED_TRACE(c.key);
        auto e = MakeLoaded(c.key);
        // All values differ from the defaults of both effects, so a value that was never forwarded
        // can't pass by chance. They bypass the sliders, and with no blit 3_18_3 doesn't map them,
        // so its child sees 0.3 unchanged.
        e->SetupDoubleValue(F::S_Threshold, F::P_Threshold, 0.3);
        e->SetupDoubleValue(F::S_Brightness, F::P_Brightness, 1.25);
        e->SetupDoubleValue(F::S_Contrast, F::P_Contrast, 0.75);
        e->SetupDoubleValue(F::S_EdgeShape, F::P_EdgeShape, 0.6);
        e->SetupDoubleValue(F::S_Radius, F::P_Radius, 7);
        e->SetupIntegerValue(F::S_Invert, F::P_Invert, 1);
        // Cuts the effect key out of the shader name: "ETEffect_" is 9 characters long and the key
        // the next 6, so "ETEffect_4_75_0_scharr" gives "4_75_0". A key of another length would
        // need a different cut.
        auto child = e->GetCacheEffect(std::string(c.childShader).substr(9, 6));
        ASSERT_TRUE(child);
        EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_Threshold), 0.3f);
        EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_Brightness), 1.25f);
        EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_Contrast), 0.75f);
        EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_EdgeShape), 0.6f);
        EXPECT_EQ(child->GetMatInteger(F::P_Invert), 1);
        // Not a detector value: only the effect holds it.
        EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_Radius), 0.0f);
        // The parent's side: the radius lives only here, and the forwarded values are still
        // readable here as well.
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Radius), 7.0f);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Threshold), 0.3f);
        EXPECT_EQ(e->GetMatInteger(F::P_Invert), 1);
    }
}

// Follows the textures from draw to draw: input to edge map a, a to dilation b, b to blur c, then
// c and the input to the output.
TEST(EdgeRays, TwoChainsItsChildrenThroughThreeTemporaries) {
    for (int downSample : {1, 2}) {
        SCOPED_TRACE(downSample);
        // The concrete type is needed because downSample is a member of the effect and not a
        // parameter that can be set by name.
        auto e = MakeLoadedAs<ET::ETEffect_3_18_2_edgeRays>("3_18_2");
        e->downSample = downSample;
        SetInt(*e, "_Scale", 3);
        SetDouble(*e, "_Radius", 40);
        auto input = TargetHolding(Step());
        SetTexture(*e, "_InputTex", input);
        auto out = MakeTarget(32, 8);
        // Created just before the render, so the preparation of input and target isn't among the
        // draws it lists.
        DrawRecorder rec;
        RenderInto(*e, out);

        const auto edges = rec.DrawsOf("ETEffect_3_18_0_scharr");
        const auto dilation = rec.DrawsOf("ETEffect_1_7_0_dilateErode");
        const auto blur = rec.DrawsOf("ETEffect_4_0_0_guassBlur");
        const auto own = rec.DrawsOf("ETEffect_3_18_2_edgeRays");
        ASSERT_EQ(edges.size(), 1u);
        ASSERT_EQ(dilation.size(), 1u);
        ASSERT_FALSE(blur.empty());
        ASSERT_EQ(own.size(), 1u);
        const auto* a = edges[0].target.id;
        const auto* b = dilation[0].target.id;
        // The blur takes several draws, so its result is the target of the last one and its source
        // the texture read by the first.
        const auto* c = blur.back().target.id;
        // A set drops duplicates, so a size of 3 proves that no two stages share a target.
        EXPECT_EQ(std::set<const void*>({a, b, c}).size(), 3u);
        EXPECT_EQ(edges[0].pass, 0);
        EXPECT_EQ(edges[0].Texture("_InputTex").id, input.get());
        EXPECT_EQ(dilation[0].Texture("_InputTex").id, a);
        // _Scale arrives as the dilation's _Intensity unchanged, also at downSample 2. It counts
        // pixels of the reduced map, where 3 pixels cover 6 of the full size.
        EXPECT_EQ(dilation[0].Int("_Intensity"), 3);
        EXPECT_EQ(blur.front().Texture("_InputTex").id, b);
        // _Mode 2 (both directions) and the radius 40 as the 0..200 slider: k = 40 / 50 = 0.8.
        std::set<int> blurPasses;
        for (const auto& d : blur) blurPasses.insert(d.pass);
        EXPECT_EQ(blurPasses, std::set<int>({0, 1}));
        EXPECT_FLOAT_EQ(blur.front().Float("_Intensity"), 0.8f);
        for (const auto& d : {edges[0], dilation[0]}) {
            // At downSample 2 the 32 x 8 picture is processed at 16 x 4. The final draw still goes
            // to the full-size output.
            EXPECT_EQ(d.target.width, 32 / downSample);
            EXPECT_EQ(d.target.height, 8 / downSample);
        }
        EXPECT_EQ(own[0].pass, 0);
        EXPECT_EQ(own[0].target.id, out.get());
        EXPECT_EQ(own[0].Texture("_InputTex").id, input.get());
        EXPECT_EQ(own[0].Texture("_InputTex1").id, c);
    }
}

// Reads the mapped values from the Scharr draw itself, so it covers the mapping together with its
// way to the child.
TEST(EdgeRays, ThreeMapsItsSlidersOntoTheScharrRanges) {
    struct Case {
        double threshold, contrast;
        float wantThreshold, wantContrast;
    };
    // 0.5 - 0.005 t and 0.02 c in single precision.
    for (const Case& c : {Case{10, 10, 0.45f, 0.2f}, Case{0, 0, 0.5f, 0.0f}, Case{100, 100, 0.0f, 2.0f},
                          Case{50, 35, 0.25f, 0.7f}}) {
        SCOPED_TRACE(c.threshold);
        auto e = MakeLoaded("3_18_3");
        // Cases equal to the schema default of 10 are not set, so the first case also proves that
        // the defaults go through the mapping.
        if (c.threshold != 10) SetDouble(*e, "_Threshold", c.threshold);
        if (c.contrast != 10) SetDouble(*e, "_Contrast", c.contrast);
        SetTexture(*e, "_InputTex", TargetHolding(Step()));
        auto out = MakeTarget(32, 8);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto scharr = rec.DrawsOf("ETEffect_4_75_0_scharr");
        ASSERT_EQ(scharr.size(), 1u);
        // Repeats the formula in float because this comparison allows only 4 units in the last
        // place, which is next to nothing around 0 (t = 100). The check after it uses a plain
        // number, for example 0.5 - 0.005 x 50 = 0.25, so an error made in both formulas would
        // still show.
        EXPECT_FLOAT_EQ(scharr[0].Float("_Threshold"), 0.5f - 0.005f * static_cast<float>(c.threshold));
        EXPECT_NEAR(scharr[0].Float("_Threshold"), c.wantThreshold, 1e-6);
        EXPECT_NEAR(scharr[0].Float("_Contrast"), c.wantContrast, 1e-6);
        // The other detector values arrive as they are.
        EXPECT_FLOAT_EQ(scharr[0].Float("_Brightness"), 0.8f);
        EXPECT_FLOAT_EQ(scharr[0].Float("_EdgeShape"), 0.9f);
        EXPECT_EQ(scharr[0].Int("_Invert"), 0);
    }
}

// Follows the textures of 3_18_3 as the test above does for 3_18_2, but expects the blur to end in
// the first temporary instead of a third.
TEST(EdgeRays, ThreeWorksAtTheSmallerSizeInTwoSingleChannelTemporaries) {
    struct Case {
        const char* name;
        bool r8;
        int inW, inH, outW, outH, workW, workH;
    };
    // Covers equal sizes with and without R8, then each side being the smaller one: a 64 x 48
    // input with a 48 x 32 output works at 48 x 32, a 32 x 24 input with a 48 x 48 output at 32 x
    // 24.
    const Case cases[] = {
        {"R8", true, 48, 48, 48, 48, 48, 48},
        {"NoR8Device", false, 48, 48, 48, 48, 48, 48},
        {"InputLarger", true, 64, 48, 48, 32, 48, 32},
        {"OutputLarger", true, 32, 24, 48, 48, 32, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the render, in which the format of the temporaries is chosen.
        COMTextureHelper::OverrideSupportsR8TextureForTesting(c.r8);
        auto e = MakeLoaded("3_18_3");
        // The default of 0 would draw no dilation at all, so the checks on its passes need a value
        // above 0.
        SetDouble(*e, "_Scale", 2);
        // A checkerboard of 8-pixel squares, with edges along both axes at every size used here.
        auto input = TargetHolding(MakeImage(c.inW, c.inH, [](int x, int y) -> std::array<int, 4> {
            const int v = (x / 8 + y / 8) % 2 ? 255 : 0;
            return {v, v, v, 255};
        }));
        SetTexture(*e, "_InputTex", input);
        auto out = MakeTarget(c.outW, c.outH);
        DrawRecorder rec;
        RenderInto(*e, out);
        // Reset ahead of the checks, because a failing ASSERT leaves the test at once and the
        // override would then carry over into later tests.
        COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt);

        const auto scharr = rec.DrawsOf("ETEffect_4_75_0_scharr");
        const auto blur = rec.DrawsOf("ETEffect_4_0_0_guassBlur");
        const auto own = rec.DrawsOf("ETEffect_3_18_3_edgeRays");
        ASSERT_EQ(scharr.size(), 1u);
        ASSERT_FALSE(blur.empty());
        ASSERT_EQ(own.size(), 1u);
        const auto& a = scharr[0].target;
        EXPECT_EQ(scharr[0].pass, 0);  // a colour input
        EXPECT_EQ(scharr[0].Texture("_InputTex").id, input.get());
        EXPECT_EQ(a.width, c.workW);
        EXPECT_EQ(a.height, c.workH);
        // Without R8 the same chain runs in RGBA8, and the dilation then uses its passes 0 and 1
        // instead of 4 and 5.
        EXPECT_EQ(a.format, c.r8 ? GraphicsFormat::R8_UNorm : GraphicsFormat::R8G8B8A8_UNorm);
        // The blur writes back into the first temporary, which pass 0 reads as the glow.
        EXPECT_EQ(blur.back().target.id, a.id);
        EXPECT_EQ(own[0].Texture("_InputTex1").id, a.id);
        EXPECT_EQ(own[0].Texture("_InputTex").id, input.get());
        EXPECT_EQ(own[0].target.id, out.get());

        // The dilation: its single-channel passes (4 and 5) on an R8 source, at 0.0125 x 2 = 0.025
        // with radius 1 over 3 nominal iterations: reach 0.025 x 3 x 4 / 480 = 0.000625 of the
        // larger side W, spread over i = 1 round: step 0.000625 W / 2.
        const auto dilation = rec.DrawsOf("ETEffect_1_7_5_dilateErode");
        ASSERT_EQ(dilation.size(), 2u);
        EXPECT_EQ(dilation[0].pass, c.r8 ? 4 : 0);
        EXPECT_EQ(dilation[1].pass, c.r8 ? 5 : 1);
        // With W = 48 the step is 0.000625 x 48 / 2 = 0.015, with W = 32 it is 0.01. It follows
        // the working size, not the size of the input or output.
        EXPECT_NEAR(dilation[0].Float("_Intensity"), 0.000625 * std::max(c.workW, c.workH) / 2, 1e-6);
        EXPECT_EQ(dilation[0].Int("_Radius"), 1);
        EXPECT_EQ(dilation[0].Int("_Iterations"), 3);
        // The second temporary B: the dilation's result, copied in at the end, read by the blur.
        const auto& b = blur.front().Texture("_InputTex");
        // Were B the same texture as A, the blur's last draw would write into the map it started
        // from.
        EXPECT_NE(b.id, a.id);
        EXPECT_EQ(b.width, c.workW);
        EXPECT_EQ(b.height, c.workH);
        EXPECT_EQ(b.format, a.format);
        // B must have been drawn into, or the blur would read whatever the temporary happened to
        // contain.
        EXPECT_GE(rec.CountDrawsInto(b.id), 1u);
    }
}

// Keeps the default _Scale of 0. The dilation shader must then not run, yet the blur still needs
// its source in a texture other than the one it finally writes to.
TEST(EdgeRays, ThreeWithoutScaleCopiesTheEdgeMapForTheBlur) {
    auto e = MakeLoaded("3_18_3");
    SetTexture(*e, "_InputTex", TargetHolding(Step()));
    auto out = MakeTarget(32, 8);
    DrawRecorder rec;
    RenderInto(*e, out);
    EXPECT_TRUE(rec.DrawsOf("ETEffect_1_7_5_dilateErode").empty());
    const auto scharr = rec.DrawsOf("ETEffect_4_75_0_scharr");
    const auto blur = rec.DrawsOf("ETEffect_4_0_0_guassBlur");
    ASSERT_EQ(scharr.size(), 1u);
    ASSERT_FALSE(blur.empty());
    // Two temporaries of 3_18_3: the edge map A and the dilation's target B, which the blur reads.
    const auto* b = blur.front().Texture("_InputTex").id;
    EXPECT_NE(b, scharr[0].target.id);
    // The result ends in A as it does with a dilation, so pass 0 can read the same texture in both
    // cases.
    EXPECT_EQ(blur.back().target.id, scharr[0].target.id);
}

}  // namespace
}  // namespace scharr_test
