// Flicker 5_14_0, directional wipes 5_15_0..5_15_2, radial wipe 5_21_0 and grid wipe 5_22_0:
// schemas, the values sent (flicker opacity, shifted band, rotation, aspect), the pass chosen,
// SetupParams, the radial wipe's blur child and temporaries, the feather-to-blur mapping, and
// the pixels against CPU references of the documented passes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "effects/library/cat5_key/ETFeatherBlurMapping.h"
#include "effects/library/cat5_key/wipe/ETWipeEffects.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/ErrorLogCapture.h"

namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

constexpr double kPi = 3.141592653589793;

// Sends the vector as a keyed parameter update, so the tests take this route instead of calling
// the setter directly.
void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}
// CurrentFrame and RFI get the same number, so a test need not care which of them an effect's
// frame index comes from. An fps of 0 describes a clip without a frame rate.
void SetFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    e.SetFPSParameter(ctx);
}

// Written out apart from the effect's own row builder, so that a change to either one shows up as
// a mismatch. Defaults appear in their parsed form: an empty input reads "null" and "0.5,0.5,0,0"
// reads "(0.5, 0.5, 0, 0)".
std::vector<ParamSpec> DirectionalRows(double leftMin, double leftMax, bool withOffset) {
    std::vector<ParamSpec> rows = {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                   {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "锚点"},
                                   {"_Left", ETParamType::Double, "0", "开始", Style::Slider, leftMin, leftMax},
                                   {"_Right", ETParamType::Double, "1", "结束", Style::Slider, 0, 2}};
    if (withOffset) {
        rows.push_back({"_Offset", ETParamType::Double, "0", "偏移", Style::Slider, -2, 2});
        // No style is given here, unlike the "_Type" rows of the other effects, because the schema
        // declares none for this row.
        rows.push_back({"_RevertY", ETParamType::Int, "0", "反向"});
    }
    rows.push_back({"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360});
    rows.push_back({"_IntensityBlur", ETParamType::Double, "0", "羽化", Style::Slider, 0, 1});
    return rows;
}

// One parameter per key, so a wrong schema fails under its own test name.
class WipeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(WipeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The expected values are literals, not read from the effects. Numbers are in parsed form too: the
// schema's "3.0" is expected as "3".
INSTANTIATE_TEST_SUITE_P(
    Wipe, WipeSchema,
    ::testing::Values(
        KeySpec{"5_14_0", &ET::ETEffect_5_14_0_flicker::GetEffectDescription, "<5_14_0>[闪烁]", 20230110,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Frequency", ETParamType::Double, "3", "频率", Style::Slider, 0.05, 10},
                 {"_Strength", ETParamType::Double, "0.75", "强度", Style::Slider, 0, 1},
                 {"_Seed", ETParamType::Double, "0", "种子", Style::Slider, 0, 10},
                 {"_Type", ETParamType::Int, "0", "基本", Style::Slider, 0, 1},
                 {"_Range", ETParamType::Double, "0.1", "变换范围", Style::Slider, 0, 1}}},
        KeySpec{"5_15_0", &ET::ETEffect_5_15_0_擦除::GetEffectDescription, "<5_15_0>[擦除]", 20230606,
                DirectionalRows(-1, 2, false)},
        KeySpec{"5_15_1", &ET::ETEffect_5_15_1_擦除::GetEffectDescription, "<5_15_1>[擦除]", 20230726,
                DirectionalRows(-1, 1, true)},
        KeySpec{"5_15_2", &ET::ETEffect_5_15_2_擦除::GetEffectDescription, "<5_15_2>[擦除]", 20231117,
                DirectionalRows(-1, 1, true)},
        KeySpec{"5_21_0", &ET::ETEffect_5_21_0_radialWipe::GetEffectDescription, "<5_21_0>[径向擦除]", 20220825,
                {{"_InputTex", ETParamType::RetainInput, "null", ""},
                 {"_Transition", ETParamType::Double, "0.35", "过渡", Style::Slider, 0, 1},
                 {"_Angle", ETParamType::Double, "0", "起始角度", Style::Slider, 0, 360},
                 {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "擦除中心"},
                 {"_Type", ETParamType::Int, "0", "擦除方向", Style::Slider, 0, 2},
                 {"_Feather", ETParamType::Double, "0", "羽化", Style::Slider, 0, 5},
                 {"_SmoothIntensity", ETParamType::Double, "0.3", "抗锯齿", Style::Slider, 0, 1}}},
        KeySpec{"5_22_0", &ET::ETEffect_5_22_0_gridWipe::GetEffectDescription, "<5_22_0>[网格擦除]", 20220825,
                {{"_InputTex", ETParamType::RetainInput, "null", ""},
                 {"_Transition", ETParamType::Double, "0.25", "过渡", Style::Slider, 0, 1},
                 {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "擦除中心"},
                 {"_Angle", ETParamType::Double, "0", "旋转角度", Style::Slider, 0, 360},
                 {"_BorderWidth", ETParamType::Double, "0.5", "边界宽度", Style::Slider, 0, 1},
                 {"_TileSize", ETParamType::Double, "10", "网格数", Style::Slider, 1, 25},
                 {"_Type", ETParamType::Int, "0", "形状", Style::Slider, 0, 2},
                 {"_Invert", ETParamType::Int, "0", "反转", Style::Slider, 0, 1},
                 {"_RatioWtoH", ETParamType::Double, "0", "宽高比"}}}),
    KeySpecName);

// Walked by the fixture test below; a new wipe key is covered there only once it is added here.
const char* const kWipeKeys[] = {"5_14_0", "5_15_0", "5_15_1", "5_15_2", "5_21_0", "5_22_0"};

// The colour depends on the position, with blue falling by 5 per column, so a picture that is
// moved or mirrored no longer matches. Alpha is 255 throughout, which lets the tests read the
// output's alpha as the kept share.
Image OpaqueGradient(int w, int h) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> { return {x * 15, y * 25, 200 - x * 5, 255}; });
}

