// Wave warps 1_6_2 … 1_6_7: schemas, the value mappings into shader units, the frame time and the
// pass chosen, SetupParams, the canvas growth of 1_6_2, and the pixels against a CPU reference of
// the wave of wave.glsl.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/warp/1_6_wave/ETEffect_1_6_2_wave.h"
#include "effects/library/cat1_distort/warp/1_6_wave/ETEffect_1_6_6_wave.h"
#include "effects/library/cat1_distort/warp/1_6_wave/ETWaveShared.h"
#include "support/EffectFamilyTestSupport.h"

namespace wave_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

constexpr double kPi = 3.141592653589793;

// Written out here instead of taken from ETWavePinningStyle, so that a changed label or flag in
// the effect makes the schema test fail.
const std::vector<std::pair<std::string, std::string>> kPinningItems = {
    {"不固定", "0"}, {"上边", "1"}, {"下边", "2"}, {"左边", "4"}, {"右边", "8"}, {"所有边", "15"}};
// The position in this list equals the value, and 1_6_6 and 1_6_7 use that value as their pass
// number, so reordering the shapes changes what is drawn.
const std::vector<std::pair<std::string, std::string>> kTypeItems = {
    {"正弦", "0"}, {"杂色", "1"},   {"平滑杂色", "2"}, {"正方形", "3"}, {"圆形", "4"},
    {"半圆形", "5"}, {"非圆形", "6"}, {"三角形", "7"},   {"锯齿", "8"}};

// One expected list serves the five keys 1_6_3 to 1_6_7, which all return ETWaveParameterList.
// Numbers after the style are the slider's lower and upper ends; list styles leave them at 0.
std::vector<ParamSpec> TypedWaveParams() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Type", ETParamType::Int, "0", "波浪类型", Style::List, 0, 0, kTypeItems},
            {"_WaveHeight", ETParamType::Double, "10", "波形高度", Style::Slider, 0, 500},
            {"_WaveWidth", ETParamType::Double, "0.4", "波形宽度", Style::Slider, 0, 2},
            {"_WaveSpeed", ETParamType::Double, "1", "移动速度(单位:周期)", Style::Slider, 0, 10},
            {"_Direction", ETParamType::Double, "90", "方向", Style::Slider, -180, 180},
            {"_Phase", ETParamType::Double, "0", "相位", Style::Slider, 0, 360},
            {"_Pinning", ETParamType::Int, "0", "固定边缘", Style::List, 0, 0, kPinningItems}};
}

class WaveSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(WaveSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// 1_6_2 has its own list: no "_Type", an extra "_Amount", and a width slider of 0 to 1 whose
// default of 40 lies above it. The easing turns that default into 1, as the mapping cases check.
INSTANTIATE_TEST_SUITE_P(
    WaveWarp, WaveSchema,
    ::testing::Values(
        KeySpec{"1_6_2", &ET::ETEffect_1_6_2_wave::GetEffectDescription, "<1_6_2>[波形变形]", 20220615,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_WaveHeight", ETParamType::Double, "10", "波形高度", Style::Slider, 0, 500},
                 {"_WaveWidth", ETParamType::Double, "40", "波形宽度", Style::Slider, 0, 1},
                 {"_WaveSpeed", ETParamType::Double, "1", "移动速度(单位:周期)", Style::Slider, 0, 10},
                 {"_Direction", ETParamType::Double, "0", "方向", Style::Slider, -180, 180},
                 {"_Phase", ETParamType::Double, "0", "相位", Style::Slider, 0, 360},
                 {"_Pinning", ETParamType::Int, "0", "固定边缘", Style::List, 0, 0, kPinningItems},
                 {"_Amount", ETParamType::Double, "0", "固定区域", Style::Slider, 0, 0.25}}},
        KeySpec{"1_6_3", &ET::ETEffect_1_6_3_wave::GetEffectDescription, "<1_6_3>[AE][波形变形]", 20221117,
                TypedWaveParams()},
        KeySpec{"1_6_4", &ET::ETEffect_1_6_4_wave::GetEffectDescription, "<1_6_4>[AE][波形变形]", 20221221,
                TypedWaveParams()},
        KeySpec{"1_6_5", &ET::ETEffect_1_6_5_wave::GetEffectDescription, "<1_6_5>[AE][波形变形]", 20230411,
                TypedWaveParams()},
        KeySpec{"1_6_6", &ET::ETEffect_1_6_6_wave::GetEffectDescription, "<1_6_6>[AE][波形变形]", 20230411,
                TypedWaveParams()},
        KeySpec{"1_6_7", &ET::ETEffect_1_6_7_wave::GetEffectDescription, "<1_6_7>[AE][波形变形]", 20230411,
                TypedWaveParams()}),
    KeySpecName);

// Tests that loop over these keys must allow for 1_6_2, which has no "_Type" parameter.
const char* const kWaveKeys[] = {"1_6_2", "1_6_3", "1_6_4", "1_6_5", "1_6_6", "1_6_7"};

// The name follows the class even where a program is shared: 1_6_5 is expected to draw with
// "ETEffect_1_6_5_wave", not with the name of 1_6_4.
std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_wave"; }

