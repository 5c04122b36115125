// Canvas 6_2_0: not created by key; schema; the grain phase in whole seconds over the clip, still
// at 0, and 0 for a clip without frames; the phase changes the grain; black and white or colour.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/library/cat6_generate/static/6_2_canvas/ETEffect_6_2_0_canvas.h"
#include "effects/library/cat6_generate/testing/StaticNoiseTestSupport.h"

namespace canvas_test {
namespace {

using namespace cat6noise;
using ET::ETParamType;

// Builds the effect by class, since the factory has no row for its key. GetResult waits for the
// load, so callers get an effect that is ready to draw. The check is EXPECT_TRUE because an ASSERT
// macro returns without a value and would not compile in a function that returns one.
std::shared_ptr<ET::ETEffect_6_2_0_canvas> MakeCanvas() {
    auto effect = ET::ETEffect::New<ET::ETEffect_6_2_0_canvas>();
    EXPECT_TRUE(effect->LoadEffectAsync("").GetResult());
    return effect;
}

// Sets the frame clock that MovingPhase reads. Call it before rendering, because the phase is
// computed during the draw.
void SetFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, std::int64_t total) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = total;
    e.SetFPSParameter(ctx);
}

TEST(Canvas, TheKeyIsNotInTheFactorysTable) {
    // A try block is used instead of EXPECT_THROW so that the message can be compared as well as
    // the type. FAIL returns from the test and throws nothing by default, so the handler below
    // does not hide it.
    try {
        ET::ETEffectFactory::GetEffect("6_2_0");
        FAIL() << "6_2_0 was created by key";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "没得这种效果 key=6_2_0");
    }
    // Checks the table itself too, so a row for the key is noticed whatever GetEffect does with
    // it.
    for (const auto& row : ET::ETEffectFactory::TableRows()) EXPECT_NE(std::string(row.key), "6_2_0");
}

TEST(Canvas, TheClassHasItsSchemaDescriptionAndVersion) {
    auto effect = MakeCanvas();
    EXPECT_EQ(effect->ShaderName(), "ETEffect_6_2_0_canvas");
    EXPECT_EQ(effect->GetVersion(), 20220105);
    EXPECT_EQ(ET::ETEffect_6_2_0_canvas::GetEffectDescription(), "<6_2_0>[画布]");
    // Values are compared as text after parsing: the empty default of the texture input reads back
    // as "null".
    const struct { const char* key; ETParamType type; const char* value; const char* label; } want[] = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入"},
        {"_Mode", ETParamType::Int, "0", "0 黑白, 1 彩色"},
        {"_Type", ETParamType::Int, "0", "0 运动, 1 静止"},
    };
    const auto& schema = effect->OrgParameters();
    ASSERT_EQ(schema.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(want[i].key);
        EXPECT_EQ(schema[i]->paramKey, want[i].key);
        EXPECT_EQ(schema[i]->paramType, want[i].type);
        EXPECT_EQ(ET::ParamValueToString(schema[i]->paramValue), want[i].value);
        EXPECT_EQ(schema[i]->paramDesc, want[i].label);
        // No parameter of this effect is given a slider, so each style must be empty.
        EXPECT_FALSE(schema[i]->paramStyle);
    }
}

// _Intensity = whole seconds / clip duration while moving, 0 while still; a clip of no frames
// (or no frame rate) gives 0 instead of a division by zero. One pass 0 into the output.
TEST(Canvas, ThePhaseStepsOncePerSecondOfTheClip) {
    struct Case {
        int type;
        std::int32_t fps;
        std::int64_t frame, total;
        double phase;
    };
    // Frames 29 and 30, then 59 and 60, sit on either side of a second's boundary. At 25 fps frame
    // 80 is 3 whole seconds of a 4-second clip, hence 0.75. The last two cases put the zero first
    // in the frame count and then in the frame rate, so both halves of the guard are covered.
    const std::vector<Case> cases = {
        {0, 30, 0, 90, 0.0},      {0, 30, 29, 90, 0.0},     {0, 30, 30, 90, 1.0 / 3.0}, {0, 30, 59, 90, 1.0 / 3.0},
        {0, 30, 60, 90, 2.0 / 3.0}, {0, 25, 80, 100, 0.75},  {1, 30, 60, 90, 0.0},       {1, 30, 0, 90, 0.0},
        {0, 30, 45, 0, 0.0},      {0, 0, 45, 90, 0.0},
    };
    const Image input = GradientFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " fps " << c.fps << " frame " << c.frame << "/" << c.total);
        auto e = MakeCanvas();
        SetFrame(*e, c.fps, c.frame, c.total);
        SetInt(*e, "_Type", c.type);
        SetTexture(*e, "_InputTex", MakeTexture(input));
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].target.id, out.get());
        // The shader value is a float, so the expected double is narrowed before the comparison;
        // 1/3 differs between the two types.
        EXPECT_FLOAT_EQ(rec[0].Float("_Intensity"), static_cast<float>(c.phase));
    }
}

// The texture: weave 0.5 + 0.25 (sin(pi x / 2) + sin(pi y / 2)) and grain of the phase,
// t = 0.6 w + 0.4 g, added as (t - 0.5) * 0.3; colour draws one grain per channel.
TEST(Canvas, TheTextureIsTheWeaveAndTheGrainOfThePhase) {
    // Mid grey leaves room for the whole texture: with t from 0 to 1 the change is at most 0.15,
    // about 38 levels, so nothing clips at 0 or 255. Alpha 200 is neither 0 nor 255, so an alpha
    // forced to either would show.
    const Image input = Flat(32, 32, {128, 128, 128, 200});
    auto render = [&](int mode, std::int64_t frame) {
        auto e = MakeCanvas();
        SetFrame(*e, 10, frame, 40);
        SetInt(*e, "_Mode", mode);
        return RenderRoot(*e, input);
    };
    for (const int mode : {0, 1})
        for (const std::int64_t frame : {0, 25}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " frame " << frame);
            const Image out = render(mode, frame);
            // Repeats the phase arithmetic of the effect for a clip of 40 frames at 10 fps. Frame
            // 25 gives 25 / 10 = 2 seconds, 2 / 4.0 = 0.5, floor(498.5) = 498 and a seed of 1494.
            // The factor 3 reserves three seeds per step, so the channel offsets 0 to 2 never run
            // into the next step's seeds.
            const int phase = static_cast<int>(std::floor((frame / 10) / 4.0 * 997.0)) * 3;
            int worst = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const double w = 0.5 + 0.25 * (std::sin(M_PI / 2 * x) + std::sin(M_PI / 2 * y));
                    for (int k = 0; k < 3; ++k) {
                        // Mode 0 uses one seed for all three channels, which keeps the grain grey;
                        // mode 1 adds the channel index.
                        const double g = LatticeHash(x, y, phase + (mode == 1 ? k : 0));
                        const int want = ToByte(128 / 255.0 + (0.6 * w + 0.4 * g - 0.5) * 0.3);
                        worst = std::max(worst, std::abs(want - out.at(x, y, k)));
                    }
                    ASSERT_EQ(out.at(x, y, 3), 200);
                }
            // One level of slack covers rounding differences between this double arithmetic and
            // the rendered bytes.
            EXPECT_LE(worst, 1);
        }
    // Seeds 0 and 1494 must give visibly different grain, while frames 0 and 9 both fall in second
    // 0 and must match exactly.
    EXPECT_GT(MaxDifference(render(0, 0), render(0, 25)), 20);
    EXPECT_EQ(render(0, 0), render(0, 9));  // within the first second
}

}  // namespace
}  // namespace canvas_test