// Runs with default parameters, so it checks what holds for all six keys and not the shape of a
// particular wipe.
TEST(Wipe, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    for (const char* key : kWipeKeys)
        for (const Image& fixture : {GradientFixture(), OpaqueGradient(24, 10)}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            // A frame other than 0 makes the flicker move: 4 / 30 s at frequency 3 gives x = 0.8
            // pi and an opacity of about 0.732 instead of the resting 0.75.
            SetFrame(*e, 30, 4);
            const Image out = RenderRoot(*e, fixture);  // status Rendered, no temporary held
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
            // Colour is never invented: every pixel keeps its colour or becomes transparent.
            for (int y = 0; y < out.h; ++y)
                for (int x = 0; x < out.w; ++x)
                    if (out.at(x, y, 3) == fixture.at(x, y, 3))
                        for (int c = 0; c < 3; ++c) ASSERT_EQ(out.at(x, y, c), fixture.at(x, y, c));
        }
}

// ---- flicker --------------------------------------------------------------------------------------

TEST(Flicker, OpacityFollowsTheFlickerOfTheFrameTime) {
    // The last field is the expected opacity; the others are inputs.
    struct Case {
        std::int32_t fps;
        std::int64_t frame;
        double frequency, seed, range, strength;
        std::int32_t type;
        double opacity;
    };
    // x = frame / fps 2 pi frequency; f = mean of sin(2^i x + seed), i = 0..n (n = 1, or 3 for a
    // type other than 0); opacity = f range + strength.
    const double s4 = std::sin(kPi / 4);
    // At frame 0 with seed 0 all sines vanish, so the opacity equals the strength whatever the
    // type or range. The types 7 and -1 show that a value other than 0 selects four terms. In the
    // seeded row the second term is sin(pi / 2 + 0.5), written as cos(0.5).
    const Case cases[] = {
        {30, 0, 3, 0, 0.1, 0.75, 0, 0.75},
        {30, 0, 3, 0, 0.1, 0.75, 1, 0.75},
        {30, 0, 3, 0, 0.5, 0.6, 7, 0.6},
        {40, 5, 1, 0, 0.1, 0.75, 0, (s4 + 1) / 2 * 0.1 + 0.75},          // x = pi / 4
        {40, 5, 1, 0, 0.1, 0.75, 1, (s4 + 1 + 0 + 0) / 4 * 0.1 + 0.75},  // sin(pi) = sin(2 pi) = 0
        {40, 5, 1, 0, 0.1, 0.75, -1, (s4 + 1 + 0 + 0) / 4 * 0.1 + 0.75},
        {40, 5, 1, 0.5, 0.2, 0.5, 0, (std::sin(kPi / 4 + 0.5) + std::cos(0.5)) / 2 * 0.2 + 0.5},
        {0, 7, 3, 0, 0.5, 0.4, 0, 0.4},  // no frame rate: time 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fps " + std::to_string(c.fps) + " frame " + std::to_string(c.frame) + " type " +
                     std::to_string(c.type) + " seed " + std::to_string(c.seed));
        // A new effect per case, so no value carries over from the previous one.
        auto e = MakeLoaded("5_14_0");
        SetFrame(*e, c.fps, c.frame);
        SetDouble(*e, "_Frequency", c.frequency);
        SetDouble(*e, "_Seed", c.seed);
        SetDouble(*e, "_Range", c.range);
        SetDouble(*e, "_Strength", c.strength);
        SetInt(*e, "_Type", c.type);
        // Created after the setup and just before the render, so it holds the draws of this render
        // alone.
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        // Must be an ASSERT, since the next lines index the first record.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        // The parameters and the opacity pass through single precision, so the double reference
        // can be met only approximately.
        EXPECT_NEAR(rec[0].Float("_Opacity"), c.opacity, 2e-6);
    }
}