// Gives the effect one consistent frame: the current frame and RFI are the same number. The
// preview size is left at its default except in the growth test of 1_6_2, where its longer side
// scales the width.
void SetFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, orvik::Vector2Int preview = {}) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.PreviewSize = preview;
    e.SetFPSParameter(ctx);
}

// Opaque squares of 8 pixels: (0, 0) holds 20, 235, 120 and (8, 0) holds 230, 25, 120. The hard
// edges make even a small shift change many channel values strongly.
Image Checkerboard64x48() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        const int v = ((x / 8 + y / 8) % 2) ? 230 : 20;
        return {v, 255 - v, 120, 255};
    });
}
// Each channel stays inside a byte over the whole 48 x 64 picture: red ends at 235, green at 252,
// blue at 106 and alpha at 66. The sloping alpha shows whether that channel is moved with the
// colours.
Image GradientWithAlpha48x64() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 5, y * 4, 200 - x * 2, 255 - y * 3};
    });
}

// Every key renders both fixtures at its defaults: one draw of its own shader into the output,
// status Rendered, no temporary left (RenderRoot checks both), and the picture moved.
TEST(WaveWarp, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    for (const char* key : kWaveKeys) {
        for (const Image& fixture : {Checkerboard64x48(), GradientWithAlpha48x64()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
            auto e = MakeLoaded(key);
            // Frame 7 at 30 fps is a time of about 0.233 seconds, so the wave is drawn at a moment
            // other than its start.
            SetFrame(*e, 30, 7);
            // The recorder is created before the render so that it catches the draw; the same
            // order is kept in the other tests that read a draw.
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);
            // ASSERT stops the test here if nothing was drawn, since rec[0] on the next line would
            // then not exist.
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, ShaderOf(key));
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
            EXPECT_GT(MaxDifference(out, fixture), 0);
        }
    }
}

// Borrows all its behaviour from ETEffect_1_6_6_wave, which is not final for this to work, but has
// a class name for which no shader is registered.
class ETEffect_1_6_96_waveNoShader final : public ET::ETEffect_1_6_6_wave {};

TEST(WaveWarp, AWaveClassWithoutItsShaderFailsWithTheRegistrysText) {
    // The class is registered under a key of its own, so the lookup below gets as far as building
    // the effect and fails on the shader.
    ET::ETEffectFactory::ScopedTestRegistration probe("1_6_96", &ET::ETConstructEffect<ETEffect_1_6_96_waveNoShader>);
    // This starting text makes a missing exception fail the comparison below and show up plainly
    // in its message.
    std::string message = "<no exception>";
    try {
        ET::ETEffectFactory::GetEffect("1_6_96");
    } catch (const std::exception& ex) {
        message = ex.what();
    }
    // The whole text is compared, so the message must name the class that lacks its shader and not
    // its base class.
    EXPECT_EQ(message, "Shader [ETEffect_1_6_96_waveNoShader] does not exists");
}

// ---- value mappings ------------------------------------------------------------------------------

struct MappingCase {
    // Each row is one setter call and the number it should leave in the material.
    const char* key;
    const char* param;
    // In slider units, as a host would send it; some rows lie outside the slider on purpose, such
    // as width -3 for 1_6_2.
    double value;
    // In shader units. For example, width 1.0 on 1_6_4 is 0.10337 - 0.00937 = 0.094, and height 20
    // is 0.6333 * 20 + 3.6667 = 16.3327.
    double sent;
    // An absolute difference. It is as wide as 5e-5 for the eased widths because their expected
    // values are given to four digits.
    double tolerance;
};

// The setters choose their mapping by this ID, so a test that passed a name with some other ID
// would check the wrong branch.
std::int32_t IdOf(const std::string& param) { return orvik::gpu::Shader::PropertyToID(param); }

// Values from the tables and examples of the mappings (hand computed where no example is given).
const MappingCase kMappingCases[] = {
    // 1_6_2: the eased width (examples to four digits); other keys unchanged.
    {"1_6_2", "_WaveWidth", 40, 1.0, 1e-7},
    {"1_6_2", "_WaveWidth", 0.5, 0.1058, 5e-5},
    {"1_6_2", "_WaveWidth", 0.1, 0.0033, 5e-5},
    {"1_6_2", "_WaveWidth", 0.3, 0.0336, 5e-5},
    {"1_6_2", "_WaveWidth", 0.7, 0.2462, 5e-5},
    {"1_6_2", "_WaveWidth", 0.9, 0.5331, 5e-5},
    {"1_6_2", "_WaveWidth", 0.0, 0.0, 1e-9},
    {"1_6_2", "_WaveWidth", -3.0, 0.0, 1e-9},
    {"1_6_2", "_WaveHeight", 37.5, 37.5, 1e-6},
    {"1_6_2", "_Direction", -30, -30, 1e-6},
    // 1_6_3 … 1_6_5: both branches of the height and width mappings, meeting at the break points.
    {"1_6_3", "_WaveWidth", 0.1, 0.0062384, 1e-8},
    {"1_6_4", "_WaveWidth", 1.0, 0.094, 1e-8},
    {"1_6_5", "_WaveWidth", 0.4, 0.0319784, 1e-8},
    {"1_6_5", "_WaveWidth", 0.41, 0.0330117, 1e-8},
    {"1_6_5", "_WaveWidth", 2.0, 0.19737, 1e-7},
    {"1_6_5", "_WaveHeight", 10, 9.997, 1e-5},
    {"1_6_3", "_WaveHeight", 5, 5.916, 1e-5},
    {"1_6_4", "_WaveHeight", 20, 16.3327, 1e-5},
    {"1_6_5", "_WaveHeight", 500, 320.3167, 1e-4},
    {"1_6_5", "_Direction", 45, 45, 1e-6},
    {"1_6_5", "_Phase", 270, 270, 1e-5},
    {"1_6_5", "_WaveSpeed", 3, 3, 1e-6},
    // 1_6_6 and 1_6_7: radians, angular speed, width + 0.01, height * 0.00075.
    {"1_6_6", "_Direction", 90, 0.0, 1e-9},
    {"1_6_6", "_Direction", 0, 1.5707963, 1e-7},
    {"1_6_6", "_Direction", -90, kPi, 1e-6},
    {"1_6_7", "_Direction", 0, 0.0274156, 1e-7},
    {"1_6_7", "_Direction", -90, 0.0548311, 1e-7},
    {"1_6_7", "_Direction", 90, 0.0, 1e-9},
    {"1_6_6", "_Phase", 180, kPi, 1e-6},
    {"1_6_7", "_Phase", 90, kPi / 2, 1e-6},
    {"1_6_6", "_WaveSpeed", 1, 6.2831855, 1e-6},
    {"1_6_7", "_WaveSpeed", 0.5, kPi, 1e-6},
    {"1_6_6", "_WaveWidth", 0.4, 0.0419784, 1e-8},
    {"1_6_7", "_WaveWidth", 1.0, 0.104, 1e-8},
    {"1_6_6", "_WaveHeight", 10, 9.997 * 0.00075, 1e-9},
    {"1_6_7", "_WaveHeight", 20, 16.3327 * 0.00075, 1e-8},
};

// Calls the setter directly, with no frame set and nothing rendered, so a failure here points at
// the mapping itself and not at the way parameters are delivered.
TEST(WaveWarp, SetterMapsEachValueIntoShaderUnits) {
    for (const MappingCase& c : kMappingCases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.param + " " + std::to_string(c.value));
        // A new effect for each row keeps a value stored by one row from satisfying the next.
        auto e = MakeLoaded(c.key);
        e->SetupDoubleValue(c.param, IdOf(c.param), c.value);
        EXPECT_NEAR(e->GetMatFloat(IdOf(c.param)), c.sent, c.tolerance);
    }
}

// The same mapping on the host's path: the value as a parameter, read from the recorded draw.
TEST(WaveWarp, HostParametersReachTheDrawMapped) {
    // A value that was mapped twice on its way would show here: width 0.4 gives 0.0319784, and
    // mapping that again would give about 0.00187.
    const MappingCase hosted[] = {{"1_6_2", "_WaveWidth", 40, 1.0, 1e-7},
                                  {"1_6_5", "_WaveWidth", 0.4, 0.0319784, 1e-8},
                                  {"1_6_5", "_WaveHeight", 10, 9.997, 1e-5},
                                  {"1_6_7", "_Direction", -90, 0.0548311, 1e-7}};
    for (const MappingCase& c : hosted) {
        SCOPED_TRACE(std::string(c.key) + " " + c.param);
        auto e = MakeLoaded(c.key);
        SetFrame(*e, 30, 0);
        SetDouble(*e, c.param, c.value);
        // Reads the value from the draw and not from the effect, so it covers the whole way from
        // parameter to shader.
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_NEAR(rec[0].Float(c.param), c.sent, c.tolerance);
    }
}

TEST(WaveWarp, EasingCurveIsSampledOncePerInstance) {
    // The concrete type is needed to reach the public member bezierPoints.
    auto e = MakeLoadedAs<ET::ETEffect_1_6_2_wave>("1_6_2");
    EXPECT_FALSE(e->bezierPoints);  // nothing sampled before the first width
    e->SetupDoubleValue("_WaveWidth", F::P_WaveWidth, 0.5);
    ASSERT_TRUE(e->bezierPoints);
    // The address is kept to tell reuse from rebuilding: a second sampling with equal contents
    // would pass a comparison of values but not one of addresses.
    const auto* first = e->bezierPoints.get();
    // 1002 means 1001 samples below 1 and the end point, one more than exact thousandths from 0 to
    // 0.999 would give; a changed step or loop shows in this number.
    EXPECT_EQ(e->bezierPoints->size(), 1002u);  // t = 0, 0.001, … below 1, then the last point
    e->SetupDoubleValue("_WaveWidth", F::P_WaveWidth, 0.7);
    EXPECT_EQ(e->bezierPoints.get(), first);
    // The new width must still be looked up in the kept samples, so reuse of the curve does not
    // mean reuse of the old result.
    EXPECT_NEAR(e->GetMatFloat(F::P_WaveWidth), 0.2462, 5e-5);
}

// ---- frame time, motion tile and the pass drawn ----------------------------------------------------

struct TimeCase {
    // One frame and the "_TimeDate" its draw should carry.
    const char* key;
    std::int32_t fps;
    std::int64_t frame;
    // Slider units: cycles per second and degrees. The 1_6_3 row uses speed 4 and phase 90 and
    // still expects 10 / 25 = 0.4, which shows that the clip-time versions keep both out of the
    // time.
    double speed, phase;
    // Seconds for 1_6_2 to 1_6_5, radians for 1_6_6 and 1_6_7.
    float timeDate;
};