// Calls the function directly with orders that the effect itself does not use; it passes only 1 or
// 3.
TEST(Flicker, RandomFlickerAveragesItsTerms) {
    auto e = MakeLoadedAs<ET::ETEffect_5_14_0_flicker>("5_14_0");
    EXPECT_EQ(e->RandomFlicker(-1, 1.0, 2.0), 0.0);
    // Order 0 leaves a single term, sin(0.3 + 0.2).
    EXPECT_DOUBLE_EQ(e->RandomFlicker(0, 0.3, 0.2), std::sin(0.5));
    // The doubling acts on x: 0.25, 0.5 and 1.0 are the arguments of the three terms.
    EXPECT_DOUBLE_EQ(e->RandomFlicker(2, 0.25, 0.0), (std::sin(0.25) + std::sin(0.5) + std::sin(1.0)) / 3);
}

// Frame 0 with the default seed 0 silences the sines, so the opacity is exactly the strength of
// 0.5.
TEST(Flicker, PictureTakesTheOpacity) {
    auto e = MakeLoaded("5_14_0");
    SetFrame(*e, 30, 0);
    SetDouble(*e, "_Strength", 0.5);
    const Image in = GradientFixture();
    const Image out = RenderRoot(*e, in);
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            for (int c = 0; c < 3; ++c) ASSERT_EQ(out.at(x, y, c), in.at(x, y, c));
            // Half of an odd alpha is not a whole level, for example 127.5 for 255, hence the
            // tolerance of one level.
            ASSERT_NEAR(out.at(x, y, 3), in.at(x, y, 3) * 0.5, 1.0);
        }
}

// ---- directional wipes ------------------------------------------------------------------------------

TEST(DirectionalWipe, SendsTheRotationAndTheAspect) {
    // With offset and reversal at their defaults the three wipes must send the same values,
    // although 5_15_2 writes the aspect later and in another precision.
    for (const char* key : {"5_15_0", "5_15_1", "5_15_2"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Angle", 30);
        orvik::gpu::DrawRecorder rec;
        SetTexture(*e, "_InputTex", MakeTexture(OpaqueGradient(24, 10)));
        // The target has another aspect than the input, 2.667 against 2.4, so an effect that took
        // the input's size would fail here.
        RenderInto(*e, MakeTarget(48, 18));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), static_cast<float>(48.0 / 18.0));
        // Read back from the material after the draw, because DoBlit is what fills it in.
        const orvik::Matrix4x4 m = e->GetMatMatrix(F::P_TransformMatrix);
        // Uses the effect's own degree factor, so both sides round the angle alike; the values are
        // about 0.866 and 0.5.
        const float c = std::cos(30 * 0.017453292f), s = std::sin(30 * 0.017453292f);
        EXPECT_NEAR(m(0, 0), c, 1e-6);
        EXPECT_NEAR(m(0, 1), -s, 1e-6);
        EXPECT_NEAR(m(1, 0), s, 1e-6);
        EXPECT_NEAR(m(1, 1), c, 1e-6);
        // The remaining checks sample entries outside the rotation block, which must keep their
        // identity values.
        EXPECT_EQ(m(2, 2), 1.0f);
        EXPECT_EQ(m(3, 3), 1.0f);
        EXPECT_EQ(m(0, 3), 0.0f);
        EXPECT_EQ(m(2, 0), 0.0f);
    }
}

TEST(DirectionalWipe, OffsetShiftsTheBandAndOnlyRevertOneReverses) {
    struct Case {
        std::int32_t revert;
        int pass;
    };
    // The rows 2 and -1 separate "equal to 1" from "not 0": both must draw the forward pass.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}};
    for (const char* key : {"5_15_1", "5_15_2"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " revert " + std::to_string(c.revert));
            // Loaded as the shared base class so that its public fields can be read for either
            // key.
            auto e = MakeLoadedAs<ET::ETWipeWithOffsetBase>(key);
            SetDouble(*e, "_Left", 0.2);
            SetDouble(*e, "_Right", 0.8);
            SetDouble(*e, "_Offset", 0.5);
            SetInt(*e, "_RevertY", c.revert);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, OpaqueGradient(16, 8));
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].pass, c.pass);
            // The sum is taken in single precision like the effect's own, giving about 0.7 and
            // 1.3.
            EXPECT_FLOAT_EQ(rec[0].Float("_Left"), 0.2f + 0.5f);
            EXPECT_FLOAT_EQ(rec[0].Float("_Right"), 0.8f + 0.5f);
            // 0.5 has an exact binary form, so the narrowing to float loses nothing and plain
            // equality holds.
            EXPECT_EQ(e->_offset, 0.5f);
            EXPECT_EQ(e->_isRevert, c.revert == 1);
            // Neither value reaches the material.
            EXPECT_EQ(e->GetMatFloat(F::P_Offset), 0.0f);
            // A revert of 1 would be visible here if the override passed the value on.
            EXPECT_EQ(e->GetMatInteger(F::P_RevertY), 0);
        }
}

// The two classes add a log of setter calls to the effects they derive from. They share the names
// of those effects, so the ET:: prefix is what tells them apart.
class ETEffect_5_15_0_擦除 final : public cat5test::SetterLog<ET::ETEffect_5_15_0_擦除> {};
class ETEffect_5_15_2_擦除 final : public cat5test::SetterLog<ET::ETEffect_5_15_2_擦除> {};