// 1_6_2 … 1_6_5 send the clip time; 1_6_6 and 1_6_7 the phase angle tpf nrfi s + p from the
// single-precision material speed (2 pi -> 6.2831855) and phase.
const TimeCase kTimeCases[] = {
    {"1_6_2", 30, 30, 1, 0, 1.0f},
    {"1_6_3", 25, 10, 4, 90, 0.4f},
    {"1_6_5", 30, 45, 1, 0, 1.5f},
    {"1_6_6", 30, 30, 1, 0, 6.2831855f},
    {"1_6_6", 30, 15, 1, 90, static_cast<float>(0.5 * 6.2831854820251465 + 1.5707963705062866)},
    {"1_6_7", 24, 48, 0.25, 180, static_cast<float>(2.0 * 1.5707963705062866 + 3.1415927410125732)},
    {"1_6_6", 0, 30, 1, 0, 0.0f},  // no frame rate: the time is 0, not a division by zero
};

TEST(WaveWarp, DrawSeesTheTimeOfTheFrame) {
    for (const TimeCase& c : kTimeCases) {
        SCOPED_TRACE(std::string(c.key) + " frame " + std::to_string(c.frame));
        auto e = MakeLoaded(c.key);
        SetFrame(*e, c.fps, c.frame);
        // Speed and phase are set as parameters, so the phase-angle rows also depend on both being
        // mapped before DoBlit reads them back.
        SetDouble(*e, "_WaveSpeed", c.speed);
        SetDouble(*e, "_Phase", c.phase);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}));
        ASSERT_EQ(rec.size(), 1u);
        // EXPECT_FLOAT_EQ allows a few units in the last place, which is why the expected sums are
        // built from the single-precision values of 2 pi, pi / 2 and pi.
        EXPECT_FLOAT_EQ(rec[0].Float("_TimeDate"), c.timeDate);
    }
}

TEST(WaveWarp, MotionTileIsSwitchedOffBeforeTheDraw) {
    for (const char* key : {"1_6_4", "1_6_5"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetFrame(*e, 30, 3);
        // The three values start away from 0, so the zeros found in the draw must have been
        // written by DoBlit and cannot be defaults.
        e->SetupIntegerValue("_MotionTileMode", F::P_MotionTileMode, 2);
        e->SetupIntegerValue("_MotionTileOffsetDirection", F::P_MotionTileOffsetDirection, 1);
        e->SetupDoubleValue("_MotionTileOffset", F::P_MotionTileOffset, 0.5);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].Int("_MotionTileMode"), 0);
        EXPECT_EQ(rec[0].Int("_MotionTileOffsetDirection"), 0);
        EXPECT_EQ(rec[0].Float("_MotionTileOffset"), 0.0f);
    }
}

// The host asks for pass 0; 1_6_6 and 1_6_7 draw the pass of "_Type", the others their one pass
// with "_Type" as a value.
TEST(WaveWarp, PassFollowsTheWaveType) {
    // The type sent and the pass expected are separate fields because they differ for the
    // single-pass keys and for types outside 0 to 8.
    struct PassCase {
        const char* key;
        std::int32_t type;
        int pass;
    };
    // 12 and -1 lie on either side of the valid range and fall back to pass 0; the rows for 1_6_3
    // and 1_6_5 stay at pass 0 with a valid type.
    const PassCase cases[] = {{"1_6_6", 0, 0}, {"1_6_6", 3, 3}, {"1_6_6", 8, 8}, {"1_6_7", 1, 1},
                              {"1_6_7", 6, 6}, {"1_6_7", 12, 0}, {"1_6_6", -1, 0}, {"1_6_3", 5, 0},
                              {"1_6_5", 7, 0}};
    for (const PassCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " type " + std::to_string(c.type));
        auto e = MakeLoaded(c.key);
        SetFrame(*e, 30, 3);
        SetInt(*e, "_Type", c.type);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Checkerboard64x48());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, c.pass);
        // The fallback must not overwrite the stored value: type 12 draws pass 0 while "_Type" in
        // the draw is still 12.
        EXPECT_EQ(rec[0].Int("_Type"), c.type);
    }
}

// Each of the nine shapes draws its own picture: all differ from the input and from each other,
// in the single-pass versions (shape chosen by "_Type") and the pass-per-shape ones.
TEST(WaveWarp, NineShapesDrawNineDifferentPictures) {
    // Covers the shape chosen inside the shader with 1_6_3, and the shape chosen by pass with
    // 1_6_6 and 1_6_7.
    for (const char* key : {"1_6_3", "1_6_6", "1_6_7"}) {
        SCOPED_TRACE(key);
        const Image in = Checkerboard64x48();
        std::vector<Image> outs;
        for (std::int32_t type = 0; type < 9; ++type) {
            // The effect is built anew for each shape, so the pictures differ by "_Type" alone.
            auto e = MakeLoaded(key);
            SetFrame(*e, 30, 5);
            SetInt(*e, "_Type", type);
            // A tall wave is needed to separate the shapes by more than 50 levels: on this
            // 64-pixel side, height 200 is about 6.3 pixels in 1_6_6 and 1_6_7, and about 130
            // pixels in 1_6_3.
            SetDouble(*e, "_WaveHeight", 200);
            // Width 1.2 maps to 0.114674, about 7.3 pixels of the 64, so several waves cross the
            // picture; 1_6_6 and 1_6_7 add 0.01 to that fraction.
            SetDouble(*e, "_WaveWidth", 1.2);
            SetDouble(*e, "_Direction", 90);
            outs.push_back(RenderRoot(*e, in));
            EXPECT_GT(MaxDifference(outs.back(), in), 50) << "type " << type;
        }
        // Starting b at a + 1 compares each of the 36 pairs once and no picture with itself.
        for (size_t a = 0; a < outs.size(); ++a)
            for (size_t b = a + 1; b < outs.size(); ++b) EXPECT_GT(MaxDifference(outs[a], outs[b]), 50) << a << " " << b;
    }
}

// ---- SetupParams -------------------------------------------------------------------------------------

struct SetupParamsArgs {
    // The fields stand in the order of the arguments of SetupParams, and the brace lists in the
    // cases below depend on that order.
    std::int32_t type;
    // All five are in slider units.
    double height, width, speed, direction, phase;
    std::int32_t pinning;
};

// SetupParams is not called through ETEffect but found on the concrete class, hence the chain of
// casts. Each return ends the helper after the first match, so exactly one call is made.
void CallSetupParams(ET::ETEffect& e, const std::shared_ptr<orvik::gpu::Texture>& tex, const SetupParamsArgs& a) {
    if (auto* p5 = dynamic_cast<ET::ETEffect_1_6_5_wave*>(&e))
        return p5->SetupParams(tex, a.type, a.height, a.width, a.speed, a.direction, a.phase, a.pinning);
    if (auto* p7 = dynamic_cast<ET::ETEffect_1_6_7_wave*>(&e))
        return p7->SetupParams(tex, a.type, a.height, a.width, a.speed, a.direction, a.phase, a.pinning);
    if (auto* p6 = dynamic_cast<ET::ETEffect_1_6_6_wave*>(&e))
        return p6->SetupParams(tex, a.type, a.height, a.width, a.speed, a.direction, a.phase, a.pinning);
    // FAIL leaves this helper alone; the calling test goes on, and its later comparisons may then
    // fail as well.
    FAIL() << "no SetupParams";
}

// SetupParams stores exactly what the parameter path stores for the same slider values (distinct
// values, so a swapped argument shows), e.g. 1_6_5 height 10 -> 9.997 and width 0.4 -> 0.0319784.
TEST(WaveWarp, SetupParamsStoresWhatTheParameterPathStores) {
    // The expected height and width are worked out by hand for each key, for example height 5 as
    // 6.8335 - 0.9175 = 5.916 before the factor 0.00075.
    struct Case {
        const char* key;
        SetupParamsArgs args;
        double height, width;  // expected mapped values
    };
    const Case cases[] = {{"1_6_5", {0, 10, 0.4, 2.5, 30, 45, 15}, 9.997, 0.0319784},
                          {"1_6_6", {1, 20, 0.1, 1, 0, 0, 15}, 16.3327 * 0.00075, 0.0062384 + 0.01},
                          {"1_6_7", {4, 5, 1.0, 3, -60, 120, 4}, 5.916 * 0.00075, 0.104}};
    // These five keys are the ones compared as floats; the texture, type and pinning are checked
    // one by one.
    const char* const doubles[] = {"_WaveHeight", "_WaveWidth", "_WaveSpeed", "_Direction", "_Phase"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto tex = MakeTexture(Flat(4, 4, {1, 2, 3, 4}));
        auto driven = MakeLoaded(c.key);
        // This effect gets its values from SetupParams alone and is never rendered, so what is
        // read from it later was stored by that call.
        CallSetupParams(*driven, tex, c.args);

        auto hosted = MakeLoaded(c.key);
        // The second effect gets the same slider values as host parameters, one by one, to serve
        // as the reference.
        SetFrame(*hosted, 30, 0);
        SetInt(*hosted, "_Type", c.args.type);
        SetDouble(*hosted, "_WaveHeight", c.args.height);
        SetDouble(*hosted, "_WaveWidth", c.args.width);
        SetDouble(*hosted, "_WaveSpeed", c.args.speed);
        SetDouble(*hosted, "_Direction", c.args.direction);
        SetDouble(*hosted, "_Phase", c.args.phase);
        SetInt(*hosted, "_Pinning", c.args.pinning);
        // The render comes before the reads below, so that the reference holds what the host's
        // path stored for an actual draw. The picture has the same content as the texture handed
        // to the other effect.
        RenderRoot(*hosted, Flat(4, 4, {1, 2, 3, 4}));

        // Compares the pointer, so the texture must be the very object passed in and not a copy of
        // it.
        EXPECT_EQ(driven->GetMatTexture(F::P_InputTex), tex);
        EXPECT_EQ(driven->GetMatInteger(F::P_Type), c.args.type);
        EXPECT_EQ(driven->GetMatInteger(F::P_Pinning), c.args.pinning);
        EXPECT_EQ(hosted->GetMatInteger(F::P_Type), c.args.type);
        EXPECT_EQ(hosted->GetMatInteger(F::P_Pinning), c.args.pinning);
        for (const char* d : doubles) {
            SCOPED_TRACE(d);
            // Exact equality is right here: both paths should run the same mapping on the same
            // input and so round alike.
            EXPECT_EQ(driven->GetMatFloat(IdOf(d)), hosted->GetMatFloat(IdOf(d)));
        }
        // The loop above would pass if both paths were wrong in the same way; these two checks
        // against hand-computed numbers rule that out for height and width.
        EXPECT_NEAR(driven->GetMatFloat(F::P_WaveHeight), c.height, 1e-6);
        EXPECT_NEAR(driven->GetMatFloat(F::P_WaveWidth), c.width, 1e-7);
    }
}