TEST(DirectionalWipe, SetupParamsSetsEveryPropertyInItsOrder) {
    auto tex = MakeTexture(OpaqueGradient(16, 8));
    // Each entry holds the kind of setter, the key and the value.
    const std::vector<std::string> six = {"UrlInput _InputTex texture \"\"", "Vector4 _Anchor 0.25,0.75,0,0",
                                          "Double _Left -0.5",             "Double _Right 1.5",
                                          "Double _Angle 45",              "Double _IntensityBlur 0.25"};
    auto plain = ET::ETEffect::New<ETEffect_5_15_0_擦除>();
    plain->SetupParams(tex, orvik::Vector4(0.25f, 0.75f, 0, 0), -0.5, 1.5, 45, 0.25);
    // Comparing the whole list checks the order and also that no further setter was called.
    EXPECT_EQ(plain->calls, six);
    EXPECT_EQ(plain->GetMatTexture(F::P_InputTex), tex);

    auto shifted = ET::ETEffect::New<ETEffect_5_15_2_擦除>();
    // The arguments end with revert, then offset, while the log below expects the offset first.
    shifted->SetupParams(tex, orvik::Vector4(0.25f, 0.75f, 0, 0), -0.5, 1.5, 45, 0.25, 1, -0.75);
    // The shifted wipe must begin with the same six calls. The two extra ones are logged although
    // their values end up in fields.
    std::vector<std::string> eight = six;
    eight.push_back("Double _Offset -0.75");
    eight.push_back("Integer _RevertY 1");
    EXPECT_EQ(shifted->calls, eight);
    EXPECT_EQ(shifted->_offset, -0.75f);
    EXPECT_TRUE(shifted->_isRevert);
    // Still the value that was passed in: the offset is applied at the draw, not during setup.
    EXPECT_FLOAT_EQ(shifted->GetMatFloat(F::P_Left), -0.5f);
}

// The kept share at the position s across the wipe: 1 within [left, right], edges softened over
// feather / 2 either side by smoothstep.
double BandRef(double s, double left, double right, double feather) {
    // The feather is the full width of the soft zone, so half of it lies on either side of an
    // edge.
    const double w = feather * 0.5;
    // A zero width would make smooth divide by zero, so the hard band is handled apart, with both
    // ends included.
    if (w <= 0) return (s >= left && s <= right) ? 1.0 : 0.0;
    auto smooth = [](double a, double b, double x) {
        // The clamp holds the share at 0 before the soft zone and at 1 behind it.
        const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    // A rising edge times a falling one. With left 0.3, right 0.7 and feather 0.4, the position
    // 0.3 gives 0.5 × (1 - 0) = 0.5, so an edge lies at half opacity.
    return smooth(left - w, left + w, s) * (1 - smooth(right - w, right + w, s));
}

TEST(DirectionalWipe, KeepsThePictureBetweenStartAndEnd) {
    // One row sets the effect's parameters and also tells the reference, through axis and
    // reversed, how the position runs over the picture.
    struct Case {
        const char* key;
        double angle, left, right, offset;
        std::int32_t revert;
        double feather;
        int axis;       // 0: s runs along x, 1: along y
        bool reversed;  // s = 1 - position
    };
    // On a 16 x 16 picture about the centre: angle 0 gives s = u, 180 gives 1 - u, 90 gives 1 - v.
    const Case cases[] = {
        {"5_15_0", 0, 0.25, 0.75, 0, 0, 0, 0, false},   {"5_15_0", 180, 0.0, 0.4, 0, 0, 0, 0, true},
        {"5_15_0", 90, 0.5, 1.0, 0, 0, 0, 1, true},     {"5_15_1", 0, 0.0, 0.25, 0, 1, 0, 0, true},
        {"5_15_1", 0, 0.0, 0.25, 0.25, 0, 0, 0, false}, {"5_15_2", 180, 0.0, 0.25, 0, 0, 0, 0, true},
        {"5_15_0", 0, 0.3, 0.7, 0, 0, 0.4, 0, false},   {"5_15_2", 0, 0.1, 0.6, 0, 1, 0.2, 0, true},
    };
    // Angle and reversal can lead to the same picture: 180 degrees and revert 1 both turn the
    // position into 1 - u, and the rows cover both ways.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " angle " + std::to_string(c.angle) + " left " + std::to_string(c.left) +
                     " revert " + std::to_string(c.revert) + " feather " + std::to_string(c.feather));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Angle", c.angle);
        SetDouble(*e, "_Left", c.left);
        SetDouble(*e, "_Right", c.right);
        SetDouble(*e, "_IntensityBlur", c.feather);
        // 5_15_0 has no rows for these two keys, and its cases leave offset and revert at 0.
        if (std::string(c.key) != "5_15_0") {
            SetDouble(*e, "_Offset", c.offset);
            SetInt(*e, "_RevertY", c.revert);
        }
        const Image in = OpaqueGradient(16, 16);
        const Image out = RenderRoot(*e, in);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Pixel centres, as the shader samples them. The hard edges at multiples of 0.25
                // fall between two centres, for example 0.25 between 3.5 / 16 and 4.5 / 16, so
                // rounding cannot flip a pixel.
                const double pos = ((c.axis == 0 ? x : y) + 0.5) / 16.0;
                const double s = c.reversed ? 1 - pos : pos;
                // The reference gets the band already shifted: 0 to 0.25 with offset 0.25 is
                // expected at 0.25 to 0.5.
                const double keep = BandRef(s, c.left + c.offset, c.right + c.offset, c.feather);
                // The tolerance covers the rounding of the soft edges to 8 bits; a hard pixel that
                // is wrong would be off by 255.
                ASSERT_NEAR(out.at(x, y, 3), keep * 255, 1.5) << x << ", " << y;
                // Colour is compared only where something of the pixel is left.
                if (out.at(x, y, 3) > 0) ASSERT_EQ(out.at(x, y, 0), in.at(x, y, 0));
            }
    }
}

// ---- feather-to-blur mapping --------------------------------------------------------------------------

TEST(FeatherBlurMapping, MapsTheFeatherToIterationsAndSize) {
    struct Case {
        double feather;
        int iterations;
        double size;
    };
    // The rows bracket the steps of the count: one iteration up to 0.25, two up to 0.5, three up
    // to 0.75 and four above. Outside the range, -0.5 gives the same as 0, and 5 keeps four
    // iterations with size 5.
    const Case cases[] = {{0, 1, 0},           {0.1, 1, 1.2649},  {0.25, 1, 2.0},   {0.3, 2, 1.5559},
                          {0.5, 2, 2.2550},    {0.6, 3, 1.6525},  {0.75, 3, 2.0363}, {0.9, 4, 0.9487},
                          {1, 4, 1},           {5, 4, 5},          {-0.5, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feather);
        const ET::ETFeatherBlur got = ET::ETFeatherToBlur(c.feather);
        EXPECT_EQ(got.iterations, c.iterations);
        // The table has four decimals, so half a unit of the last one is allowed.
        EXPECT_NEAR(got.blurSize, c.size, 5e-5);
    }
    // Within one count the size grows; where the count steps up it falls back.
    EXPECT_LT(ET::ETFeatherToBlur(0.26).blurSize, ET::ETFeatherToBlur(0.25).blurSize);
    // The feather moves just past a step: one more iteration comes with a smaller size than right
    // before it.
    EXPECT_LT(ET::ETFeatherToBlur(0.51).blurSize, ET::ETFeatherToBlur(0.5).blurSize);
    EXPECT_LT(ET::ETFeatherToBlur(0.76).blurSize, ET::ETFeatherToBlur(0.75).blurSize);
    // Both feathers map to three iterations, so here the size has to grow.
    EXPECT_LT(ET::ETFeatherToBlur(0.6).blurSize, ET::ETFeatherToBlur(0.7).blurSize);
}

// ---- radial wipe --------------------------------------------------------------------------------------

// A stand-in for the blur child: logs its setters and draws, copies its input into the target and
// returns the status it is told to.
ET::ETRenderStatus gBlurStandInStatus = ET::ETRenderStatus::Rendered;
// The target is kept as a bare pointer because it is only compared with the recorded texture,
// never dereferenced.
struct BlurDraw {
    std::int64_t rfi, nrfi;
    const orvik::gpu::Texture* target;
    std::int32_t pass;
};
// A global, because the wipe creates its blur child itself and the test has no hand in the
// construction.
std::vector<BlurDraw> gBlurDraws;

class ETEffect_4_6_2_dualKawaseBlur final : public cat5test::SetterLog<ET::ETEffect> {
public:
    // Replaces the draw entirely and does not call the base, so the wipe's handling is tested
    // without the pixels of an actual blur.
    ET::ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                              std::int32_t passIndex, const ExtProducer&) override {
        gBlurDraws.push_back({rfi, nrfi, output.get(), passIndex});
        // The copy appears in the recorder as a draw of its own, which exposes the source and
        // target the wipe chose, and it fills the texture the composite reads.
        Blit(GetMatTexture(F::P_InputTex), output);
        return gBlurStandInStatus;
    }
};

struct BlurStandIn {
    // Resets both globals so that draws or a status left by an earlier test do not reach this one.
    BlurStandIn() {
        gBlurDraws.clear();
        gBlurStandInStatus = ET::ETRenderStatus::Rendered;
    }
    // A member, so the registration lives as long as this object. The lambda builds a new child
    // per request; the wipe's cache then keeps the one it got.
    ET::ETEffectFactory::ScopedTestRegistration registration{
        "4_6_2", [] { return ET::ETEffect::New<ETEffect_4_6_2_dualKawaseBlur>(); }};
};