// ---- canvas growth of 1_6_2 ------------------------------------------------------------------------

TEST(WaveWarp, ExpandGrowsBothSidesByTheWavesReach) {
    // Width and height are slider values, and the growth uses the width before easing: 0.05 on a
    // 1920 preview counts as 96 pixels, so 2 * 96 + 2 * 10 = 212 is added to each side.
    struct Case {
        double width, height;
        // The preview supplies the longer side that scales the width, the second size is the
        // canvas before growth and the third the canvas after it. Several rows give preview and
        // canvas different sizes, so that mixing them up shows.
        orvik::Vector2Int preview, expanded, result;
    };
    const Case cases[] = {
        {0.05, 10, {1080, 1920}, {1080, 1920}, {1292, 2132}},  // a = 192, b = 20
        {0.5, 0, {1080, 1920}, {700, 500}, {700, 500}},        // height 0: unchanged
        {0.125, 1.25, {10, 6}, {20, 30}, {24, 34}},            // 2.5 -> 2 and 2.5 -> 2 (half to even)
        {0.125, 1.75, {6, 10}, {20, 30}, {26, 36}},            // 2.5 -> 2, 3.5 -> 4
        {0.3, 2.2, {40, 20}, {40, 20}, {68, 48}},              // 24 + round(4.4) = 24 + 4
        // Below the sliders (both from 0) the canvas does not shrink; far above them it grows to
        // 16384 a side at most.
        {0, -1e6, {320, 240}, {320, 240}, {320, 240}},          // 320 - 2e6
        {0.25, -100, {320, 240}, {320, 240}, {320, 240}},       // 160 - 200 = -40
        {-0.01, 10, {320, 240}, {320, 240}, {334, 254}},        // -6 + 20 = 14
        {1e6, 1e6, {8192, 8192}, {100, 100}, {16384, 16384}},   // 1.6e10 + 2e6: past the int range
        {-1e6, 10, {8192, 4096}, {100, 100}, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.height));
        auto e = MakeLoadedAs<ET::ETEffect_1_6_2_wave>("1_6_2");
        // The preview size has to be in the frame context before Expand is called, as it is not
        // part of the size entity.
        SetFrame(*e, 30, 0, c.preview);
        SetDouble(*e, "_WaveWidth", c.width);
        SetDouble(*e, "_WaveHeight", c.height);
        Modrel::MdExpandSizeEntity size;
        // Both size fields get the same value, so the result does not depend on which of them is
        // taken as the start.
        size.expandedSize = c.expanded;
        size.privExpandedSize = c.expanded;
        // Expand is called without a render before it, so it must find the width and height
        // through the parameters set above.
        const orvik::Vector2Int got = e->Expand(0, size);
        EXPECT_EQ(got.x, c.result.x);
        EXPECT_EQ(got.y, c.result.y);
    }
}

// ---- pixels ----------------------------------------------------------------------------------------

TEST(WaveWarp, ZeroHeightLeavesThePictureUnchanged) {
    // Both height mappings keep 0 at 0, so the shift is 0 for every pixel whatever the shape,
    // width or phase.
    for (const char* key : kWaveKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetFrame(*e, 30, 11);
        SetDouble(*e, "_WaveHeight", 0);
        SetInt(*e, "_Pinning", 0);
        const Image in = GradientWithAlpha48x64();
        // The comparison is exact and includes alpha: with no shift each pixel is read at its own
        // centre, where filtering returns the pixel itself.
        EXPECT_EQ(RenderRoot(*e, in), in);
    }
}

using Rgba = std::array<double, 4>;

// The wave in shader units: height and wavelength in pixels, the angle of travel and the phase
// angle in radians, the shape (0 sine, 7 triangle), the edge flags and the fixed zone.
struct WaveUnits {
    // The test cases give the first two as fractions of the longer side times 32, because the
    // reference below works in pixel positions.
    double amplitude, wavelength, angle, theta;
    int type, pinning;
    // A fraction of the picture's side, like "_Amount"; just the 1_6_2 case uses a value other
    // than 0.
    double zone;
};

// A unit wave between -1 and 1 for an angle in radians. Any type except 7 falls through to the
// sine, so a case with another shape needs its own branch here first.
double ShapeOf(int type, double phi) {
    if (type == 7) {
        // The fraction of the current cycle; subtracting the floor keeps it at 0 or above for
        // negative angles too.
        const double u = phi / (2 * kPi) - std::floor(phi / (2 * kPi));
        // A shift by a quarter cycle makes the triangle run in step with the sine: u = 0 gives 0,
        // u = 0.25 gives 1, u = 0.5 gives 0 and u = 0.75 gives -1.
        const double s = u - 0.25 - std::floor(u - 0.25);
        return 4 * std::abs(s - 0.5) - 1;
    }
    return std::sin(phi);
}