TEST(RadialWipe, BlursTheSweepThroughItsChildWithTheMappedFeather) {
    struct Case {
        double feather;
        const char* size;
        int iterations;
    };
    // Feather 0 is included to show that the blur step is not skipped for a hard edge.
    const Case cases[] = {{0, "0", 1}, {0.3, "1.5558", 2}, {5, "5", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feather);
        // Has to exist before the first render, because the wipe looks up its blur child then and
        // keeps it.
        BlurStandIn standIn;
        auto e = MakeLoadedAs<ET::ETEffect_5_21_0_radialWipe>("5_21_0");
        SetDouble(*e, "_Feather", c.feather);
        orvik::gpu::DrawRecorder rec;
        SetTexture(*e, "_InputTex", MakeTexture(OpaqueGradient(16, 16)));
        auto out = MakeTarget(16, 16);
        RenderInto(*e, out);
        // The field holds the feather as set, for instance 0.3, not the mapped size of about
        // 1.556.
        EXPECT_EQ(e->blurSize, c.feather);
        EXPECT_EQ(e->GetMatFloat(F::P_Feather), 0.0f);  // never written to the material

        // Pass 0 into t1, the blur's copy t1 -> t2, pass 1 into the output reading t2.
        ASSERT_EQ(rec.size(), 3u);
        EXPECT_EQ(rec[0].shader, "ETEffect_5_21_0_radialWipe");
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_TRUE(rec[1].isCopy());
        EXPECT_EQ(rec[2].shader, "ETEffect_5_21_0_radialWipe");
        EXPECT_EQ(rec[2].pass, 1);
        EXPECT_EQ(rec[2].target.id, out.get());
        // The temporaries are known to the test only through the textures recorded as targets.
        const orvik::gpu::Texture* t1 = rec[0].target.id;
        const orvik::gpu::Texture* t2 = rec[1].target.id;
        EXPECT_NE(t1, out.get());
        EXPECT_NE(t2, out.get());
        // Distinct textures, since the blur would otherwise read the one it is writing.
        EXPECT_NE(t1, t2);
        EXPECT_EQ(rec[1].source.id, t1);
        // Ties the chain together: the composite reads what the blur wrote, not the raw sweep.
        EXPECT_EQ(rec[2].Texture("_InputTex1").id, t2);
        EXPECT_EQ(rec[0].target.width, 16);
        EXPECT_EQ(rec[0].target.height, 16);

        // The cast also proves that the key "4_6_2" led to the test's class.
        auto blur = std::dynamic_pointer_cast<ETEffect_4_6_2_dualKawaseBlur>(e->GetCacheEffect("4_6_2"));
        ASSERT_TRUE(blur);
        // A later request must return the cached child instead of creating a second one.
        EXPECT_EQ(blur, std::dynamic_pointer_cast<ETEffect_4_6_2_dualKawaseBlur>(e->blurEffect()));
        const ET::ETFeatherBlur mapped = ET::ETFeatherToBlur(c.feather);
        EXPECT_EQ(mapped.iterations, c.iterations);
        EXPECT_NEAR(mapped.blurSize, std::stod(c.size), 1e-4);
        // The mapped size is formatted by the log's own function, so the texts agree digit for
        // digit; the order is that of blurRender's calls.
        const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"",
                                               "Double _BlurSize " + cat5test::SetterLog<ET::ETEffect>::Number(mapped.blurSize),
                                               "Integer _Iterations " + std::to_string(c.iterations),
                                               "Integer _Scale 1"};
        EXPECT_EQ(blur->calls, want);
        ASSERT_EQ(gBlurDraws.size(), 1u);
        // The blur is drawn outside the frame sequence, with -1 for both indexes.
        EXPECT_EQ(gBlurDraws[0].rfi, -1);
        EXPECT_EQ(gBlurDraws[0].nrfi, -1);
        EXPECT_EQ(gBlurDraws[0].target, t2);
        EXPECT_EQ(gBlurDraws[0].pass, 0);
    }
}

TEST(RadialWipe, AStatusTheWipeDoesNotPassOnIsLoggedOnceWithTheKey) {
    BlurStandIn standIn;
    // Set after the object above is built, because its constructor resets the status to Rendered.
    gBlurStandInStatus = ET::ETRenderStatus::RenderingError;
    auto e = MakeLoaded("5_21_0");
    orvik::testing_support::ErrorLogCapture log;
    RenderRoot(*e, OpaqueGradient(16, 16));  // still Rendered, no temporary left
    // The second render fails in the same way on the same instance, and the log must still hold
    // one line.
    RenderRoot(*e, OpaqueGradient(16, 16));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Effect=5_21_0"), std::string::npos) << log.lines[0];
    // The line must also carry the numeric status, which is 1 for RenderingError.
    EXPECT_NE(log.lines[0].find("status=1"), std::string::npos) << log.lines[0];
}

// The angular position of a pixel centre about the anchor, clockwise from the start angle, 0..1.
double TurnOf(double px, double py, double ax, double ay, double startDegrees) {
    // With x as the first argument of atan2 the angle is 0 along +y and 90 along +x, which makes
    // it run clockwise when y points up.
    double deg = std::atan2(px - ax, py - ay) * 180 / kPi - startDegrees;
    double t = deg / 360.0;
    // Subtracting the floor wraps negative turns: -0.25 becomes 0.75.
    return t - std::floor(t);
}