// The factor from 0 to 1 by which pinned edges hold the wave back. With no flag set it stays 1;
// with several flags the ramps multiply, so corners between pinned edges move least.
double PinOf(double u, double v, int pinning, double zone) {
    // The distance over which the ramp rises, from the end of the fixed zone to the middle of the
    // picture. The zone has to stay below 0.5, or this would be 0 or negative.
    const double span = 0.5 - zone;
    // The argument is the distance from the edge as a fraction of the side. With zone 0.1, a
    // distance of 0.1 or less gives 0, 0.3 gives 0.5, and 0.5 or more gives 1.
    auto ramp = [&](double t) { return std::clamp((t - zone) / span, 0.0, 1.0); };
    double w = 1;
    // Flag 1, the upper edge, is measured from v = 1 and flag 2 from v = 0, so v grows upward and
    // row 0 is the bottom of the picture.
    if (pinning & 1) w *= ramp(1 - v);
    if (pinning & 2) w *= ramp(v);
    if (pinning & 4) w *= ramp(u);
    if (pinning & 8) w *= ramp(1 - u);
    return w;
}

// Bilinear read at pixel position (sx, sy), edges clamped (the texture's filtering).
Rgba Bilinear(const Image& img, double sx, double sy) {
    // Pixel i has its centre at i + 0.5. Taking off the half makes a read at 3.5 land on pixel 3
    // with no share of its neighbour.
    const double tx = sx - 0.5, ty = sy - 0.5;
    // floor, and not a plain cast, is needed left of the first centre: a read at 0.2 gives -0.3,
    // which must become pixel -1 with weight 0.7 for pixel 0; a cast would give pixel 0 and a
    // negative weight.
    const int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
    const double fx = tx - x0, fy = ty - y0;
    auto at = [&](int x, int y, int c) {
        // Clamping the index repeats the border pixel, so both neighbours of a read near the
        // border are the same pixel there. Values are scaled to 0 to 1.
        return img.at(std::clamp(x, 0, img.w - 1), std::clamp(y, 0, img.h - 1), c) / 255.0;
    };
    Rgba r{};
    for (int c = 0; c < 4; ++c)
        r[static_cast<size_t>(c)] = (1 - fy) * ((1 - fx) * at(x0, y0, c) + fx * at(x0 + 1, y0, c)) +
                                    fy * ((1 - fx) * at(x0, y0 + 1, c) + fx * at(x0 + 1, y0 + 1, c));
    return r;
}

// Ramps with a slope of at most 9 levels per pixel keep a tiny error in position down to a tiny
// error in level, which allows the tight limit of 2. Over 32 x 24 no channel leaves the byte
// range.
Image SmoothFixture() {
    return MakeImage(32, 24, [](int x, int y) -> std::array<int, 4> {
        return {x * 7, y * 9, 200 - x * 3 - y * 2, 255 - y * 4};
    });
}

// out(p) = in(p - d), d = A f(2 pi dot(p, k) / lambda - theta) (-k.y, k.x) w(uv), k = (cos a, sin a),
// transparent outside the picture. Pixels whose read lies within 0.01 pixel of the picture's border
// are left out (inside or outside is then a matter of rounding).
void ExpectWaveMatches(const Image& in, const Image& out, const WaveUnits& u) {
    // A size mismatch ends this helper at once, before the loops index one picture with the size
    // of the other.
    ASSERT_EQ(out.w, in.w);
    ASSERT_EQ(out.h, in.h);
    int worst = 0, compared = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            // Positions are taken at pixel centres, matching the half-pixel offset in Bilinear.
            const double px = x + 0.5, py = y + 0.5;
            const double kx = std::cos(u.angle), ky = std::sin(u.angle);
            // The angle advances by 2 pi for each wavelength along k; subtracting theta moves the
            // crests in the direction of k as time goes on.
            const double phi = 2 * kPi * (px * kx + py * ky) / u.wavelength - u.theta;
            // The pin weight is taken at the output pixel, before the shift, and not at the place
            // that is read.
            const double s = u.amplitude * ShapeOf(u.type, phi) * PinOf(px / in.w, py / in.h, u.pinning, u.zone);
            // The shift is at right angles to the direction of travel: for angle 0, k is (1, 0),
            // so sx stays px and just the row changes by s.
            const double sx = px + s * ky, sy = py - s * kx;
            const double margin = 0.01;
            if (std::abs(sx) < margin || std::abs(sy) < margin || std::abs(sx - in.w) < margin ||
                std::abs(sy - in.h) < margin)
                continue;
            const bool inside = sx >= 0 && sy >= 0 && sx <= in.w && sy <= in.h;
            // A read outside gives zero in all four channels, alpha included; clamping at the
            // border applies to the filtering of reads inside.
            const Rgba want = inside ? Bilinear(in, sx, sy) : Rgba{0, 0, 0, 0};
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(int(out.at(x, y, c)) - int(std::lround(want[static_cast<size_t>(c)] * 255)));
                // A failure is added just when the error exceeds the worst so far, so a wholly
                // wrong picture reports a short rising series and not one message per channel and
                // pixel.
                if (d > worst) {
                    worst = d;
                    if (d > 2) ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << " off by " << d;
                }
            }
            ++compared;
        }
    EXPECT_LE(worst, 2);
    // Guards against a check that passes because too much was skipped: more than 691 of the 768
    // pixels of the 32 x 24 fixture must have been compared.
    EXPECT_GT(compared, in.w * in.h * 9 / 10);
}

// One wave written twice: as slider values for the effect and as units for the CPU reference. The
// type and pinning appear in both halves and must be kept equal by hand.
struct PixelCase {
    const char* key;
    int type, pinning;
    // The amount is sent for 1_6_2 alone and stays 0 in the other rows.
    double height, width, speed, direction, phase, amount;
    std::int64_t frame;  // at 30 fps
    WaveUnits units;     // the same wave in shader units, from the mappings by hand
};

// 32 x 24 fixture, m = 32.
//  1_6_6: height 200 -> (0.6333 * 200 + 3.6667) * 0.00075 = 0.097745 of m; width 2 -> 0.20737 of m;
//         direction 60 -> angle 30 degrees; theta = (10 / 30) * 0.5 * 2 pi + pi / 4.
//  1_6_3: height 1 -> 1.3667 - 0.0367 = 1.33 px; width 1.5 -> 0.145685 of m;
//         direction 30 -> angle 60 degrees; theta = 0.2 * 2 * 2 pi + pi / 2.
//  1_6_2: height 2.5 px; width 0.9 -> 0.5331 of m (eased); direction -45 -> angle 135 degrees;
//         theta = 0.5 * 1.5 * 2 pi + pi; fixed zone 0.1.
const PixelCase kPixelCases[] = {
    {"1_6_6", 0, 0, 200, 2, 0.5, 60, 45, 0, 10,
     {0.097745 * 32, 0.20737 * 32, kPi / 6, 10.0 / 30 * 0.5 * 2 * kPi + kPi / 4, 0, 0, 0}},
    {"1_6_6", 0, 15, 200, 2, 0.5, 60, 45, 0, 10,
     {0.097745 * 32, 0.20737 * 32, kPi / 6, 10.0 / 30 * 0.5 * 2 * kPi + kPi / 4, 0, 15, 0}},
    {"1_6_7", 7, 5, 200, 2, 0.5, 90, 45, 0, 10,
     {0.097745 * 32, 0.20737 * 32, 0.0, 10.0 / 30 * 0.5 * 2 * kPi + kPi / 4, 7, 5, 0}},
    {"1_6_3", 0, 0, 1, 1.5, 2, 30, 90, 0, 6,
     {1.33, 0.145685 * 32, kPi / 3, 0.2 * 2 * 2 * kPi + kPi / 2, 0, 0, 0}},
    {"1_6_4", 0, 15, 1, 1.5, 2, 30, 90, 0, 6,
     {1.33, 0.145685 * 32, kPi / 3, 0.2 * 2 * 2 * kPi + kPi / 2, 0, 15, 0}},
    {"1_6_5", 7, 10, 1, 1.5, 2, 30, 90, 0, 6,
     {1.33, 0.145685 * 32, kPi / 3, 0.2 * 2 * 2 * kPi + kPi / 2, 7, 10, 0}},
    {"1_6_2", 0, 15, 2.5, 0.9, 1.5, -45, 180, 0.1, 15,
     {2.5, 0.5331 * 32, 3 * kPi / 4, 0.5 * 1.5 * 2 * kPi + kPi, 0, 15, 0.1}},
};

TEST(WaveWarp, PixelsFollowTheWaveFormula) {
    for (const PixelCase& c : kPixelCases) {
        SCOPED_TRACE(std::string(c.key) + " type " + std::to_string(c.type) + " pinning " + std::to_string(c.pinning));
        auto e = MakeLoaded(c.key);
        SetFrame(*e, 30, c.frame);
        // 1_6_2 has no "_Type" parameter and draws the sine, so its row keeps type 0 for the
        // reference and nothing is sent.
        if (std::string(c.key) != "1_6_2") SetInt(*e, "_Type", c.type);
        SetInt(*e, "_Pinning", c.pinning);
        SetDouble(*e, "_WaveHeight", c.height);
        SetDouble(*e, "_WaveWidth", c.width);
        SetDouble(*e, "_WaveSpeed", c.speed);
        SetDouble(*e, "_Direction", c.direction);
        SetDouble(*e, "_Phase", c.phase);
        // "_Amount" belongs to the parameter list of 1_6_2 alone, so it is not sent to the other
        // keys.
        if (std::string(c.key) == "1_6_2") SetDouble(*e, "_Amount", c.amount);
        const Image in = SmoothFixture();
        const Image out = RenderRoot(*e, in);
        EXPECT_GT(MaxDifference(out, in), 4);  // the wave moves the picture (a copy gives 0)
        // The units come from hand-computed numbers and not from the effect, so a wrong mapping
        // cannot cancel itself out in the comparison.
        ExpectWaveMatches(in, out, c.units);
    }
}

}  // namespace
}  // namespace wave_test