// Without feather or anti-aliasing the wipe removes the pixels whose position q (clockwise,
// counter-clockwise or both ways) is below the transition (the real 4_6_2 copies at size 0).
TEST(RadialWipe, SweepRemovesThePixelsBehindTheTransition) {
    struct Case {
        double transition, angle;
        std::int32_t type;
        orvik::Vector4 anchor;
    };
    // Covers the three directions, a turned start and an anchor off the centre. The last two rows
    // are the ends: transition 0 keeps the whole picture and 1 removes it.
    const Case cases[] = {{0.25, 0, 0, {0.5f, 0.5f, 0, 0}},  {0.25, 0, 1, {0.5f, 0.5f, 0, 0}},
                          {0.3, 90, 2, {0.5f, 0.5f, 0, 0}},  {0.6, 45, 0, {0.25f, 0.75f, 0, 0}},
                          {0, 0, 0, {0.5f, 0.5f, 0, 0}},     {1, 0, 1, {0.5f, 0.5f, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("transition " + std::to_string(c.transition) + " type " + std::to_string(c.type));
        auto e = MakeLoaded("5_21_0");
        SetDouble(*e, "_Transition", c.transition);
        SetDouble(*e, "_Angle", c.angle);
        SetInt(*e, "_Type", c.type);
        SetVector(*e, "_Anchor", c.anchor);
        // Switches the anti-aliasing off so that alpha is either 0 or 255 and can be compared
        // exactly.
        SetDouble(*e, "_SmoothIntensity", 0);
        const Image in = OpaqueGradient(32, 32);
        const Image out = RenderRoot(*e, in);
        int compared = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // The anchor is a fraction of the picture and is scaled to the 32 pixels of either
                // side.
                const double turn = TurnOf(x + 0.5, y + 0.5, c.anchor.x * 32, c.anchor.y * 32, c.angle);
                // A pixel at turn 0.25 has q = 0.25 clockwise, 0.75 counter-clockwise and 0.5 when
                // both sides close together.
                const double q = c.type == 1 ? 1 - turn : (c.type == 2 ? 2 * std::min(turn, 1 - turn) : turn);
                // Pixels close to the moving edge or to the start line may fall on either side
                // through rounding, so they are left out.
                if (std::abs(q - c.transition) < 0.01 || q < 0.01 || q > 0.99) continue;  // on an edge
                // The ends are spelled out so that they do not depend on the comparison with q.
                const bool kept = c.transition <= 0 || (c.transition < 1 && q >= c.transition);
                ++compared;
                ASSERT_EQ(out.at(x, y, 3), kept ? 255 : 0) << x << ", " << y << " q " << q;
                if (kept) ASSERT_EQ(out.at(x, y, 1), in.at(x, y, 1));
            }
        // Ensures the skipping above stays small: over 900 of the 1024 pixels must really have
        // been compared.
        EXPECT_GT(compared, 900);
    }
}

TEST(RadialWipe, FeatherSoftensOnlyTheEdge) {
    auto hard = MakeLoaded("5_21_0");
    auto soft = MakeLoaded("5_21_0");
    // Both effects get the same settings; the feather set below is the only difference between the
    // two pictures.
    for (auto* e : {hard.get(), soft.get()}) {
        SetDouble(*e, "_Transition", 0.5);
        SetDouble(*e, "_SmoothIntensity", 0);
    }
    // Feather 1 maps to four iterations of size 1, while the hard wipe keeps the default 0.
    SetDouble(*soft, "_Feather", 1);
    const Image in = OpaqueGradient(32, 32);
    const Image a = RenderRoot(*hard, in);
    const Image b = RenderRoot(*soft, in);
    // Transition 0.5 clockwise from up wipes the right half; the edge is the vertical centre line.
    int partial = 0;
    // Leaves out four rows at the top and at the bottom, so the borders of the picture play no
    // part.
    for (int y = 4; y < 28; ++y) {
        // Columns 15 and 16 touch the centre line from either side, so the hard wipe changes from
        // 255 to 0 between them.
        EXPECT_EQ(a.at(15, y, 3), 255);
        EXPECT_EQ(a.at(16, y, 3), 0);
        if (b.at(15, y, 3) > 0 && b.at(15, y, 3) < 255) ++partial;
        if (b.at(16, y, 3) > 0 && b.at(16, y, 3) < 255) ++partial;
        EXPECT_EQ(b.at(2, y, 3), 255);   // far from the edge: unchanged
        EXPECT_EQ(b.at(29, y, 3), 0);
    }
    // 24 rows with two columns give at most 48 partial pixels; more than 30 shows that the edge is
    // soft along most of its length.
    EXPECT_GT(partial, 30);
}

// ---- grid wipe ----------------------------------------------------------------------------------------

TEST(GridWipe, TheKeyframedAspectIsOverwrittenByTheOutputs) {
    // 24 x 16 gives the aspect 1.5, far from the keyed 7.5.
    const Image in = OpaqueGradient(24, 16);
    auto plain = MakeLoaded("5_22_0");
    auto keyed = MakeLoaded("5_22_0");
    SetDouble(*keyed, "_RatioWtoH", 7.5);
    // Spans both renders, so record 0 belongs to the plain effect and record 1 to the keyed one.
    orvik::gpu::DrawRecorder rec;
    const Image a = RenderRoot(*plain, in);
    const Image b = RenderRoot(*keyed, in);
    // Equal pictures show that the keyed aspect has no influence, beyond the value sent.
    EXPECT_EQ(a, b);
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_FLOAT_EQ(rec[1].Float("_RatioWtoH"), 1.5f);
    EXPECT_EQ(rec[1].pass, 0);
    EXPECT_NE(a, in);  // the default transition wipes part of it
}

// Cells of 1 / tiles of the height about the anchor; a cell's progress local = clamp(T (1 + B) - B d),
// d its centre's distance over half the diagonal; kept: the shape of size 1 - local (invert 0) or
// outside the shape of size local (invert 1).
bool GridKeepRef(double u, double v, double ratio, double tiles, double transition, double border, int type,
                 int invert, double* margin) {
    // Measured from the centre in units of the picture's height, so cells stay square at other
    // aspects.
    const double px = (u - 0.5) * ratio, py = v - 0.5;
    const double cx = px * tiles, cy = py * tiles;
    // Position within the cell from its centre, -0.5 to 0.5. With four tiles, px = 0.1 gives cx =
    // 0.4 and fx = -0.1.
    const double fx = cx - std::floor(cx) - 0.5, fy = cy - std::floor(cy) - 0.5;
    // The centre of the same cell, back in units of the height: 0.125 in that example.
    const double ox = (std::floor(cx) + 0.5) / tiles, oy = (std::floor(cy) + 0.5) / tiles;
    // Taken at the cell's centre, so a whole cell shares one progress. For a cell centred at
    // (0.125, 0.125) in a square picture it is 0.25.
    const double d = std::min(std::hypot(ox, oy) / std::hypot(ratio * 0.5, 0.5), 1.0);
    // A border of 0 gives all cells the progress T. With T = 0.4 and B = 0.5 a cell at the centre
    // is at 0.6 and one at the corner at 0.1. The factor 1 + B lets the farthest cell still reach
    // 1 when T is 1.
    const double local = std::clamp(transition * (1 + border) - border * d, 0.0, 1.0);
    const double size = invert == 0 ? 1 - local : local;
    double measure = 0, limit = 0;
    // The limits are chosen so that size 1 covers the whole cell: the circle's radius reaches the
    // corner at 0.70711, the diamond's sum reaches 1 and the square's half side 0.5.
    if (type == 1) measure = std::hypot(fx, fy), limit = 0.70711 * size;
    else if (type == 2) measure = std::abs(fx) + std::abs(fy), limit = size;
    else measure = std::max(std::abs(fx), std::abs(fy)), limit = 0.5 * size;
    *margin = std::abs(measure - limit);
    // Without the test for size, a point exactly at the cell's centre would count as inside a
    // shape of size 0.
    const bool inside = size > 0 && measure <= limit;
    return invert == 0 ? inside : !inside;
}

TEST(GridWipe, CellsShrinkOrOpenByTheirProgress) {
    struct Case {
        double transition, border, tiles;
        std::int32_t type, invert;
    };
    // The rows pair the three shapes with and without a border and with inversion; the last two
    // are the ends of the transition, with the picture whole at 0 and gone at 1.
    const Case cases[] = {{0.5, 0, 4, 0, 0}, {0.5, 0, 4, 1, 0}, {0.5, 0, 4, 2, 0}, {0.4, 0.5, 5, 0, 0},
                          {0.6, 1, 3, 1, 1}, {0.3, 0, 4, 2, 1}, {0, 0.5, 4, 0, 0}, {1, 0.5, 4, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("transition " + std::to_string(c.transition) + " border " + std::to_string(c.border) +
                     " type " + std::to_string(c.type) + " invert " + std::to_string(c.invert));
        auto e = MakeLoaded("5_22_0");
        SetDouble(*e, "_Transition", c.transition);
        SetDouble(*e, "_BorderWidth", c.border);
        SetDouble(*e, "_TileSize", c.tiles);
        SetInt(*e, "_Type", c.type);
        SetInt(*e, "_Invert", c.invert);
        const Image in = OpaqueGradient(32, 32);
        const Image out = RenderRoot(*e, in);
        int compared = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                double margin = 0;
                // The aspect is 1.0 because the picture is square; the coordinates are those of
                // pixel centres.
                const bool keep = GridKeepRef((x + 0.5) / 32, (y + 0.5) / 32, 1.0, c.tiles, c.transition, c.border,
                                              c.type, c.invert, &margin);
                // Skips pixels within 0.01 of a cell from the shape's outline, where rounding
                // could decide either way.
                if (margin < 0.01) continue;
                ++compared;
                ASSERT_EQ(out.at(x, y, 3), keep ? 255 : 0) << x << ", " << y;
            }
        // More than 700 of the 1024 pixels must remain, so the skipping cannot empty the test.
        EXPECT_GT(compared, 700);
    }
}

}  // namespace
